#include "syndicates/ui/ventanainformepena.h"

#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/toplevel.h"
#include "season/ui/disposicion.h"
#include "syndicates/informes.h"
#include "syndicates/ui/casillasinforme.h"
#include "syndicates/ui/documentospena.h"
#include "syndicates/ui/ventanapena.h"

#include <QPointer>

namespace {

const QString TituloInforme = QStringLiteral("Informe sobre rentabilidad de la Peña, Temporada ");

QPointer<VentanaInformePena> &instancia()
{
    static QPointer<VentanaInformePena> ventana;
    return ventana;
}

} // namespace

VentanaInformePena *VentanaInformePena::abierta()
{
    return instancia().data();
}

VentanaInformePena *VentanaInformePena::abrir(const VentanaPena &pena)
{
    VentanaInformePena *v = instancia();
    if (v == nullptr) {
        v = new VentanaInformePena(pena.parentWidget());
        instancia() = v;
    }
    v->Nom = pena.Nom;
    v->cargar();
    v->rotular(pena, TituloInforme);
    centerOnOwner(v, &pena);
    v->mostrarAlFrente();
    return v;
}

VentanaInformePena::VentanaInformePena(QWidget *parent)
    : VentanaInforme(parent, "Form38", QStringLiteral("Corvanta [Informe Peña]"), 9030, 7905)
{
    Label1 = etiqueta(this, "Label1", {});
    Label1->setFont(fuenteInforme("Comic Sans MS", 14.25, true, true));
    colocar(Label1, 120, 60, 8700, 480);
    Label2[0] = etiqueta(this, "Label2_0", TituloInforme);
    Label2[0]->setFont(fuenteInforme("Arial", 11.25, true, true));
    colorTexto(Label2[0], pena::ColorGanancia);
    colocar(Label2[0], 120, 600, 8700, 330);

    const struct
    {
        QLabel **etiqueta;
        const char *nombre;
        const char *texto;
        int casilla;
    } filas[] = {
        {&Label3, "Label3", "Nº de Jornadas jugadas:", 0},
        {&Label4, "Label4", "Importe total invertido (euros): ", 1},
        {&Label5, "Label5", "Importe total obtenido (euros)", 2},
        {&Label9, "Label9", "Total Gastos (euros)", 5},
        {&Label6, "Label6", "Ganancia/Pérdida total (euros)", 3},
        {&Label7, "Label7", "Rentabilidad sobre Invertido", 4},
    };
    int y = 1080;
    for (const auto &f : filas) {
        *f.etiqueta = etiqueta(this, f.nombre, QString::fromUtf8(f.texto));
        colocar(*f.etiqueta, 600, y, 3600, 285);
        Label8[f.casilla] = casillaInforme(this, QStringLiteral("Label8_%1").arg(f.casilla));
        colocar(Label8[f.casilla], 4320, y, 2040, 285);
        y += 360;
    }
    Label8[0]->setAlignment(Qt::AlignCenter);

    construirDetalle(QStringLiteral("Detalle de Jornadas jugadas"), 3360, 8700, {3420, 5280, 7140},
                     6840);
    connect(Command4, &QPushButton::clicked, this, &VentanaInformePena::Command4_Click);
}

void VentanaInformePena::cargar()
{
    // As a freshly loaded window: nothing of an earlier opening stays.
    vaciar(Label8, 5);
    runGuarded(
        this,
        [this] {
            const BusyGuard ocupada(m_ocupada);
            const pena::InformePena informe = pena::CalcularInformePena(Nom);
            Label8[5]->setText(pena::TextoValorInforme(informe.gastos));
            mostrarTotales(Label8, informe.jornadas, informe.invertido, informe.obtenido,
                           informe.resultado());
            ponerCabeceras({QStringLiteral("Jornada"), QStringLiteral("Invertido"),
                            QStringLiteral("Obtenido"), QStringLiteral("Gastos"),
                            QStringLiteral("Resultado")});
            for (const pena::FilaInformePena &f : informe.filas) {
                MSFlexGrid1->addItem(
                    QString::number(f.jornada) + u'\t' + pena::TextoImporte(f.importe) + u'\t' +
                    pena::TextoImporte(f.cobrado) + u'\t' + pena::TextoImporte(f.gastos) + u'\t' +
                    pena::TextoImporte(f.resultado));
            }
        },
        Messages::ErrorIcon::None);
}

void VentanaInformePena::Command4_Click()
{
    if (m_ocupada.isBusy())
        return;
    VentanaVistaPrevia::abrir(
        DocumentosPena::DescriptorInformePena(),
        [this](ReportDocument &doc) { DocumentosPena::ContenidoInformePena(doc, *this); }, this);
}
