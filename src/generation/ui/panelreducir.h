#pragma once

#include "generation/trabajo.h"
#include "platform/ui/controlname.h"

#include <QFrame>
#include <array>
#include <functional>
#include <optional>

class Grid;
class OperacionesBoletos;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TrabajoLargo;

// The reduction panel.
class PanelReducir : public QFrame
{
    Q_OBJECT
public:
    explicit PanelReducir(OperacionesBoletos &principal, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<QLabel> etiquetasCuentas{"Label34"}; // Label34_0 .. Label34_2
        // Option1_0 .. Option1_3
        static constexpr ControlName<QRadioButton> opcionesNivel{"Option1"};
        static constexpr ControlName<QPushButton> botonReducir{"Command11"};
        static constexpr ControlName<QPushButton> botonDetener{"Command12"};
        static constexpr ControlName<QPushButton> botonInfo{"Command44"};
        static constexpr ControlName<QProgressBar> barraAvance{"ProgressBar2"};
        static constexpr ControlName<QLabel> etiquetaPartidos{"Label18"};
        static constexpr ControlName<Grid> rejillaPartidos{"MSFlexGrid13"};
        static constexpr ControlName<QPushButton> botonTabla{"Command25"};
        static constexpr ControlName<QPushButton> botonAyudaReducir{"Command45"};
    };

    // The reduction levels, al 13 .. al 10.
    static constexpr int Niveles = 4;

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
    // Selects the option of level k (0 al 13 .. 3 al 10), as a document or a quick window asks.
    void elegirNivel(int k);
    // The main window enables "R&educir" and "&INFO" as the sets stand, and empties the bar when
    // the step is shown.
    void setReducirHabilitado(bool habilitado);
    void setInfoHabilitado(bool habilitado);
    void vaciarAvance();

    // "R&educir": the covering with conditions, the built-in system without. Returns when the
    // reduction has ended, been stopped or failed. The main window's quick steps call it.
    void reducir();
    // Asks the running job to stop; no busy check.
    void detener();

signals:
    // "&INFO" and "&Tabla": the reduction window and the table of reduced systems, which belong
    // to the main window.
    void infoReduccion();
    void tablaSistemas();

private:
    // A click on a pick cell picks or unpicks a double or triple.
    void elegirPartido(int fila, int columna);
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
    // Both reductions' progress: the count and the bar as the options ask, and the stop.
    AvanceTrabajo avanceReduccion(TrabajoLargo &trabajo, qint64 total);
    // One pass of a reduction from Cmb.tmp into rutaRed over `total` columns; no value when no
    // reduced system fits the base.
    using Pasada = std::function<std::optional<ResultadoTrabajo>(
        const QString &rutaRed, qint64 total, const AvanceTrabajo &avance)>;
    // What both reductions share: Red.tmp emptied, the pass, and its end or its error told alike.
    // verCuentaDetenida is read when the pass has ended, as the options stand then.
    Resultado pasarReduccion(TrabajoLargo &trabajo, int k, const bool &verCuentaDetenida,
                             const Pasada &pasada);
    Resultado reducirConCond(TrabajoLargo &trabajo, int k);
    Resultado reducirSinCond(TrabajoLargo &trabajo, int k);
    // Counts, labels and buttons after a run that got as far as the copy or the covering.
    void terminar(const Resultado &r, int k, bool verCuentaDetenida);
    // The reduced set shown and priced at level k, the other levels empty.
    void mostrarNivel(int k, qint64 reducidas);
    void empezarReduccion();
    void mostrarAvance(double fraccion);

    OperacionesBoletos &m_principal;
    std::array<QLabel *, 3> etiquetasCuentas{};          // total, reduced, active conditions
    std::array<QRadioButton *, Niveles> opcionesNivel{}; // al 13 .. al 10
    QPushButton *botonReducir = nullptr;
    QPushButton *botonInfo = nullptr;
    QProgressBar *barraAvance = nullptr;
    QPushButton *botonDetener = nullptr;
    Grid *rejillaPartidos = nullptr; // matches to include in the reduction
    QLabel *etiquetaPartidos = nullptr;
    QPushButton *botonTabla = nullptr;
    QPushButton *botonAyudaReducir = nullptr;
};
