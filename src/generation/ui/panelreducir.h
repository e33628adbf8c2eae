#pragma once

#include <QFrame>
#include <array>

class Grid;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

// Picture3, the reduction panel.
class PanelReducir : public QFrame
{
    Q_OBJECT
public:
    explicit PanelReducir(QWidget *parent = nullptr);

    std::array<QLabel *, 3> Label34{};       // total, reduced, active conditions
    std::array<QRadioButton *, 4> Option1{}; // al 13 .. al 10
    QPushButton *Command11 = nullptr;        // "&Reducir"
    QPushButton *Command44 = nullptr;        // "&INFO"
    Grid *MSFlexGrid13 = nullptr;            // matches to include in the reduction
    QLabel *Label18 = nullptr;
    QPushButton *Command25 = nullptr; // "&Tabla"
    QProgressBar *ProgressBar2 = nullptr;

    // The start-up layout of the match grid.
    void disponer();

    void mostrarCuentas(qint64 condicionadas, qint64 reducidas);
    void mostrarCondiciones(int condiciones);
    // Empties the marks of the matches picked for the reduction.
    void vaciarSeleccion();
    // Picking matches and the table serve only the reduction without conditions.
    void setSeleccionHabilitada(bool habilitada);
};
