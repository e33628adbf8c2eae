#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"
#include "printing/impresionporrango.h"

#include <QDialog>
#include <functional>
#include <initializer_list>

class EventPump;

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class VistaBoleto;

// The frame the face-print and plain-paper windows share: the three views, the buttons along
// the bottom, the calibration panel's buttons, the handlers that do the same in both, and no
// closing while a print runs. Each window builds its own preview, panel and print run.
//
// Three views: printing (the preview and the print buttons, at opening), calibration
// ("&Ajustar Impresora") and adjust-only, which the import window sets before showing the
// window: there "&Aceptar" stores the calibration and hands the geometry to the import window.
class MarcoImpresion : public QDialog, public ImpresionPorRango
{
    Q_OBJECT
public:
    enum class Vista
    {
        Impresion,
        Calibracion,
        SoloAjuste
    };

    ~MarcoImpresion() override;

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    // Here the buttons the frame builds; each window's own Controles adds the rest.
    struct Controles
    {
        static constexpr ControlName<QPushButton> botonImprimirUno{"Command2"};
        static constexpr ControlName<QPushButton> botonImprimirTodos{"Command3"};
        static constexpr ControlName<QPushButton> botonAjustar{"Command1"};
        static constexpr ControlName<QPushButton> botonSalir{"Command8"};
        static constexpr ControlName<QPushButton> botonImprimir{"Command7"};
        static constexpr ControlName<QPushButton> botonAceptar{"Command10"};
        static constexpr ControlName<QPushButton> botonCancelar{"Command11"};
        static constexpr ControlName<QPushButton> botonPrueba{"Command5"};
        static constexpr ControlName<QPushButton> botonRestaurar{"Command4"};
        static constexpr ControlName<QPushButton> botonAyudaAjuste{"Command6"};
        static constexpr ControlName<QPushButton> botonSeleccionarImpresora{"Command9"};
    };

    Vista vista() const { return m_vista; }
    void setVista(Vista vista);
    bool ocupada() const { return m_ocupado.isBusy(); }

protected:
    explicit MarcoImpresion(QWidget *parent);

    static constexpr int FilaBotones = 4920;
    static constexpr int AnchoBoton = 1680;
    static constexpr int AltoBoton = 420;

    static QPushButton *boton(QWidget *padre, ControlName<QPushButton> nombre, const char *texto,
                              const QRect &sitio);
    // The bottom row of the views, at the window's four button columns (twips).
    void crearBotonesVista(const int (&columnas)[4]);
    // "&Prueba", "&Restaurar", the help button captioned ayuda and "S&eleccionar Impresora"
    // along the foot of the calibration panel panelAjuste.
    void crearBotonesPanel(const char *ayuda);
    // "Ay&uda", "S&eleccionar Impresora" and the bottom row's handlers that both windows share.
    void conectarMarco();
    // A blue bold letter on the slip drawing, centered on centro.
    QLabel *letra(ControlName<QLabel> nombre, const char *texto, QPoint centro);
    // A key pressed in one of the numeric boxes that the box must not take.
    static bool teclaRechazada(QObject *watched, QEvent *event,
                               std::initializer_list<QLineEdit *> cajas);
    // A print from the print view: nothing while one runs; otherwise, under the error
    // boundary, the printer step and the pending events before cuerpo, which gets the pump.
    void imprimirGuardado(const std::function<void(EventPump &)> &cuerpo);
    // After setVista has shown the view's widgets.
    virtual void vistaCambiada() {}

    void closeEvent(QCloseEvent *event) override;

    BusyState m_ocupado;

    // Print view.
    VistaBoleto *vistaBoleto = nullptr;
    QPushButton *botonImprimirUno = nullptr;
    QPushButton *botonImprimirTodos = nullptr;
    QPushButton *botonAjustar = nullptr;
    QPushButton *botonSalir = nullptr;

    // Calibration panel.
    QFrame *panelAjuste = nullptr;
    QWidget *dibujoAjuste = nullptr; // the slip drawing with the letters of its distances
    // The letters of the distances on the drawing, in the order a, b, c, d of a landscape slip.
    QLabel *letraPrimera = nullptr;
    QLabel *letraSegunda = nullptr;
    QPushButton *botonPrueba = nullptr;
    QPushButton *botonRestaurar = nullptr;
    QPushButton *botonAyudaAjuste = nullptr;
    QPushButton *botonSeleccionarImpresora = nullptr;

    // Calibration view's store-and-print, adjust-only view's pair.
    QPushButton *botonImprimir = nullptr;
    QPushButton *botonAceptar = nullptr;
    QPushButton *botonCancelar = nullptr;

private:
    void ajustarImpresora();
    void imprimirUno();
    void imprimirTodos();
    void mostrarAyuda();
    void salir();
    void seleccionarImpresora();

    Vista m_vista = Vista::Impresion;
};
