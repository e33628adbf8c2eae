#include "pestanasbase.h"

#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>

namespace {

Grid *rejilla(QWidget *padre, const char *nombre, int filas, int columnas, QRect twips)
{
    auto *g = new Grid(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setRows(filas);
    g->setCols(columnas);
    g->setDefaultRowHeightTwips(240);
    g->setGeometry(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
                   twipsToPixels(twips.height()));
    return g;
}

QPushButton *boton(QWidget *padre, const char *nombre, const char *caption, QRect twips)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
                   twipsToPixels(twips.height()));
    return b;
}

int anchoTwips(const Grid *g)
{
    return pixelsToTwips(g->width());
}

// Pixels a cell needs to show the text whole: the style's text margins on both sides and one
// pixel of rounding each.
int anchoTexto(const Grid &g, const QString &texto)
{
    const int margen = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 2;
    return QFontMetrics(g.font()).horizontalAdvance(texto) + 2 * margen;
}

constexpr int AyudaAutomatico = 340;

struct Rapida
{
    const char *boton;
    const char *titulo;
    const char *texto;
    int ayuda;
};
const Rapida Rapidas[] = {
    {"Generar Quin. Básica", "Quiniela Básica",
     "Puede crear una Quiniela rápida, con el número de columnas exacto que especifique, con los "
     "signos de la quiniela base introducidos y unas Condiciones mínimas. En un sólo paso tendrá "
     "la combinación dispuesta para imprimir",
     500},
    {"Quiniela muy reducida", "Quiniela muy reducida",
     "Quiniela reducida al 13, 12 o 11, sin Condiciones. En un sólo paso y optimizada.", 520},
    {"Quiniela por Porcentajes", "Quiniela por Porcentajes",
     "Con un número de columnas exacto y los porcentajes de Unos, Equis y Doses que determine.",
     510},
};

} // namespace

PestanasBase::PestanasBase(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("SSTab1"));
    auto *manual = new QWidget(this);
    auto *automatico = new QWidget(this);
    auto *rapida = new QWidget(this);
    addTab(manual, QStringLiteral("Manualmente"));
    addTab(automatico, QStringLiteral("Automáticamente"));
    addTab(rapida, QStringLiteral("Quiniela Rápida"));
    setTabEnabled(PestanaRapida, false);
    for (QWidget *pagina : {manual, automatico, rapida, static_cast<QWidget *>(tabBar())})
        pagina->installEventFilter(this);

    MSFlexGrid9 = rejilla(manual, "MSFlexGrid9", 4, 18, QRect(60, 120, 6360, 1000));
    MSFlexGrid9->setFixedRows(2);
    MSFlexGrid10 = rejilla(manual, "MSFlexGrid10", 4, 9, QRect(60, 1250, 6360, 1000));
    MSFlexGrid10->setFixedRows(0);
    for (Grid *g : {MSFlexGrid9, MSFlexGrid10}) {
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    MSFlexGrid12 = rejilla(manual, "MSFlexGrid12", 2, 6, QRect(60, 2400, 6360, 3600));
    MSFlexGrid12->setFixedRows(1);
    MSFlexGrid12->hide();

    Command2 =
        boton(automatico, "Command2", "&Generar  automáticamente", QRect(1800, 2400, 2800, 420));
    Command46 =
        boton(automatico, "Command46", "G&enerar catorce Triples", QRect(1800, 3000, 2800, 420));
    Command22 = boton(automatico, "Command22", "Ay&uda", QRect(1800, 3600, 2800, 420));
    connect(Command22, &QPushButton::clicked, this, [this] { showHelp(this, AyudaAutomatico); });
    crearPaginaRapida(rapida);

    for (Grid *g : {MSFlexGrid9, MSFlexGrid10})
        connect(g, &Grid::mousePressed, MSFlexGrid12, &QWidget::hide);
}

