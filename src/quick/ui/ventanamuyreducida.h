#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QWidget>
#include <array>

class Grid;
class PasosPrincipal;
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
    explicit VentanaMuyReducida(PasosPrincipal &principal, QWidget *parent = nullptr);
    ~VentanaMuyReducida() override;

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaMuyReducida> ventana{"Form20"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label2"};
        static constexpr ControlName<QLabel> etiquetaExplicacion{"Label15_4"};
        static constexpr ControlName<Grid> rejillaReducciones{"VSFG1"};
        // Option1_0 .. Option1_2
        static constexpr ControlName<QRadioButton> opcionesNivel{"Option1"};
        static constexpr ControlName<QPushButton> botonGenerar{"Command1"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command2"};
        static constexpr ControlName<QPushButton> botonSalir{"Command3"};
        static constexpr ControlName<QTimer> temporizadorAcople{"Timer1"};
    };

    // Ticks the row of the base's triples and doubles; "&Generar" is enabled only then.
    // FijarMuyReducida calls it for the main window when the base changes.
    void Fijar();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void generar();
    void acoplar();
    void terminar();

    QLabel *etiquetaTitulo = nullptr;
    Grid *rejillaReducciones = nullptr;
    std::array<QRadioButton *, 3> opcionesNivel{}; // al 13, al 12, al 11
    QPushButton *botonGenerar = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonSalir = nullptr;
    QTimer *temporizadorAcople = nullptr;

    PasosPrincipal &m_principal;
    bool m_corriendo = false;
    // Once closed, the window may be deleted later than its owner: it no longer touches it.
    bool m_cerrada = false;
    BusyState m_ocupado;
};
