// The base step of the main window: the jornada list, the events of the base grid, the
// fourteen triples and the launch of the quick combinations. The base summary is quincomp.cpp.

#include "app/inicio.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "common/oledate.h"
#include "conditions/ui/pestanascondiciones.h"
#include "forecast/jornadabase.h"
#include "forecast/ui/cuadrobase.h"
#include "forecast/ui/pestanasbase.h"
#include "generation/ui/panelboletos.h"
#include "generation/ui/panelgenerar.h"
#include "generation/ui/panelreducir.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/busy.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/messages.h"
#include "season/temporada.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int FilaPleno = PronosticoBase::FilaPleno;
// In the pleno row the two goal cells share the first and third sign columns; the column between
// them takes no goals.
constexpr int ColLocal = CuadroBase::ColPrimerSigno;
constexpr int ColVisitante = CuadroBase::ColPrimerSigno + 2;

const QString AvisoGoles = QStringLiteral(
    "Desde la Temporada 2014/2015 el Pleno al 15 se juega a goles. Tiene que introducir mediante "
    "el teclado los goles que marcará cada equipo con los siguientes valores: 0, 1, 2 o M (si son "
    "más de dos goles)");

// True for the three columns from ColPrimerSigno on: ColPrimerSigno + 2 is the last one accepted,
// ColPrimerSigno + 3 is already outside.
bool esColumnaDeSigno(int columna)
{
    return columna >= CuadroBase::ColPrimerSigno && columna < CuadroBase::ColPrimerSigno + 3;
}

// Lets pending events run in the middle of a handler. Other handlers may therefore run before it
// returns, so members read earlier can have changed.
void dejarPasarMensajes()
{
    QCoreApplication::processEvents();
}

} // namespace

// Needs cuadroBase and pestanasBase already created, and must run only once: with a second set of
// connections each signal would call its handler twice.
void VentanaPrincipal::conectarPasoBase()
{
    connect(cuadroBase, &CuadroBase::jornadaConFoco, this, &VentanaPrincipal::refrescarJornadas);
    connect(cuadroBase, &CuadroBase::jornadaActivada, this, &VentanaPrincipal::elegirJornada);
    connect(cuadroBase, &CuadroBase::presion, this, &VentanaPrincipal::marcarSignoBase);
    connect(cuadroBase, &CuadroBase::clic, this, &VentanaPrincipal::pulsarCeldaBase);
    connect(cuadroBase, &CuadroBase::celdaCambiada, this, &VentanaPrincipal::celdaBaseElegida);
    connect(cuadroBase, &CuadroBase::tecla, this, &VentanaPrincipal::teclearGolPleno);
    connect(pestanasBase, &PestanasBase::catorceTriplesPulsado, this,
            &VentanaPrincipal::catorceTriples);
    connect(pestanasBase, &PestanasBase::rapidaPulsada, this,
            &VentanaPrincipal::abrirQuinielaRapida);
}

// ---------------------------------------------------------------- jornada list

void VentanaPrincipal::refrescarJornadas()
{
    // The list gains focus often, so it is read again only when the data were marked as updated.
    if (!m_estado.DatosActualizados)
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado(m_ocupada);
        const QStringList jornadas = Inicio::JornadasQuiniela(rutaTemporadaActual());
        // The jornada of the open base stays shown when the new list still has it.
        const QString elegida = cuadroBase->listaJornadas->currentText();
        cuadroBase->setJornadas(jornadas);
        cuadroBase->mostrarJornada(elegida);
        // Cleared last: if reading the jornadas throws, the mark stays and the next focus tries
        // again.
        m_estado.DatosActualizados = false;
    });
}

void VentanaPrincipal::elegirJornada()
{
    // A cancelled or failed save keeps the base, so the list must show its jornada again.
    if (!PreguntarGuardar() || !runGuarded(this, [&] { cargarJornada(); }))
        cuadroBase->mostrarJornada(m_base.jornada());
}

