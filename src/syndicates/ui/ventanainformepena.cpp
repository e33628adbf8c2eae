#include "syndicates/ui/ventanainformepena.h"

#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/metrics.h"
#include "season/ui/disposicion.h"
#include "syndicates/informes.h"
#include "syndicates/ui/casillasinforme.h"
#include "syndicates/ui/documentospena.h"
#include "syndicates/ui/ventanapena.h"

#include <QPointer>

namespace {

constexpr int AyudaPenas = 310;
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
    v->Label1->setText(pena.Label1->text());
    v->Label2[0]->setText(TituloInforme + pena.Label2->text().right(5));
    v->move(pena.frameGeometry().center() - v->rect().center());
    v->show();
    v->raise();
    v->activateWindow();
    return v;
}

VentanaInformePena::VentanaInformePena(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("Form38"));
    setWindowTitle(QStringLiteral("Corvanta [Informe Peña]"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twipsToPixels(9030), twipsToPixels(7905));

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

    Label2[1] = etiqueta(this, "Label2_1", QStringLiteral("Detalle de Jornadas jugadas"));
    QFont negrita = Label2[1]->font();
    negrita.setBold(true);
    Label2[1]->setFont(negrita);
    colocar(Label2[1], 120, 3360, 8700, 300);
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    colocar(MSFlexGrid1, 120, 3660, 8700, 3000);

    Command4 = boton(this, "Command4", QStringLiteral("&Visor"));
    Command3 = boton(this, "Command3", QStringLiteral("Ay&uda"));
    Command2 = boton(this, "Command2", QStringLiteral("&Salir"));
    colocar(Command4, 3420, 6840, 1680, 375);
    colocar(Command3, 5280, 6840, 1680, 375);
    colocar(Command2, 7140, 6840, 1680, 375);
    connect(Command4, &QPushButton::clicked, this, &VentanaInformePena::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, [this] { showHelp(this, AyudaPenas); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void VentanaInformePena::cargar()
{
    // As a freshly loaded window: nothing of an earlier opening stays.
    for (QLabel *l : Label8)
        l->clear();
    colorTexto(Label8[3], pena::ColorPerdida);
    Grid &g = *MSFlexGrid1;
    g.setRows(1);
    g.setCols(5);
    g.setFixedRows(1);
    g.setFixedCols(0);
    runGuarded(
        this,
        [this, &g] {
            const BusyGuard ocupada(m_ocupada);
            const pena::InformePena informe = pena::CalcularInformePena(Nom);
            Label8[0]->setText(pena::TextoJornadasJugadas(informe.jornadas));
            Label8[1]->setText(pena::TextoValorInforme(informe.invertido));
            Label8[2]->setText(pena::TextoValorInforme(informe.obtenido));
            Label8[5]->setText(pena::TextoValorInforme(informe.gastos));
            const double resultado = informe.resultado();
            Label8[3]->setText(pena::TextoValorInforme(resultado));
            colorTexto(Label8[3], pena::ColorResultado(resultado));
            Label8[4]->setText(pena::TextoRentabilidad(resultado, informe.invertido));

            for (int c = 1; c <= 4; ++c)
                g.setColWidth(c, 1750);
            g.setColWidth(0, pixelsToTwips(g.width()) - verticalScrollBarWidthTwips() - 7000);
            const QString cabeceras[] = {QStringLiteral("Jornada"), QStringLiteral("Invertido"),
                                         QStringLiteral("Obtenido"), QStringLiteral("Gastos"),
                                         QStringLiteral("Resultado")};
            for (int c = 0; c < 5; ++c)
                g.setText(0, c, cabeceras[c]);
            for (const pena::FilaInformePena &f : informe.filas) {
                g.addItem(QString::number(f.jornada) + u'\t' + pena::TextoImporte(f.importe) +
                          u'\t' + pena::TextoImporte(f.cobrado) + u'\t' +
                          pena::TextoImporte(f.gastos) + u'\t' + pena::TextoImporte(f.resultado));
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
