/*
 * Shows the syndicate's season report, which adds expenses to the shared totals, and passes it on
 * to the print preview. abrir finds or creates the single window and sets Nom, from which cargar
 * computes the boxes and the grid rows. The boxes are numbered apart from their place on the
 * screen, and the constructor, cargar and datosInforme must agree on that numbering.
 */
#include "syndicates/ui/ventanainformepena.h"

#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/toplevel.h"
#include "season/ui/disposicion.h"
#include "syndicates/informes.h"
#include "syndicates/ui/casillasinforme.h"
#include "syndicates/ui/documentospena.h"
#include "syndicates/ui/ventanapena.h"

#include <QLabel>
#include <QPointer>

namespace {

const QString TituloInforme = QStringLiteral("Informe sobre rentabilidad de la Peña, Temporada ");

// Starts null, is set by abrir and turns null again when the closed window is destroyed, which
// makes the next abrir build a new one.
QPointer<VentanaInformePena> &instancia()
{
    static QPointer<VentanaInformePena> ventana;
    return ventana;
}

} // namespace

// Callers must allow for null, the answer while no report exists.
VentanaInformePena *VentanaInformePena::abierta()
{
    return instancia().data();
}

VentanaInformePena *VentanaInformePena::abrir(const VentanaPena &pena)
{
    VentanaInformePena *v = instancia();
    if (v == nullptr) {
        // Owned by the parent of the syndicate window, so closing the syndicate window does not
        // destroy the report with it.
        v = new VentanaInformePena(pena.parentWidget());
        instancia() = v;
    }
    v->Nom = pena.Nom;
    // Nom has to be set first, since cargar finds the syndicate's data by it.
    v->cargar();
    v->rotular(pena, TituloInforme);
    // Done at each opening, so a report already open also moves back over the syndicate window.
    centerOnOwner(v, &pena);
    v->mostrarAlFrente();
    return v;
}

VentanaInformePena::VentanaInformePena(QWidget *parent)
    : VentanaInforme(parent, Controles::ventana, QStringLiteral("Corvanta [Informe Peña]"), 9030,
                     7905)
{
    setHelpContext(this, DocumentosPena::AyudaInformePena);
    etiquetaPena = etiqueta(this, Controles::etiquetaPena, {});
    etiquetaPena->setFont(fuenteInforme("Comic Sans MS", 14.25, true, true));
    colocar(etiquetaPena, 120, 60, 8700, 480);
    etiquetasTitulo[0] = etiqueta(this, Controles::etiquetasTitulo, 0, TituloInforme);
    etiquetasTitulo[0]->setFont(fuenteInforme("Arial", 11.25, true, true));
    colorTexto(etiquetasTitulo[0], pena::ColorGanancia);
    colocar(etiquetasTitulo[0], 120, 600, 8700, 330);

    // casilla is the box number, which differs from the row. Expenses stand fourth on the screen
    // but use box 5, so boxes 0 to 4 keep the meaning mostrarTotales gives them.
    const struct
    {
        QLabel **etiqueta;
        ControlName<QLabel> nombre;
        const char *texto;
        int casilla;
    } filas[] = {
        {&etiquetaJornadas, Controles::etiquetaJornadas, "Nº de Jornadas jugadas:", 0},
        {&etiquetaInvertido, Controles::etiquetaInvertido, "Importe total invertido (euros): ", 1},
        {&etiquetaObtenido, Controles::etiquetaObtenido, "Importe total obtenido (euros)", 2},
        {&etiquetaGastos, Controles::etiquetaGastos, "Total Gastos (euros)", 5},
        {&etiquetaResultado, Controles::etiquetaResultado, "Ganancia/Pérdida total (euros)", 3},
        {&etiquetaRentabilidad, Controles::etiquetaRentabilidad, "Rentabilidad sobre Invertido", 4},
    };
    // Six rows 360 apart: the result, in the fifth, stands at 1080 + 4 * 360 = 2520, and the last
    // row ends at 3165, above the caption at 3360.
    int y = 1080;
    for (const auto &f : filas) {
        *f.etiqueta = etiqueta(this, f.nombre, QString::fromUtf8(f.texto));
        colocar(*f.etiqueta, 600, y, 3600, 285);
        // The same number indexes the array and names the control, so the expenses box is
        // Label8_5.
        casillasValores[f.casilla] = casillaInforme(this, Controles::casillasValores, f.casilla);
        colocar(casillasValores[f.casilla], 4320, y, 2040, 285);
        y += 360;
    }
    casillasValores[0]->setAlignment(Qt::AlignCenter);

    // The last button ends at 7140 + 1680 = 8820, level with the grid's right edge (120 + 8700).
    construirDetalle(QStringLiteral("Detalle de Jornadas jugadas"), 3360, 8700, {3420, 5280, 7140},
                     6840);
    connect(botonVisor, &QPushButton::clicked, this, &VentanaInformePena::abrirVisor);
}