void PestanasBase::crearPaginaRapida(QWidget *pagina)
{
    for (int i = 0; i < 3; ++i) {
        const Rapida &r = Rapidas[i];
        const int y = 240 + 2100 * i;
        auto *titulo = new QLabel(QString::fromUtf8(r.titulo), pagina);
        QFont negrita = titulo->font();
        negrita.setBold(true);
        titulo->setFont(negrita);
        titulo->setGeometry(rectTwips(240, y, 6000, 300));
        auto *texto = new QLabel(QString::fromUtf8(r.texto), pagina);
        texto->setWordWrap(true);
        texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        texto->setGeometry(rectTwips(240, y + 320, 6000, 900));
        Command3[i] = boton(pagina, "", r.boton, QRect(240, y + 1280, 2800, 420));
        Command3[i]->setObjectName(QStringLiteral("Command3_%1").arg(i));
        Command24[i] = boton(pagina, "", "Ay&uda", QRect(3240, y + 1280, 1200, 420));
        Command24[i]->setObjectName(QStringLiteral("Command24_%1").arg(i));
        connect(Command3[i], &QPushButton::clicked, this, [this, i] { emit rapidaPulsada(i); });
        connect(Command24[i], &QPushButton::clicked, this,
                [this, ayuda = r.ayuda] { showHelp(this, ayuda); });
    }
}

void PestanasBase::Info(const QString &local, const QString &visitante)
{
    // The panel's standings and comparison come with the two-team information.
    Q_UNUSED(local);
    Q_UNUSED(visitante);
}

bool PestanasBase::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && objeto != MSFlexGrid12)
        MSFlexGrid12->hide();
    return QTabWidget::eventFilter(objeto, event);
}

void PestanasBase::mousePressEvent(QMouseEvent *event)
{
    MSFlexGrid12->hide();
    QTabWidget::mousePressEvent(event);
}

void PestanasBase::disponer()
{
    Grid &g9 = *MSFlexGrid9;
    g9.setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    const char *const cabecera[] = {"Nº", "Equipo", "Pt.", "J", "G", "E",   "P", "GF", "GC",
                                    "DG", "Pt.",    "G",   "E", "P", "Pt.", "G", "E",  "P"};
    // A heading wider than its 282 twips in the system's face ("GF", "GC", "DG") widens its
    // column; the team column gives up the width.
    int otras = 0;
    for (int c = 0; c < 18; ++c) {
        if (c == 1)
            continue;
        const int ancho =
            std::max(282, pixelsToTwips(anchoTexto(g9, QString::fromUtf8(cabecera[c]))));
        g9.setColWidth(c, ancho);
        otras += ancho;
    }
    g9.setColWidth(1, anchoTwips(&g9) - otras - 90);
    for (int c = 0; c < 18; ++c)
        g9.setCellBackColor(0, c, QColor(QRgb(0xFFC0C0)));
    const std::tuple<int, int, const char *> grupos[] = {
        {0, 1, "Clasificación"}, {2, 9, "Total"}, {10, 13, "Casa"}, {14, 17, "Fuera"}};
    for (const auto &[desde, hasta, caption] : grupos) {
        for (int c = desde; c <= hasta; ++c)
            g9.setText(0, c, QString::fromUtf8(caption));
        g9.setSpan(0, desde, 1, hasta - desde + 1);
        g9.setCellAlignment(0, desde, Qt::AlignCenter);
    }
    for (int c = 0; c < 18; ++c)
        g9.setText(1, c, QString::fromUtf8(cabecera[c]));

    Grid &g10 = *MSFlexGrid10;
    g10.setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    const int w10 = anchoTwips(&g10);
    const int cuarto = w10 - 1156;
    const int anchos10[] = {264, qRound(cuarto / 4.0) - 8, qRound(cuarto / 4.0) - 7, 220,
                            220, qRound(cuarto / 4.0) - 8, qRound(cuarto / 4.0) - 7, 220,
                            220};
    for (int c = 0; c < 9; ++c)
        g10.setColWidth(c, anchos10[c]);
    for (int fila = 0; fila < 4; ++fila) {
        for (int c = 5; c <= 8; ++c)
            g10.setCellBackColor(fila, c, QColor(QRgb(0xC0C0C0)));
        g10.setCellBackColor(fila, 0, QColor(QRgb(0xFFFFC0)));
    }

    Grid &g12 = *MSFlexGrid12;
    const int barra = pixelsToTwips(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const int mitad = qRound((anchoTwips(&g12) - 1670 - barra) / 2.0);
    const int anchos12[] = {850, mitad, mitad, 400, 400, 0};
    for (int c = 0; c < 6; ++c)
        g12.setColWidth(c, anchos12[c]);
    const char *const cabecera12[] = {"Fecha", "Local", "Visitante", "Gol.", "Gol."};
    for (int c = 0; c < 5; ++c)
        g12.setText(0, c, QString::fromLatin1(cabecera12[c]));
}
