#pragma once

#include "fuenteboletos.h"
#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"
#include "printing/impresionporrango.h"

#include <QDialog>
#include <functional>
#include <vector>

class EventPump;
class ImportacionAbierta;
class PrintSurface;

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class VistaBoleto;

// The frame the face-print and plain-paper windows share: the three views, the buttons along
// the bottom, the calibration panel's buttons, the handlers that do the same in both, and no
// closing while a print runs. Each window builds its own slip drawing, the rest of its panel,
// its print run and what its calibration stores.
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
        static constexpr ControlName<QFrame> panelAjuste{"Picture2"};
        static constexpr ControlName<QWidget> dibujoAjuste{"Picture1"};
        static constexpr ControlName<QLabel> letraPrimera{"Label3"};
        static constexpr ControlName<QLabel> letraSegunda{"Label4"};
        static constexpr ControlName<QLineEdit> textosDistancias{"Text1"}; // Text1_0 ..
    };

    // Prints the played columns of the slips Lim1 to Lim2 of the set played at this moment.
    virtual void ImprimirTodos(qint32 Lim1, qint32 Lim2) = 0;
    void imprimirRango(int lim1, int lim2) override { ImprimirTodos(lim1, lim2); }

    Vista vista() const { return m_vista; }
    void setVista(Vista vista);
    bool ocupada() const { return m_ocupado.isBusy(); }

protected:
    MarcoImpresion(FuenteBoletos fuente, QWidget *parent);

    static constexpr int FilaBotones = 4920;
    static constexpr int AnchoBoton = 1680;
    static constexpr int AltoBoton = 420;

    // The window's name, title and fixed size (twips), and the preview at its place.
    void crearVentana(ControlName<MarcoImpresion> nombre, const char *titulo, int ancho,
                      QPoint sitioVista);
    // The calibration panel over the window's width and on it the slip drawing at sitio (twips).
    template <class Dibujo> Dibujo *crearPanel(int anchoVentana, const QRect &sitio)
    {
        crearMarcoPanel(anchoVentana);
        auto *dibujo = new Dibujo(panelAjuste);
        ponerDibujo(dibujo, sitio);
        return dibujo;
    }
    // A box of the calibration panel that takes digits only, at sitio (twips).
    QLineEdit *cajaNumerica(const QRect &sitio);

    static QPushButton *boton(QWidget *padre, ControlName<QPushButton> nombre, const char *texto,
                              const QRect &sitio);
    // The bottom row of the views, at the window's four button columns (twips).
    void crearBotonesVista(const int (&columnas)[4]);
    // "&Prueba", "&Restaurar", the help button captioned ayuda and "S&eleccionar Impresora"
    // along the foot of the calibration panel panelAjuste.
    void crearBotonesPanel(const char *ayuda);
    // The handlers of the bottom row and of the calibration panel's buttons that both windows
    // share; each calls the hooks below for what its window does differently.
    void conectarMarco();
    // A blue bold letter on the slip drawing, centered on centro.
    QLabel *letra(ControlName<QLabel> nombre, const char *texto, QPoint centro);
    // A print from the print view: nothing while one runs; otherwise, under the error
    // boundary, the printer step and the pending events before cuerpo, which gets the pump.
    void imprimirGuardado(const std::function<void(EventPump &)> &cuerpo);
    // The test print of the calibration: under the error boundary, the busy mark, the printer
    // step and a job around cuerpo, then the pending events and despues.
    void pruebaGuardada(const std::function<void(PrintSurface &)> &cuerpo,
                        const std::function<void()> &despues = {});
    // After setVista has shown the view's widgets.
    virtual void vistaCambiada() {}

    // The calibration boxes filled and within range; otherwise the message and false.
    virtual bool cajasValidas() = 0;
    // Stores what the boxes hold and keeps it for the prints.
    virtual void guardarAjuste() = 0;
    // "&Restaurar": the boxes back to the factory values.
    virtual void restaurarCajas() = 0;
    // "&Prueba", once the boxes are valid and no print runs.
    virtual void imprimirPrueba() = 0;
    // "I&mprimir", after the print view is back and under the error boundary.
    virtual void guardarParaImprimir() { guardarAjuste(); }
    // "&Aceptar": the stored calibration handed to the import window.
    virtual void entregarAjuste(ImportacionAbierta &importacion) = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

    FuenteBoletos m_fuente;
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
    void crearMarcoPanel(int anchoVentana);
    void ponerDibujo(QWidget *dibujo, const QRect &sitio);

    void ajustarImpresora();
    void imprimirUno();
    void imprimirTodos();
    void mostrarAyuda();
    void salir();
    void seleccionarImpresora();
    void probar();
    void restaurar();
    void guardarEImprimir();
    void aceptarAjuste();

    std::vector<QLineEdit *> m_cajasNumericas;
    Vista m_vista = Vista::Impresion;
};
