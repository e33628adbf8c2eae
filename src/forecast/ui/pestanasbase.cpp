#include "pestanasbase.h"

#include "platform/ui/grid.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>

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
