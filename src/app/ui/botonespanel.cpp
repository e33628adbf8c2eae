// The buttons of the step panels that open a window of the main window.

#include "app/ui/ventanaprincipal.h"
#include "betfiles/ui/exportartxt.h"
#include "betfiles/ui/pasosoficial.h"
#include "betfiles/ui/ventanaficherooficial.h"
#include "columns/ui/ventanaanadircolumnas.h"
#include "columns/ui/ventanaeliminarcolumnas.h"
#include "columns/ui/ventanarechazadas.h"
#include "columns/ui/ventanareduccion.h"
#include "common/oledate.h"
#include "common/regcombinacion.h"
#include "generation/ui/panelboletos.h"
#include "generation/ui/panelgenerar.h"
#include "generation/ui/panelreducir.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// After the played set was edited by hand: the slips panel's count and "Generar archivo
// &Oficial" follow the model; a reduced set dropped by an edit of the conditioned one can no
// longer be chosen nor reported.
void mostrarEdicion(const EstadoCombinacion &e, bool condicionada, PanelBoletos *boletos,
                    PanelReducir *reducir)
{
    const qint64 jugadas = condicionada ? e.NumColCnd : e.NumColRed;
    boletos->mostrarJugadas(jugadas);
    boletos->setArchivoOficialHabilitado(jugadas >= 200);
    if (e.NumRegRed == 0) {
        boletos->setReducidaHabilitada(false);
        reducir->setInfoHabilitado(false);
    }
}

// The open report window of that kind brought forward, else a new one shown modeless.
template <class Ventana, class Crear> void mostrarInforme(QWidget *principal, Crear crear)
{
    for (Ventana *v : principal->findChildren<Ventana *>(QString(), Qt::FindDirectChildrenOnly)) {
        v->show();
        v->raise();
        v->activateWindow();
        return;
    }
    Ventana *v = crear();
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->show();
}

} // namespace

void VentanaPrincipal::conectarPaneles()
{
    connect(panelGenerar, &PanelGenerar::infoRechazos, this, &VentanaPrincipal::infoRechazadas);
    connect(panelReducir, &PanelReducir::infoReduccion, this, &VentanaPrincipal::infoReduccion);
    connect(panelReducir, &PanelReducir::tablaSistemas, this, &VentanaPrincipal::tablaReducciones);
    connect(panelBoletos, &PanelBoletos::imprimirDorso, this, &VentanaPrincipal::imprimirDorso);
    connect(panelBoletos, &PanelBoletos::eliminarManual, this,
            &VentanaPrincipal::eliminarColumnasManual);
    connect(panelBoletos, &PanelBoletos::archivoTxt, this, &VentanaPrincipal::generarArchivoTxt);
    connect(panelBoletos, &PanelBoletos::archivoOficial, this,
            &VentanaPrincipal::generarArchivoOficial);
}

void VentanaPrincipal::infoRechazadas()
{
    mostrarInforme<VentanaRechazadas>(this, [this] { return new VentanaRechazadas(*this, this); });
}

void VentanaPrincipal::infoReduccion()
{
    mostrarInforme<VentanaReduccion>(this, [this] {
        return new VentanaReduccion(m_estado.NumRegCnd, m_estado.NumRegRed, this);
    });
}

// Returns once the window has closed; it sets m_estado.Anadida when it adds a column.
void VentanaPrincipal::AnadirColumnasManual()
{
    VentanaAnadirColumnas ventana(*this, this);
    MostrarVentanaDatos(&ventana);
    mostrarEdicion(m_estado, juegaCondicionada(), panelBoletos, panelReducir);
}

void VentanaPrincipal::eliminarColumnasManual()
{
    VentanaEliminarColumnas ventana(*this, this);
    MostrarVentanaDatos(&ventana);
    mostrarEdicion(m_estado, juegaCondicionada(), panelBoletos, panelReducir);
}

// Form16, then the export of the played columns.
void VentanaPrincipal::generarArchivoTxt()
{
    if (ocupada())
        return;
    ExportarTxt(this, m_estado.ArchivoCombinacion, juegaCondicionada(), Tipo);
}

// Form11.
void VentanaPrincipal::generarArchivoOficial()
{
    if (ocupada())
        return;
    runGuarded(this, [this] {
        const bool condicionada = juegaCondicionada();
        const DatosJornada jornada = datosJornada();
        DatosFicheroOficial datos;
        datos.rutaColumnas = condicionada ? RutaCnd(m_estado.ArchivoCombinacion)
                                          : RutaRed(m_estado.ArchivoCombinacion);
        datos.apuestas = condicionada ? m_estado.NumColCnd : m_estado.NumColRed;
        // Before the window asks for anything.
        if (!PasosOficial::CabenBoletos(this, datos.apuestas))
            return;
        datos.jornada = jornada.jornada.toInt();
        datos.fecha = parseShortDate(jornada.fecha);
        VentanaFicheroOficial ventana(datos, this);
        runModal(ventana);
    });
}
