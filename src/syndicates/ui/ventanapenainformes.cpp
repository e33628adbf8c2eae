// The syndicate window's reports: the season report, the member report and the printable
// jornada sheet.

#include "platform/ui/grid.h"
#include "platform/ui/messages.h"
#include "platform/ui/previewwindow.h"
#include "syndicates/ui/casillasinforme.h"
#include "syndicates/ui/documentospena.h"
#include "syndicates/ui/ventanainformeapostante.h"
#include "syndicates/ui/ventanainformepena.h"
#include "syndicates/ui/ventanapena.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void VentanaPena::informePena()
{
    VentanaInformePena::abrir(*this);
}

// The heading row and the space under the last row name no member: nothing to report.
void VentanaPena::informeApostante()
{
    if (NFila2 >= 1 && NFila2 < rejillaCuotas->rows())
        VentanaInformeApostante::abrir(*this, rejillaCuotas->text(NFila2, 0));
}

void VentanaPena::informeApostanteHoja()
{
    if (NFila1 >= 1 && NFila1 < rejillaHoja->rows())
        VentanaInformeApostante::abrir(*this, rejillaHoja->text(NFila1, 0));
}

void VentanaPena::VisorJornada()
{
    // Without a jornada the sheet would be an empty page.
    if (listaJornadas->currentIndex() < 0) {
        Messages::information(
            this, QStringLiteral("Tiene que seleccionar la Jornada de quinielas que se juega."));
        return;
    }
    PreviewWindow::display(
        DocumentosPena::DescriptorJornada(),
        [this](ReportDocument &doc) { DocumentosPena::ContenidoJornada(doc, hojaImpresa()); },
        this);
}

DocumentosPena::DatosHoja VentanaPena::hojaImpresa() const
{
    DocumentosPena::DatosHoja d;
    d.nombre = etiquetaNombre->text();
    d.temporada = etiquetaTemporada->text();
    d.jornada = listaJornadas->currentText();
    d.fecha = casillaFecha->text();
    d.columnas = textoColumnas->text();
    d.importe = casillaImporte->text();
    d.apostantes = casillaApostantes->text();
    for (int k = 0; k < 6; ++k) {
        d.acertadas[k] = textosAcertadas[k]->text();
        d.premios[k] = textosPremios[k]->text();
    }
    d.totalCobrado = casillaTotalCobrado->text();
    d.gastos = textoGastos->text();
    d.aRepartir = textoARepartir->text();
    d.colorARepartir = colorTexto(textoARepartir, QPalette::Text);
    d.apostantesHoja = DocumentosPena::filasBajoCabecera(*rejillaHoja, 4);
    return d;
}
