/*
 * Shows one member's season report and passes the same texts on to the print preview. abrir finds
 * or creates the single window and sets Nom and Apos, from which cargar computes the totals and
 * the rows. When the preview asks for its content, datosInforme collects it from the labels, the
 * boxes and the grid, so nothing is computed a second time.
 */
#include "syndicates/ui/ventanainformeapostante.h"

#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/toplevel.h"
#include "season/ui/disposicion.h"
#include "syndicates/informes.h"
#include "syndicates/pena.h"
#include "syndicates/ui/casillasinforme.h"
#include "syndicates/ui/documentospena.h"
#include "syndicates/ui/ventanapena.h"

#include <QLabel>
#include <QPointer>

namespace {

const QString TituloInforme = QStringLiteral("Informe de un Apostante, Temporada ");
const QString EtiquetaDni = QStringLiteral("DNI: ");

// Returns a reference so that abrir can store a new window in it. The QPointer turns null by
// itself when the window is destroyed.
QPointer<VentanaInformeApostante> &instancia()
{
    static QPointer<VentanaInformeApostante> ventana;
    return ventana;
}

} // namespace

// Null before the first opening and again once a closed window has been deleted.
VentanaInformeApostante *VentanaInformeApostante::abierta()
{
    return instancia().data();
}

VentanaInformeApostante *VentanaInformeApostante::abrir(const VentanaPena &pena,
                                                        const QString &apostante)
{
    VentanaInformeApostante *v = instancia();
    if (v == nullptr) {
        // The parent is the syndicate window's own parent, so the report is not destroyed along
        // with the syndicate window. It keeps no reference to pena, just copies of its texts.
        v = new VentanaInformeApostante(pena.parentWidget());
        instancia() = v;
        // A window that was already open stays where the user left it.
        centerOnScreen(v);
    }
    v->Nom = pena.Nom;
    v->Apos = pena::SinBlancos(apostante);
    v->etiquetaApostante->setText(v->Apos);
    // cargar reads Nom and Apos, so both must be set by now. It runs before the window is shown,
    // so a first opening does not appear empty while the report is computed.
    v->cargar();
    v->rotular(pena, TituloInforme);
    v->mostrarAlFrente();
    return v;
}

VentanaInformeApostante::VentanaInformeApostante(QWidget *parent)
    : VentanaInforme(parent, Controles::ventana, QStringLiteral("Corvanta [Informe Apostante]"),
                     7905, 7770)
{
    setHelpContext(this, DocumentosPena::AyudaInformeApostante);
    etiquetaPena = etiqueta(this, Controles::etiquetaPena, {});
    etiquetaPena->setFont(fuenteInforme("Comic Sans MS", 12, true, true));
    colocar(etiquetaPena, 120, 60, 7560, 420);
    etiquetasTitulo[0] = etiqueta(this, Controles::etiquetasTitulo, 0, TituloInforme);
    etiquetasTitulo[0]->setFont(fuenteInforme("Arial", 11.25, true, true));
    colorTexto(etiquetasTitulo[0], pena::ColorGanancia);
    colocar(etiquetasTitulo[0], 120, 510, 7560, 330);
    etiquetaApostante = etiqueta(this, Controles::etiquetaApostante, {});
    etiquetaApostante->setFont(fuenteInforme("Arial", 10.5, true, false));
    colocar(etiquetaApostante, 120, 900, 4800, 300);
    etiquetaDni = etiqueta(this, Controles::etiquetaDni, EtiquetaDni);
    etiquetaDni->setFont(fuenteInforme("Arial", 10.5, false, false));
    colocar(etiquetaDni, 5040, 900, 2640, 300);

    // The row number is also the number of its value box, so the order here must follow the one
    // mostrarTotales writes in: jornadas, invested, collected, result, return.
    const struct
    {
        QLabel **etiqueta;
        ControlName<QLabel> nombre;
        const char *texto;
    } filas[] = {
        {&etiquetaJornadas, Controles::etiquetaJornadas, "Nº de Jornadas jugadas:"},
        {&etiquetaInvertido, Controles::etiquetaInvertido, "Importe total invertido (euros): "},
        {&etiquetaObtenido, Controles::etiquetaObtenido, "Importe total obtenido (euros)"},
        {&etiquetaResultado, Controles::etiquetaResultado, "Ganancia/Pérdida total (euros)"},
        {&etiquetaRentabilidad, Controles::etiquetaRentabilidad, "Rentabilidad sobre Invertido"},
    };
    // The rows start at 1380, 1740, 2100, 2460 and 2820; the last ends at 3105, above the grid's
    // caption at 3240.
    int y = 1380;
    for (int i = 0; i < 5; ++i) {
        *filas[i].etiqueta = etiqueta(this, filas[i].nombre, QString::fromUtf8(filas[i].texto));
        colocar(*filas[i].etiqueta, 480, y, 3480, 285);
        casillasValores[i] = casillaInforme(this, Controles::casillasValores, i);
        colocar(casillasValores[i], 4080, y, 2040, 285);
        y += 360;
    }
    casillasValores[0]->setAlignment(Qt::AlignCenter);

    // The last button ends at 6000 + 1680 = 7680, the grid's right edge (120 + 7560).
    construirDetalle(QStringLiteral("Detalle de Jornadas"), 3240, 7560, {2520, 4260, 6000}, 6720);
    // botonVisor exists only after construirDetalle.
    connect(botonVisor, &QPushButton::clicked, this, &VentanaInformeApostante::abrirVisor);
}

