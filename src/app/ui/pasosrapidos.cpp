// The main-window steps the quick windows drive, each run as its own button would run it.

#include "app/ui/ventanaprincipal.h"
#include "conditions/ui/pestanascondiciones.h"
#include "generation/ui/panelboletos.h"
#include "generation/ui/panelgenerar.h"
#include "generation/ui/panelreducir.h"
#include "platform/folders.h"
#include "platform/ui/errorboundary.h"
#include "results/ui/ventanaestadisticas.h"
#include "season/temporada.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QRadioButton>

// Parar is cleared first so that a stop left by an earlier run is not taken for this one. It is
// also read before the count: a stopped run gives Detenido even when m_estado holds conditioned
// columns.
ResultadoPaso VentanaPrincipal::Generar()
{
    m_estado.Parar = false;
    panelGenerar->generar();
    if (m_estado.Parar)
        return ResultadoPaso::Detenido;
    return m_estado.condicionadas() ? ResultadoPaso::Hecho : ResultadoPaso::Fallido;
}

ResultadoPaso VentanaPrincipal::Reducir(int nivel)
{
    // Levels count from 0, so Niveles itself is already out of range. The check comes before the
    // panel is touched, and a bad level leaves its choice as it was.
    if (nivel < 0 || nivel >= PanelReducir::Niveles)
        return ResultadoPaso::Fallido;
    panelReducir->elegirNivel(nivel);
    m_estado.Parar = false;
    panelReducir->reducir();
    if (m_estado.Parar)
        return ResultadoPaso::Detenido;
    return m_estado.reducidas(nivel) ? ResultadoPaso::Hecho : ResultadoPaso::Fallido;
}

ResultadoPaso VentanaPrincipal::GuardarMenu()
{
    guardarCombinacion();
    // The outcome is read back from the state, not from the save call.
    return m_estado.guardada() ? ResultadoPaso::Hecho : ResultadoPaso::Fallido;
}

ResultadoPaso VentanaPrincipal::ElegirCondicionada()
{
    // A choice the panel has disabled is refused, as a click on it would be.
    if (!panelBoletos->condicionadaHabilitada())
        return ResultadoPaso::Fallido;
    panelBoletos->elegirCondicionada();
    return juegaCondicionada() ? ResultadoPaso::Hecho : ResultadoPaso::Fallido;
}

ResultadoPaso VentanaPrincipal::ElegirReducida()
{
    if (!panelBoletos->reducidaHabilitada())
        return ResultadoPaso::Fallido;
    panelBoletos->elegirReducida();
    return panelBoletos->reducidaElegida() ? ResultadoPaso::Hecho : ResultadoPaso::Fallido;
}

ResultadoPaso VentanaPrincipal::Ajustar(int columnas)
{
    m_estado.Parar = false;
    panelBoletos->ajustarA(columnas);
    if (m_estado.Parar)
        return ResultadoPaso::Detenido;
    // The total compared is that of the set being played: asked for 50 columns, 50 in that set
    // give Hecho and 48 give Fallido.
    const qint64 jugadas = juegaCondicionada() ? m_estado.NumColCnd : m_estado.NumColRed;
    return jugadas == columnas ? ResultadoPaso::Hecho : ResultadoPaso::Fallido;
}

void VentanaPrincipal::MostrarEstadisticas(bool esperar)
{
    runGuarded(this, [&] {
        VentanaEstadisticas *v =
            VentanaEstadisticas::Mostrar(m_estadisticas, this, rutaTemporadaActual());
        if (!v)
            return;
        v->raise();
        v->activateWindow();
        if (!esperar)
            return;
        // The window may be deleted while this waits; the QPointer then turns null and the loop
        // ends without touching it. WaitForMoreEvents sleeps until something arrives, and quit on
        // destruction wakes that sleep.
        QPointer<VentanaEstadisticas> abierta(v);
        QEventLoop espera;
        connect(v, &QObject::destroyed, &espera, &QEventLoop::quit);
        while (abierta && abierta->isVisible())
            espera.processEvents(QEventLoop::WaitForMoreEvents);
    });
}

void VentanaPrincipal::RefrescarCondiciones()
{
    pestanasCondiciones->mostrar();
}

void VentanaPrincipal::tablaReducciones()
{
    if (ocupada())
        return;
    // Built on the first request, through the function the main window's constructor puts in
    // rapidas.
    if (!m_tablaReducciones)
        m_tablaReducciones = rapidas.crearTabla(this);
    m_tablaReducciones->show();
    m_tablaReducciones->raise();
    m_tablaReducciones->activateWindow();
}
