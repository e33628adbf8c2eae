#pragma once

#include "platform/ui/busy.h"

#include <QWidget>
#include <array>

class Grid;
class OperacionesPrincipal;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

// Form20 "Quiniela muy reducida": the table of reduced systems with the row of the base
// ticked, and "&Generar" driving the main window's generation, reduction, save and played set.
class VentanaMuyReducida : public QWidget
{
    Q_OBJECT
public:
    explicit VentanaMuyReducida(OperacionesPrincipal &principal, QWidget *parent = nullptr);
    ~VentanaMuyReducida() override;

    QLabel *Label2 = nullptr;
    Grid *VSFG1 = nullptr;
    std::array<QRadioButton *, 3> Option1{}; // al 13, al 12, al 11
    QPushButton *Command1 = nullptr;         // "&Generar"
    QPushButton *Command2 = nullptr;         // "Ay&uda"
    QPushButton *Command3 = nullptr;         // "&Salir"
    QTimer *Timer1 = nullptr;

    // Ticks the row of the base's triples and doubles; "&Generar" is enabled only then.
    void Fijar();
    void Command1_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void acoplar();
    void terminar();

    OperacionesPrincipal &m_principal;
    bool m_corriendo = false;
    // Once closed, the window may be deleted later than its owner: it no longer touches it.
    bool m_cerrada = false;
    BusyState m_ocupado;
};