void VentanaInformeApostante::cargar()
{
    // As a freshly loaded window: nothing of an earlier member stays.
    etiquetaDni->setText(EtiquetaDni);
    // The four columns match the four headings set below.
    vaciar(casillasValores, 4);
    // The reset above stays outside the guarded block: if the calculation throws, the window is
    // left with empty boxes and not with another member's figures.
    runGuarded(
        this,
        [this] {
            // Holds m_ocupada until the block ends; abrirVisor does nothing meanwhile, so it
            // cannot print a half-filled report.
            const BusyGuard ocupada(m_ocupada);
            const pena::InformeApostante informe = pena::CalcularInformeApostante(Nom, Apos);
            // For a member who is not found the label keeps its bare "DNI: ".
            if (informe.encontrado)
                etiquetaDni->setText(EtiquetaDni + informe.dni);
            mostrarTotales(casillasValores, informe.jornadas, informe.invertido, informe.obtenido,
                           informe.resultado());
            ponerCabeceras({QStringLiteral("Jornada"), QStringLiteral("Invertido"),
                            QStringLiteral("Obtenido"), QStringLiteral("Resultado")});
            for (const pena::FilaInformeApostante &f : informe.filas) {
                // One string makes a row, its cells parted by tabs in the order of the headings.
                rejillaJornadas->addItem(
                    QString::number(f.jornada) + u'\t' + pena::TextoCentimos(f.jugado) + u'\t' +
                    pena::TextoCentimos(f.obtenido) + u'\t' + pena::TextoCentimos(f.resultado));
            }
        },
        Messages::ErrorIcon::None);
}

void VentanaInformeApostante::abrirVisor()
{
    if (m_ocupada.isBusy())
        return;
    // The preview receives a function and not ready data: datosInforme reads the window when the
    // content is produced.
    PreviewWindow::display(
        DocumentosPena::DescriptorApostantes(),
        [this](ReportDocument &doc) { DocumentosPena::ContenidoApostante(doc, datosInforme()); },
        this);
}

DocumentosPena::DatosInforme VentanaInformeApostante::datosInforme() const
{
    DocumentosPena::DatosInforme d;
    d.pena = etiquetaPena->text();
    d.titulo = etiquetasTitulo[0]->text();
    d.apostante = etiquetaApostante->text();
    d.dni = etiquetaDni->text();
    // Pairs a caption with its box; the order here is the order of the printed summary.
    const std::pair<const QLabel *, const QLabel *> filas[] = {
        {etiquetaJornadas, casillasValores[0]},
        {etiquetaInvertido, casillasValores[1]},
        {etiquetaObtenido, casillasValores[2]},
        {etiquetaResultado, casillasValores[3]},
        {etiquetaRentabilidad, casillasValores[4]}};
    for (const auto &[etiqueta, valor] : filas)
        d.resumen.append({etiqueta->text(), valor->text()});
    // The heading row is left out, and 4 must stay equal to the grid's column count.
    d.jornadas = DocumentosPena::filasBajoCabecera(*rejillaJornadas, 4);
    return d;
}
