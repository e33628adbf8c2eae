#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"
#include "results/comprobacionaciertos.h"
#include "results/edicioncolumna.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class EventPump;
class Grid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class ServiciosVentanas;

// Form8, "Comprobación de Aciertos": the winning column of the chosen jornada, typed and saved
// into the season's files, and everything done with it: the hit check of the played set or of
// a bet file, the advance mid-jornada, the jornada's analysis record, the list of hit columns,
// the failure report and the hand-over to a syndicate.
class VentanaComprobacionAciertos : public QDialog
{
    Q_OBJECT
public:
    explicit VentanaComprobacionAciertos(ServiciosVentanas &principal, QWidget *parent = nullptr);
    ~VentanaComprobacionAciertos() override;

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaComprobacionAciertos> ventana{"Form8"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label2"};
        static constexpr ControlName<QLabel> etiquetaColumna{"Label1"};
        static constexpr ControlName<QLabel> etiquetaAviso{"Label3"};
        static constexpr ControlName<QLabel> etiquetaNumColumnas{"Label6"};
        static constexpr ControlName<QLabel> etiquetaPosibilidad{"Label7"};
        static constexpr ControlName<QLabel> etiquetaEnhorabuena{"Label8"};
        static constexpr ControlName<QLabel> etiquetasCuentas{"Label4"}; // Label4_0 .. Label4_6
        static constexpr ControlName<QLabel> etiquetasClases{"Label5"};  // Label5_0 .. Label5_6
        static constexpr ControlName<Grid> rejillaGanadora{"MSFlexGrid1"};
        static constexpr ControlName<QMenu> menuEliminar{"mnuPEliminar"};
        static constexpr ControlName<QAction> accionEliminar{"mnuEliminar"};
        static constexpr ControlName<QAction> accionEliminarTodos{"mnuEliminarTodos"};
        static constexpr ControlName<QPushButton> botonGuardar{"Command7"};
        static constexpr ControlName<QPushButton> botonAvance{"Command8"};
        static constexpr ControlName<QPushButton> botonAciertos{"Command2"};
        static constexpr ControlName<QPushButton> botonOtras{"Command6"};
        static constexpr ControlName<QPushButton> botonFallos{"Command4"};
        static constexpr ControlName<QPushButton> botonColumnas{"Command5"};
        static constexpr ControlName<QPushButton> botonDatos{"Command10"};
        static constexpr ControlName<QPushButton> botonAPena{"Command11"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command3"};
        static constexpr ControlName<QPushButton> botonSalir{"Command1"};
        static constexpr ControlName<QTimer> temporizadorMostrar{"Timer1"};
        static constexpr ControlName<QTimer> temporizadorOcultar{"Timer2"};
    };

    // The winning column as last loaded or saved: 14 signs, and the Pleno al 15 goals when
    // both are in.
    QString ColG;
    int Fila2 = 0;

    // The lists of hit bets of the last check; they outlive the window.
    static ComprobacionAciertos::Resultado &resultado();

    // Escape leaves as "&Salir" does, so the toolbar button is released.
    void reject() override { salir(); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The two steps of the blinking "Enhorabuena !!!", run by its two timers.
    void mostrarEnhorabuena();
    void ocultarEnhorabuena();
    void salir();
    // The hit check of the played set.
    void comprobarJugada();
    void ayuda();
    // The failure report of the winning column.
    void verFallos();
    // The list of the hit columns.
    void verColumnas();
    // The hit check of a bet file the player picks, JSON or AD243.
    void comprobarOtras();
    // The winning column into the season's files.
    void guardar();
    // The hits reached so far by a winning column not yet complete.
    void calcularAvance();
    // The jornada's analysis record.
    void guardarDatos();
    // The counts handed over to a jornada of a syndicate.
    void copiarAPena();
    void AciertosJSON(const QString &ruta);
    void AciertosAD243(const QString &ruta);
    // The pop-up menu of the winning column: one result, or all, removed.
    void eliminarResultado();
    void eliminarTodos();
    // Events of the winning column's grid as the window sees them.
    void teclearSigno(QChar c);
    void teclaBorrar(int key);
    void pulsarRejilla(int fila, Qt::MouseButton boton);

    void cargar();
    void mostrarCelda(int fila);
    void mostrarEdicion();
    void trasEditar(bool todasLasCuentas = true);
    void empezarComprobacion();
    void mostrarCuentas(bool final);
    void finComprobacion();
    // The played set's file of the open document, or "" after its message.
    QString archivoJugado(const std::function<void()> &empezar);
    void refrescar(EventPump &pump);
    void mostrarAlcanzado();
    int jornada();
    QString jornadaTexto();

    QLabel *etiquetaTitulo = nullptr;
    QLabel *etiquetaColumna = nullptr;
    QLabel *etiquetaAviso = nullptr;
    QLabel *etiquetaNumColumnas = nullptr;
    QLabel *etiquetaPosibilidad = nullptr;
    QLabel *etiquetaEnhorabuena = nullptr;
    std::array<QLabel *, 7> etiquetasCuentas{}; // counts of 15 .. 9 hits
    std::array<QLabel *, 7> etiquetasClases{};
    Grid *rejillaGanadora = nullptr;
    QPushButton *botonSalir = nullptr;
    QPushButton *botonAciertos = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonFallos = nullptr;
    QPushButton *botonColumnas = nullptr;
    QPushButton *botonOtras = nullptr;
    QPushButton *botonGuardar = nullptr;
    QPushButton *botonAvance = nullptr;
    QPushButton *botonDatos = nullptr;
    QPushButton *botonAPena = nullptr;
    QTimer *temporizadorMostrar = nullptr;
    QTimer *temporizadorOcultar = nullptr;
    QMenu *menuEliminar = nullptr;
    QAction *accionEliminar = nullptr;
    QAction *accionEliminarTodos = nullptr;

    ServiciosVentanas &m_principal;
    BusyState m_busy;
    bool m_contando = false; // a check has started counting
    EdicionColumna m_edicion;
    std::array<std::optional<qint64>, ComprobacionAciertos::NumClases> m_cuentas;
};
