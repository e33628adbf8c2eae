#pragma once

#include <QString>
#include <array>

class BusyState;
class EstadoCombinacion;
struct EstadoCondiciones;
class PronosticoBase;
class QDialog;

// What the main window shows of the chosen jornada: the jornada selector's text, the jornada's
// date as text and the 14 matches as the base grid names them (home " - " away, "" for a
// match the jornada has no record for).
struct DatosJornada
{
    QString jornada;
    QString fecha;
    std::array<QString, 14> partidos;
};

// Match partido (0..13) of the base as the base grid names it.
QString TextoPartido(const PronosticoBase &base, int partido);

// How a step of the main window driven by another window ended.
enum class ResultadoPaso
{
    Hecho,
    Detenido,
    Fallido
};

// The operations of the main window that the windows of other areas call. The main window
// implements them; tests use the real main window or a small fake.
class OperacionesPrincipal
{
public:
    virtual ~OperacionesPrincipal() = default;

    virtual EstadoCombinacion &estado() = 0;
    virtual EstadoCondiciones &condiciones() = 0;
    // The base forecast: marks, Pleno al 15 goals and the jornada's teams.
    virtual PronosticoBase &base() = 0;
    // The jornada as the main window shows it. Without a jornada selector of its own (a test's
    // stand-in) the base's jornada is given, with no date.
    virtual DatosJornada datosJornada();
    // The current season's folder and its "aa/aa" text as the main window shows them; "" when
    // there is none (the season's files then read as empty).
    virtual QString rutaTemporada() const { return {}; }
    virtual QString temporada() const { return {}; }
    // True while the main window is busy with a long job or a guarded handler.
    virtual bool ocupada() const = 0;
    // The busy state itself, which a long job of another area holds while it runs.
    virtual BusyState &estadoOcupado() = 0;

    // Document commands.
    virtual void Guardar() = 0;
    virtual void GuardarComo() = 0;
    virtual void Abrir() = 0;
    virtual void AbrirCombinacion(const QString &ruta) = 0;
    // "Nueva...": false when the user cancelled its save question.
    virtual bool Nueva() = 0;
    // "¿Desea guardar la Quiniela actual?" while the combination is complete and unsaved:
    // false when the caller must stop (Cancel).
    virtual bool PreguntarGuardar() = 0;

    // Played set. True while "Condicionada" is chosen in the slips panel: the conditioned set
    // is played, else the reduced one. Read again every time a window acts on the played set.
    virtual bool juegaCondicionada() const = 0;
    virtual void PrecioComb() = 0;
    virtual void AleatoriaCon() = 0;
    virtual void AleatoriaRed() = 0;
    // "Añadir columnas manual." of the slips panel: returns once the manual-addition window has
    // closed, `Anadida` telling whether it added a column.
    virtual void Command52_Click() = 0;

    // The base summary after the base changed at cell (fila, columna) of the base grid (a sign
    // cell of rows 0..13, columns 2..4, or a goal cell of row 14): counts and enables the steps,
    // takes the Pleno al 15, and brings the general counts, the runs and, for that match, the
    // groups, hit groups and comparisons inside what the base allows, with their messages.
    virtual void QuinComp(int fila, int columna) = 0;

    // The five step buttons, 0 "Quin. Base" to 4 "Boletos".
    virtual void PulsarPaso(int indice) = 0;

    // Condition resets.
    virtual void ReiniciarGenerales() = 0;
    virtual void ReiniciarSeguidos() = 0;
    virtual void ReiniciarInterrupciones() = 0;
    virtual void ReiniciarParejas() = 0;
    virtual void ReiniciarTrios() = 0;
    virtual void ReiniciarSumas() = 0;
    virtual void ReiniciarComparaciones() = 0;
    virtual void ReiniciarRepeticiones() = 0;
    virtual void ReiniciarIntConsecutivas() = 0;
    // Empties group `grupo` (0 to NumGrupos - 1) and shows it.
    virtual void ReiniciarGrupo(int grupo) = 0;
    virtual void ReiniciarGrupoAciertos(int grupo) = 0;

    // The steps the quick windows drive, each as its own button or menu entry would run it.
    // "&Generar" of the generation panel into "Cmb.tmp".
    virtual ResultadoPaso Generar() = 0;
    // "&Reducir" at level nivel (0 al 13 .. 2 al 11), the level's option selected first.
    virtual ResultadoPaso Reducir(int nivel) = 0;
    // "&Guardar...".
    virtual ResultadoPaso GuardarMenu() = 0;
    // "Condicionada" / "Reducida" of the slips panel selected, so that their handlers run.
    virtual ResultadoPaso ElegirCondicionada() = 0;
    virtual ResultadoPaso ElegirReducida() = 0;
    // "Ajustar" of the slips panel to that many bets.
    virtual ResultadoPaso Ajustar(int columnas) = 0;
    // The statistics window; esperar: modal until it closes.
    virtual void MostrarEstadisticas(bool esperar) = 0;
    // The condition pages drawn again from the condition state.
    virtual void RefrescarCondiciones() = 0;

    // The notice shown after a generation or a reduction ("AvBoletos").
    virtual void MostrarAvisoBoletos() = 0;

    // Places a data window beside the main window, over the step buttons, and shows it modal.
    virtual void MostrarVentanaDatos(QDialog *ventana) = 0;
    // Toolbar buttons 11 to 14 stay pressed while their window is open; the window releases
    // its own button when it closes.
    virtual void SoltarBotonBarra(int indice) = 0;
};