// Loads the jornada shown in the list as a new, empty base and puts the window back at its first
// step. With sinTemporada no season is read and the base gets an empty JornadaBase.
void VentanaPrincipal::cargarJornada(bool sinTemporada)
{
    const QString texto = cuadroBase->listaJornadas->currentText();
    {
        BusyGuard ocupado(m_ocupada);
        // Read before anything is cleared. If this throws, m_base still holds the previous
        // jornada, which elegirJornada then shows in the list again.
        const JornadaBase jornada =
            sinTemporada ? JornadaBase{}
                         : leerJornadaBase(rutaTemporadaActual(), numeroDeJornada(texto));
        m_base.vaciar();
        m_base.setJornada(texto);
        m_base.setPartidos(jornada.partidos);
        cuadroBase->textoFecha->setText(jornada.completa() ? formatShortDate(jornada.fecha)
                                                           : QString());
        if (jornada.completa())
            cuadroBase->rejillaBase->setEnabled(true);
        // The condition and reduction counts belong to the previous base, so they go back to zero
        // with it.
        m_estado.NumRegCnd = 0;
        m_estado.NumColCnd = 0;
        m_estado.NumRegRed = 0;
        m_estado.NumColRed = 0;
    }

    ReiniciarCondiciones(Reinicio::NuevaJornada);

    BusyGuard ocupado(m_ocupada);
    // Emptied before the steps are set, so that the settings below are the ones that remain: step
    // 0 open, all later steps closed.
    m_estado.vaciarEstado();
    m_estado.setPasoHabilitado(0, true);
    for (int paso = 1; paso < EstadoCombinacion::NumPasos; ++paso)
        m_estado.setPasoHabilitado(paso, false);
    m_estado.setPasoActual(0);
    pestanasBase->setTabEnabled(PestanasBase::PestanaRapida, false);
    pestanasBase->show();
    pestanasBase->setCurrentIndex(0);
    menus->accionGuardar->setEnabled(false);
    menus->accionGuardarComo->setEnabled(false);
}

// ---------------------------------------------------------------- base grid

void VentanaPrincipal::baseCambiada()
{
    // Steps 3 and 4 are closed by any change of the base; steps 1 and 2 keep their state.
    m_estado.marcarCambiada();
    m_estado.setPasoHabilitado(3, false);
    m_estado.setPasoHabilitado(4, false);
}

void VentanaPrincipal::marcarSignoBase(int fila, int columna)
{
    if (columna <= CuadroBase::ColEquipos)
        return;
    m_estado.CambiosQB = true;
    // The column becomes a sign index from 0 to 2: ColPrimerSigno + 1 gives 1. In the pleno row no
    // sign is switched, since its goals come from the keyboard through teclearGolPleno.
    if (fila < PronosticoBase::Partidos && esColumnaDeSigno(columna))
        m_base.alternar(fila, columna - CuadroBase::ColPrimerSigno);
    baseCambiada();
}

void VentanaPrincipal::pulsarCeldaBase(int fila, int columna)
{
    // A click that arrives while a load or another guarded task is under way is dropped.
    if (ocupada())
        return;
    runGuarded(this, [&] {
        ocultarHistorial();
        if (fila == FilaPleno) {
            // Remembers the goal cell for teclearGolPleno, which gets only the key and not the
            // cell.
            m_filaPleno = FilaPleno;
            if (columna == ColLocal || columna == ColVisitante) {
                m_colPleno = columna;
                const QString clave =
                    columna == ColLocal ? QStringLiteral("Goles1") : QStringLiteral("Goles2");
                // The goals notice appears once for each of the two cells: "Goles1" and "Goles2"
                // are saved apart, so having seen it for the home team doesn't silence it for the
                // visitors.
                if (Settings::get(Settings::kMainApp, QStringLiteral("Pleno15"), clave,
                                  QStringLiteral("0")) != QLatin1String("1")) {
                    Messages::information(this, AvisoGoles);
                    Settings::save(Settings::kMainApp, QStringLiteral("Pleno15"), clave,
                                   QStringLiteral("1"));
                }
            }
        } else {
            // Row 0 is not the pleno row, so keys typed after a click on a match are ignored by
            // teclearGolPleno.
            m_filaPleno = 0;
            m_colPleno = 0;
        }
        if (columna >= CuadroBase::ColPrimerSigno)
            QuinComp(fila, columna);
        if (pestanasBase->currentIndex() == 0) {
            // The match may be missing; then empty names and division 0 clear what the tab showed
            // before.
            const auto &partido = m_base.partido(fila);
            pestanasBase->Info(partido ? partido->local : QString(),
                               partido ? partido->visitante : QString(),
                               partido ? partido->division : 0);
        }
    });
}

