// The buttons of the step panels that open a window of the main window. The windows of the
// column sets are not built yet: their handlers are here, empty, for those windows to fill in.

#include "app/ui/ventanaprincipal.h"
#include "betfiles/ui/exportartxt.h"
#include "betfiles/ui/ventanaficherooficial.h"
#include "common/oledate.h"
#include "common/regcombinacion.h"
#include "generation/ui/panelboletos.h"
#include "generation/ui/panelgenerar.h"
#include "generation/ui/panelreducir.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"

void VentanaPrincipal::conectarPaneles()
{
    connect(Picture2, &PanelGenerar::infoRechazos, this, &VentanaPrincipal::Command42_Click);
    connect(Picture3, &PanelReducir::infoReduccion, this, &VentanaPrincipal::Command44_Click);
    connect(Picture3, &PanelReducir::tablaSistemas, this, &VentanaPrincipal::Command25_Click);
    connect(Picture4, &PanelBoletos::imprimirDorso, this, &VentanaPrincipal::Command21_Click);
    connect(Picture4, &PanelBoletos::eliminarManual, this, &VentanaPrincipal::Command13_Click);
    connect(Picture4, &PanelBoletos::archivoTxt, this, &VentanaPrincipal::Command37_Click);
    connect(Picture4, &PanelBoletos::archivoOficial, this, &VentanaPrincipal::Command38_Click);
}

// Form26, shown modeless.
void VentanaPrincipal::Command42_Click() {}

// Form24, shown modeless.
void VentanaPrincipal::Command44_Click() {}

// Form57, shown modeless.
void VentanaPrincipal::Command25_Click() {}

// Form41 through MostrarVentanaDatos; sets m_estado.Anadida when it adds a column. Until it
// exists nothing is added, so a caller completing the last slip adds a random column.
void VentanaPrincipal::Command52_Click() {}

// Form46 through MostrarVentanaDatos.
void VentanaPrincipal::Command13_Click() {}

// Form16, then the export of the played columns.
void VentanaPrincipal::Command37_Click()
{
    if (ocupada())
        return;
    ExportarTxt(this, m_estado.ArchivoCombinacion, juegaCondicionada(), Tipo);
}

// Form11.
void VentanaPrincipal::Command38_Click()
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
        datos.jornada = jornada.jornada.toInt();
        datos.fecha = parseShortDate(jornada.fecha);
        VentanaFicheroOficial ventana(datos, this);
        runModal(ventana);
    });
}
