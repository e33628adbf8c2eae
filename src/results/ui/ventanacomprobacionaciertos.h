#pragma once

#include "platform/ui/busy.h"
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

    // The winning column as last loaded or saved: 14 signs, and the Pleno al 15 goals when
    // both are in.
    QString ColG;
    int Fila2 = 0;

    // The lists of hit bets of the last check; they outlive the window.
    static ComprobacionAciertos::Resultado &resultado();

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
    // The two steps of the blinking "Enhorabuena !!!".
    void mostrarEnhorabuena();
    void ocultarEnhorabuena();
    // The pop-up menu of the winning column: one result, or all, removed.
    void eliminarResultado();
    void eliminarTodos();
    // Events of the winning column's grid as the window sees them.
    void teclearSigno(QChar c);
    void teclaBorrar(int key);
    void pulsarRejilla(int fila, Qt::MouseButton boton);

    // Escape leaves as "&Salir" does, so the toolbar button is released.
    void reject() override { salir(); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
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
