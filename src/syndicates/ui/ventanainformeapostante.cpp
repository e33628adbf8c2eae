#include "syndicates/ui/ventanainformeapostante.h"

#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/toplevel.h"
#include "season/ui/disposicion.h"
#include "syndicates/informes.h"
#include "syndicates/pena.h"
#include "syndicates/ui/casillasinforme.h"
#include "syndicates/ui/documentospena.h"
#include "syndicates/ui/ventanapena.h"

#include <QPointer>

namespace {

const QString TituloInforme = QStringLiteral("Informe de un Apostante, Temporada ");
const QString EtiquetaDni = QStringLiteral("DNI: ");

QPointer<VentanaInformeApostante> &instancia()
{
    static QPointer<VentanaInformeApostante> ventana;
    return ventana;
}

} // namespace

VentanaInformeApostante *VentanaInformeApostante::abierta()
{
    return instancia().data();
}

VentanaInformeApostante *VentanaInformeApostante::abrir(const VentanaPena &pena,
                                                        const QString &apostante)
{
    VentanaInformeApostante *v = instancia();
    if (v == nullptr) {
        v = new VentanaInformeApostante(pena.parentWidget());
        instancia() = v;
        centerOnScreen(v);
    }
    v->Nom = pena.Nom;
    v->Apos = pena::SinBlancos(apostante);
    v->Label9->setText(v->Apos);
    v->cargar();
    v->rotular(pena, TituloInforme);
    v->mostrarAlFrente();
    return v;
}

VentanaInformeApostante::VentanaInformeApostante(QWidget *parent)
    : VentanaInforme(parent, "Form39", QStringLiteral("Corvanta [Informe Apostante]"), 7905, 7770)
{
    Label1 = etiqueta(this, "Label1", {});
    Label1->setFont(fuenteInforme("Comic Sans MS", 12, true, true));
    colocar(Label1, 120, 60, 7560, 420);
    Label2[0] = etiqueta(this, "Label2_0", TituloInforme);
    Label2[0]->setFont(fuenteInforme("Arial", 11.25, true, true));
    colorTexto(Label2[0], pena::ColorGanancia);
    colocar(Label2[0], 120, 510, 7560, 330);
    Label9 = etiqueta(this, "Label9", {});
    Label9->setFont(fuenteInforme("Arial", 10.5, true, false));
    colocar(Label9, 120, 900, 4800, 300);
    Label10 = etiqueta(this, "Label10", EtiquetaDni);
    Label10->setFont(fuenteInforme("Arial", 10.5, false, false));
    colocar(Label10, 5040, 900, 2640, 300);

    const struct
    {
        QLabel **etiqueta;
        const char *nombre;
        const char *texto;
    } filas[] = {
        {&Label3, "Label3", "Nº de Jornadas jugadas:"},
        {&Label4, "Label4", "Importe total invertido (euros): "},
        {&Label5, "Label5", "Importe total obtenido (euros)"},
        {&Label6, "Label6", "Ganancia/Pérdida total (euros)"},
        {&Label7, "Label7", "Rentabilidad sobre Invertido"},
    };
    int y = 1380;
    for (int i = 0; i < 5; ++i) {
        *filas[i].etiqueta = etiqueta(this, filas[i].nombre, QString::fromUtf8(filas[i].texto));
        colocar(*filas[i].etiqueta, 480, y, 3480, 285);
        Label8[i] = casillaInforme(this, QStringLiteral("Label8_%1").arg(i));
        colocar(Label8[i], 4080, y, 2040, 285);
        y += 360;
    }
    Label8[0]->setAlignment(Qt::AlignCenter);

    construirDetalle(QStringLiteral("Detalle de Jornadas"), 3240, 7560, {2520, 4260, 6000}, 6720);
    connect(Command4, &QPushButton::clicked, this, &VentanaInformeApostante::Command4_Click);
}

void VentanaInformeApostante::cargar()
{
    // As a freshly loaded window: nothing of an earlier member stays.
    Label10->setText(EtiquetaDni);
    vaciar(Label8, 4);
    runGuarded(
        this,
        [this] {
            const BusyGuard ocupada(m_ocupada);
            const pena::InformeApostante informe = pena::CalcularInformeApostante(Nom, Apos);
            if (informe.encontrado)
                Label10->setText(EtiquetaDni + informe.dni);
            mostrarTotales(Label8, informe.jornadas, informe.invertido, informe.obtenido,
                           informe.resultado());
            ponerCabeceras({QStringLiteral("Jornada"), QStringLiteral("Invertido"),
                            QStringLiteral("Obtenido"), QStringLiteral("Resultado")});
            for (const pena::FilaInformeApostante &f : informe.filas) {
                MSFlexGrid1->addItem(
                    QString::number(f.jornada) + u'\t' + pena::TextoImporte(f.jugado) + u'\t' +
                    pena::TextoImporte(f.obtenido) + u'\t' + pena::TextoImporte(f.resultado));
            }
        },
        Messages::ErrorIcon::None);
}

void VentanaInformeApostante::Command4_Click()
{
    if (m_ocupada.isBusy())
        return;
    VentanaVistaPrevia::abrir(
        DocumentosPena::DescriptorApostantes(),
        [this](ReportDocument &doc) { DocumentosPena::ContenidoApostante(doc, *this); }, this);
}
