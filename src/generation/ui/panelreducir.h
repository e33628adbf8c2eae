#pragma once

#include <QFrame>
#include <array>

class Grid;
class OperacionesBoletos;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TrabajoLargo;

// Picture3, the reduction panel.
class PanelReducir : public QFrame
{
    Q_OBJECT
public:
    explicit PanelReducir(OperacionesBoletos &principal, QWidget *parent = nullptr);

    std::array<QLabel *, 3> Label34{};       // total, reduced, active conditions
    std::array<QRadioButton *, 4> Option1{}; // al 13 .. al 10
    QPushButton *Command11 = nullptr;        // "&Reducir"
    QPushButton *Command12 = nullptr;        // "&Detener"
    QPushButton *Command44 = nullptr;        // "&INFO"
    Grid *MSFlexGrid13 = nullptr;            // matches to include in the reduction
    QLabel *Label18 = nullptr;
    QPushButton *Command25 = nullptr; // "&Tabla"
    QPushButton *Command45 = nullptr; // "&Ayuda"
    QProgressBar *ProgressBar2 = nullptr;

    // The start-up layout of the match grid.
    void disponer();

    void mostrarCuentas(qint64 condicionadas, qint64 reducidas);
    void mostrarReducidas(qint64 reducidas);
    void mostrarCondiciones(int condiciones);
    // Empties the marks of the matches picked for the reduction.
    void vaciarSeleccion();
    // Picking matches and the table serve only the reduction without conditions.
    void setSeleccionHabilitada(bool habilitada);
    // The level of the selected option, 0 al 13 .. 3 al 10, or -1 when none is selected.
    int nivel() const;

    // "&Reducir": the covering with conditions, the built-in system without. Returns when the
    // reduction has ended, been stopped or failed.
    void Command11_Click();
    // "&Detener": no busy check.
    void Command12_Click();
    // A click on a pick cell picks or unpicks a double or triple.
    void MSFlexGrid13_Click(int fila, int columna);

signals:
    // "&INFO" and "&Tabla": the reduction window and the table of reduced systems, which belong
    // to the main window.
    void infoReduccion();
    void tablaSistemas();

private:
    enum class Fin
    {
        Terminada,
        Detenida,
        SinSistema,
        Fallida
    };
    struct Resultado
    {
        Fin fin = Fin::Terminada;
        qint64 reducidas = 0;
        QString error;
    };
    Resultado reducirConCond(TrabajoLargo &trabajo, int k);
    Resultado reducirSinCond(TrabajoLargo &trabajo, int k);
    // Counts, labels and buttons after a run that got as far as the copy or the covering.
    void terminar(const Resultado &r, int k, bool verCuentaDetenida);
    // The reduced set shown and priced at level k, the other levels empty.
    void mostrarNivel(int k, qint64 reducidas);
    void empezarReduccion();
    void mostrarAvance(double fraccion);

    OperacionesBoletos &m_principal;
};
