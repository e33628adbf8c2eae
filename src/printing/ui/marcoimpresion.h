#pragma once

#include "platform/ui/busy.h"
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

    Vista vista() const { return m_vista; }
    void setVista(Vista vista);
    bool ocupada() const { return m_ocupado.isBusy(); }

    // Print view.
    VistaBoleto *Picture3 = nullptr;
    QPushButton *Command2 = nullptr; // "Imprimir &Uno"
    QPushButton *Command3 = nullptr; // "Imprimir &Todos"
    QPushButton *Command1 = nullptr; // "&Ajustar Impresora"
    QPushButton *Command8 = nullptr; // "&Salir"

    // Calibration panel.
    QFrame *Picture2 = nullptr;
    QWidget *Picture1 = nullptr; // the slip drawing with the letters of its distances
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *Command5 = nullptr; // "&Prueba"
    QPushButton *Command4 = nullptr; // "&Restaurar"
    QPushButton *Command6 = nullptr; // help
    QPushButton *Command9 = nullptr; // "S&eleccionar Impresora"

    QPushButton *Command7 = nullptr;  // "I&mprimir"
    QPushButton *Command10 = nullptr; // "&Aceptar"
    QPushButton *Command11 = nullptr; // "&Cancelar"

protected:
    explicit MarcoImpresion(QWidget *parent);

    static constexpr int FilaBotones = 4920;
    static constexpr int AnchoBoton = 1680;
    static constexpr int AltoBoton = 420;

    static QPushButton *boton(QWidget *padre, const char *nombre, const char *texto,
                              const QRect &sitio);
    // The bottom row of the views, at the window's four button columns (twips).
    void crearBotonesVista(const int (&columnas)[4]);
    // "&Prueba", "&Restaurar", the help button captioned ayuda and "S&eleccionar Impresora"
    // along the foot of the calibration panel Picture2.
    void crearBotonesPanel(const char *ayuda);
    // "Ay&uda", "S&eleccionar Impresora" and the bottom row's handlers that both windows share.
    void conectarMarco();
    // A blue bold letter on the slip drawing, centred on centro.
    QLabel *letra(const char *nombre, const char *texto, QPoint centro);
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

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command6_Click();
    void Command8_Click();
    void Command9_Click();

    Vista m_vista = Vista::Impresion;
};