// Keeps the goal cell current when the selection moves without a click, for example with the arrow
// keys.
void VentanaPrincipal::celdaBaseElegida(int fila, int columna)
{
    m_filaPleno = fila;
    m_colPleno = columna;
}

void VentanaPrincipal::teclearGolPleno(const QString &tecla)
{
    // Only the two goal cells of the pleno row take keys. The column test matters as well, because
    // the selection can rest on any other cell of that row.
    if (m_filaPleno != FilaPleno || (m_colPleno != ColLocal && m_colPleno != ColVisitante))
        return;
    runGuarded(this, [&] {
        // Home goals go to index 0 and visitors' goals to index 1.
        m_base.setGol(m_colPleno == ColLocal ? 0 : 1, PronosticoBase::golDeTecla(tecla));
        baseCambiada();
        QuinComp(FilaPleno, m_colPleno);
    });
}

void VentanaPrincipal::catorceTriples()
{
    runGuarded(this, [&] {
        m_estado.CambiosQB = true;
        cuadroBase->ConfigFlex1();
        Grid &g = *cuadroBase->rejillaBase;
        for (int fila = 0; fila < PronosticoBase::Partidos; ++fila) {
            for (int s = 0; s < 3; ++s) {
                // Sets the sign instead of switching it, so signs already marked stay marked. The
                // cursor moves to each cell and events run after each one, which lets the grid
                // repaint as the rows fill.
                m_base.setMarcado(fila, s, true);
                g.setCurrentRow(fila);
                g.setCurrentCol(CuadroBase::ColPrimerSigno + s);
                dejarPasarMensajes();
            }
        }
        m_estado.setPasoHabilitado(1, true);
        m_estado.setPasoHabilitado(2, true);
        // The old number of bets no longer holds; the status frame shows a blank for a missing
        // value. QuinComp then runs for the last cell filled.
        m_estado.setAlDirecto(std::nullopt);
        m_estado.marcarCambiada();
        QuinComp(PronosticoBase::Partidos - 1, ColVisitante);
        // Done after QuinComp, so these two steps end up closed whatever it did to them.
        m_estado.setPasoHabilitado(3, false);
        m_estado.setPasoHabilitado(4, false);
    });
}

// ---------------------------------------------------------------- quick combinations

void VentanaPrincipal::abrirQuinielaRapida(int indice)
{
    // The quick windows work on the saved document, so the combination needs a name first.
    if (m_estado.nombre().isEmpty()) {
        Messages::information(this, QStringLiteral("Por favor guarde antes la combinación"));
        guardarCombinacionComo();
        if (m_estado.nombre().isEmpty())
            return;
    }
    // Checked before indice is used on m_rapidas; a button without a slot does nothing.
    if (indice < 0 || indice >= int(m_rapidas.size()))
        return;
    // One window a button: its open flag and its work on the document are not shared.
    if (QWidget *abierta = m_rapidas[std::size_t(indice)]) {
        abierta->show();
        abierta->raise();
        abierta->activateWindow();
        return;
    }
    QWidget *ventana = rapidas.crear(indice, *this);
    if (ventana == nullptr)
        return;
    // Stored before events are let through: a second press of the button handled meanwhile finds
    // this window and doesn't create another.
    m_rapidas[std::size_t(indice)] = ventana;
    dejarPasarMensajes();
    colocarJuntoALaPrincipal(ventana, 600);
    // Tests that both numbers are known, not that they are above zero: a combination with 0
    // triples passes as well.
    if (indice == 1 && m_estado.dobles() && m_estado.triples())
        rapidas.fijarMuyReducida();
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
}