void VentanaInformePena::cargar()
{
    // As a freshly loaded window: nothing of an earlier opening stays.
    vaciar(casillasValores, 5);
    // The window is already empty here, so a calculation that throws leaves no figures of an
    // earlier opening on view.
    runGuarded(
        this,
        [this] {
            // While this lives, abrirVisor returns at once and cannot preview a partly filled
            // window.
            const BusyGuard ocupada(m_ocupada);
            const pena::InformePena informe = pena::CalcularInformePena(Nom);
            // mostrarTotales stops at box 4, so the expenses are written here.
            casillasValores[5]->setText(pena::TextoValorInforme(informe.gastos));
            mostrarTotales(casillasValores, informe.jornadas, informe.invertido, informe.obtenido,
                           informe.resultado());
            // Five headings, as many as the columns given to vaciar; the rows below put their
            // tab-separated cells in the same order.
            ponerCabeceras({QStringLiteral("Jornada"), QStringLiteral("Invertido"),
                            QStringLiteral("Obtenido"), QStringLiteral("Gastos"),
                            QStringLiteral("Resultado")});
            for (const pena::FilaInformePena &f : informe.filas) {
                rejillaJornadas->addItem(
                    QString::number(f.jornada) + u'\t' + pena::TextoCentimos(f.importe) + u'\t' +
                    pena::TextoCentimos(f.cobrado) + u'\t' + pena::TextoCentimos(f.gastos) + u'\t' +
                    pena::TextoCentimos(f.resultado));
            }
        },
        Messages::ErrorIcon::None);
}

void VentanaInformePena::abrirVisor()
{
    if (m_ocupada.isBusy())
        return;
    // datosInforme runs when the preview asks for its content and reads the texts then on the
    // screen.
    PreviewWindow::display(
        DocumentosPena::DescriptorInformePena(),
        [this](ReportDocument &doc) { DocumentosPena::ContenidoInformePena(doc, datosInforme()); },
        this);
}

DocumentosPena::DatosInforme VentanaInformePena::datosInforme() const
{
    DocumentosPena::DatosInforme d;
    d.pena = etiquetaPena->text();
    d.titulo = etiquetasTitulo[0]->text();
    // Lists the rows as the screen does, so box 5 comes between boxes 2 and 3 and the printed
    // expenses stand before the result.
    const std::pair<const QLabel *, const QLabel *> filas[] = {
        {etiquetaJornadas, casillasValores[0]},  {etiquetaInvertido, casillasValores[1]},
        {etiquetaObtenido, casillasValores[2]},  {etiquetaGastos, casillasValores[5]},
        {etiquetaResultado, casillasValores[3]}, {etiquetaRentabilidad, casillasValores[4]}};
    for (const auto &[etiqueta, valor] : filas)
        d.resumen.append({etiqueta->text(), valor->text()});
    // The count must follow the five columns set in cargar.
    d.jornadas = DocumentosPena::filasBajoCabecera(*rejillaJornadas, 5);
    return d;
}
