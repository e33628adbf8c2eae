/*
 * Compares a report laid out through ReportDocument with the same slip layout painted by hand.
 * build fills the model and is timed alone, with its memory a page; paintDirect repeats the
 * geometry with plain QPainter calls. The model painting and PDF benchmarks read one document kept
 * by shared, so its construction stays out of their timed loops. A change of layout has to go into
 * both slipTable and paintDirect, or the two painting times stop being comparable.
 */
#include "medidas.h"
#include "platform/ui/reportdocument.h"
#include "platform/ui/reportoutput.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

// Documents shaped like the preview of all played columns: 20 slip tables of
// 8 x 16 cells a page, five to a band, four bands to a page.

namespace {

constexpr int kPages = 1000;
// Twips from one slip to the next: a table of 8 x 260 = 2080 and a gap of 80.
constexpr int kStep = 2160;
constexpr double kImageScale = 150.0 / 1440.0; // 150 dpi

const char kSigns[] = "1X2";

// Depends on its arguments alone, so the model and the hand-painted page show the same signs: slip
// 1, column 1, match 1 gives 11 % 3 = 2, the sign '2'.
char sign(int slip, int column, int match)
{
    return kSigns[(slip * 7 + column * 3 + match) % 3];
}

void slipTable(ReportDocument &doc, int slip)
{
    doc.startTable();
    doc.setTablePenWidth(50);
    // Colours are 0xBBGGRR: 0xFFC0C0 is the RGB (192, 192, 255) of the title row in paintDirect.
    doc.addTable(QStringLiteral("^280|^280|^280|^280|^280|^280|^280|^280"), QStringLiteral(" "), {},
                 0xFFC0C0u);
    doc.setTableBorder(TableBorder::Grid);
    doc.setTableCell(TableProperty::RowHeight, 0, 1, 0, 8, 270);
    doc.setTableCell(TableProperty::Rows, 0, 0, 15);
    // The title covers columns 1 to 7 and leaves the eighth header cell on its own, so paintDirect
    // centres it over 7 x 260.
    doc.setTableCell(TableProperty::ColSpan, 0, 1, 7);
    doc.setTableCell(TableProperty::Align, 0, 1, 7);
    doc.setTableCell(TableProperty::Text, 0, 1, QStringLiteral("Quin. nº %1").arg(slip));
    doc.setTableCell(TableProperty::BackColor, 1, 1, 4, 8, 0xACDAFFu);
    doc.setTableCell(TableProperty::BackColor, 5, 1, 8, 8, 0xD5FFFFu);
    doc.setTableCell(TableProperty::BackColor, 9, 1, 11, 8, 0xACDAFFu);
    doc.setTableCell(TableProperty::BackColor, 12, 1, 14, 8, 0xD5FFFFu);
    doc.setTableCell(TableProperty::BackColor, 15, 1, 15, 8, 0xACDAFFu);
    doc.setTableCell(TableProperty::ColWidth, 1, 1, 15, 8, 260);
    doc.setTableCell(TableProperty::FontName, 1, 1, 15, 8, QStringLiteral("Arial Narrow"));
    for (int c = 1; c <= 8; ++c)
        for (int m = 1; m <= 14; ++m)
            doc.setTableCell(TableProperty::Text, m, c, QString(QChar(sign(slip, c, m))));
    doc.setTableCell(TableProperty::Text, 15, 1, QStringLiteral("2"));
    doc.setTableCell(TableProperty::Text, 15, 2, QStringLiteral("M"));
    doc.endTable();
}

// The angle is in tenths of a degree: 900 reads upwards, like rotate(-90) in paintDirect. Only the
// angle is put back here; build has to set the font size and position again after each call.
void productLine(ReportDocument &doc)
{
    doc.setTextAngle(900);
    doc.setCurrentX(500);
    doc.setCurrentY(15300);
    doc.setFontSize(8);
    doc.text(QStringLiteral("Corvanta (www.corvanta.es)"));
    doc.setTextAngle(0);
}

void build(ReportDocument &doc, int pages)
{
    doc.startDoc();
    doc.setPaperSize(9);
    doc.setMarginLeft(600);
    doc.setMarginRight(600);
    doc.setMarginTop(1000);
    doc.setMarginBottom(1200);
    doc.setHeaderDistance(500);
    doc.setFooterDistance(800);
    doc.setHeaderFont(QStringLiteral("Arial"), 9);
    doc.setFontName(QStringLiteral("Arial"));
    doc.setFooter(QStringLiteral("||Página %d"));
    doc.setHeader(QStringLiteral("||JORNADA 12 de 02/11/25"));
    productLine(doc);
    doc.setFontBold(true);
    doc.setTextColor(0x800000u);
    doc.setFontSize(16);
    doc.setCurrentX(600);
    doc.setCurrentY(1000);
    doc.paragraph(QStringLiteral("Corvanta - Quinielas"));
    doc.setFontSize(12);
    doc.setFontUnderline(true);
    doc.paragraph(QStringLiteral("Jornada nº: 12, Fecha: 02/11/25, Nombre: Prueba"));
    doc.setFontUnderline(false);
    doc.setFontBold(false);
    doc.setFontSize(8);
    doc.setTextColor(kReportButtonText);

    int q = 0;
    int b = 1;
    double bandTop = 0;
    // The page turn is checked before a slip is laid, so no empty page is left at the end: slip 20
    // has q = 5 and b = 4, and slip 21 brings both back to 1 on a new page.
    for (int slip = 1; slip <= pages * 20; ++slip) {
        if (++q > 5) {
            q = 1;
            if (++b > 4) {
                b = 1;
                doc.newPage();
                productLine(doc);
                doc.setFontSize(8);
                // With the 180 added below, the first band starts at 1680, as y0 does in
                // paintDirect.
                doc.setCurrentY(1500);
            }
        }
        // Taken once a band, so its five tables start level wherever the table before left the
        // current position.
        if (q == 1)
            bandTop = doc.currentY() + 180;
        doc.setCurrentY(bandTop);
        doc.setMarginLeft(600 + (q - 1) * kStep);
        slipTable(doc, slip);
    }
    doc.endDoc();
}

// Built on the first call and kept until exit, so repeated runs don't lay out the 1000 pages
// again. Callers must take it before their loop, or the build would count in their time.
std::unique_ptr<ReportDocument> &shared()
{
    static std::unique_ptr<ReportDocument> doc;
    if (!doc) {
        doc = std::make_unique<ReportDocument>();
        build(*doc, kPages);
    }
    return doc;
}

// The size in twips is given as pixels because the painter is scaled to one unit a twip: 9 points
// are 180. Hinting is off so that glyph widths are not fitted to a pixel grid.
QFont twipsFont(const QString &name, int sizeTwips, bool bold = false, bool underline = false)
{
    QFont f;
    f.setFamily(ReportDocument::resolveFamily(name));
    f.setPixelSize(sizeTwips);
    f.setBold(bold);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The same page painted by hand, as a window would without the model.
void paintDirect(QPainter &p, int page)
{
    const QFont margins = twipsFont("Arial", 180);
    const QFont header = twipsFont("Arial", 160);
    const QFont body = twipsFont("Arial Narrow", 160);
    const QFontMetricsF m(margins);
    const QFontMetricsF hm(header);
    const QFontMetricsF bm(body);
    const QColor text = QGuiApplication::palette().color(QPalette::ButtonText);
    p.save();
    p.setFont(margins);
    p.setPen(Qt::black);
    const QString top = QStringLiteral("JORNADA 12 de 02/11/25");
    // drawText takes the baseline, so adding the ascent puts the top of the text at 500;
    // subtracting its width ends it at 11306.
    p.drawText(QPointF(11306 - m.horizontalAdvance(top), 500 + m.ascent()), top);
    const QString foot = QStringLiteral("Página %1").arg(page);
    p.drawText(QPointF(11306 - m.horizontalAdvance(foot), 16038 + m.ascent()), foot);
    p.save();
    p.setFont(header);
    p.setPen(text);
    p.translate(500, 15300);
    p.rotate(-90);
    p.drawText(QPointF(0, QFontMetricsF(header).ascent()),
               QStringLiteral("Corvanta (www.corvanta.es)"));
    p.restore();

    // Rounded to whole twips so that fills, text and lines of a row share the same coordinates.
    const int rowHeight = int(std::lround(QFontMetricsF(twipsFont("Arial", 160)).height()));
    const QColor bands[2] = {QColor(255, 218, 172), QColor(255, 255, 213)};
    QPen thin(Qt::black, 10);
    thin.setCapStyle(Qt::SquareCap);
    QPen frame(Qt::black, 50);
    frame.setCapStyle(Qt::SquareCap);
    frame.setJoinStyle(Qt::MiterJoin);
    for (int band = 0; band < 4; ++band) {
        const int y0 = 1680 + band * (180 + 270 + 15 * rowHeight);
        for (int q = 0; q < 5; ++q) {
            // The numbering of build: on page 2, the first table of the second band is 20 + 5 + 0
            // + 1 = 26.
            const int slip = (page - 1) * 20 + band * 5 + q + 1;
            const int x0 = 600 + q * kStep;
            p.fillRect(QRectF(x0, y0, 2080, 270), QColor(192, 192, 255));
            p.setFont(header);
            p.setPen(text);
            const QString title = QStringLiteral("Quin. nº %1").arg(slip);
            p.drawText(QPointF(x0 + (7 * 260 - hm.horizontalAdvance(title)) / 2,
                               y0 + (270 - hm.height()) / 2 + hm.ascent()),
                       title);
            p.setFont(body);
            for (int m = 1; m <= 15; ++m) {
                const int y = y0 + 270 + (m - 1) * rowHeight;
                // Groups of 4, 4, 3, 3 and 1 matches in alternating colours, the row ranges
                // slipTable sets.
                const int group = m <= 4 ? 0 : m <= 8 ? 1 : m <= 11 ? 0 : m <= 14 ? 1 : 0;
                p.fillRect(QRectF(x0, y, 2080, rowHeight), bands[group]);
                for (int c = 1; c <= 8; ++c) {
                    const QString s = m < 15   ? QString(QChar(sign(slip, c, m)))
                                      : c == 1 ? QStringLiteral("2")
                                      : c == 2 ? QStringLiteral("M")
                                               : QString();
                    if (!s.isEmpty())
                        p.drawText(QPointF(x0 + (c - 1) * 260 + (260 - bm.horizontalAdvance(s)) / 2,
                                           y + (rowHeight - bm.height()) / 2 + bm.ascent()),
                                   s);
                }
            }
            const int y1 = y0 + 270 + 15 * rowHeight;
            p.setPen(thin);
            for (int m = 0; m < 15; ++m)
                p.drawLine(
                    QLineF(x0, y0 + 270 + m * rowHeight, x0 + 2080, y0 + 270 + m * rowHeight));
            // Only the line before the eighth column runs up through the title row; the others
            // would cut the title.
            for (int c = 1; c < 8; ++c)
                p.drawLine(QLineF(x0 + c * 260, c == 7 ? y0 : y0 + 270, x0 + c * 260, y1));
            // The thick frame goes last, over the fills and the ends of the thin lines.
            p.setPen(frame);
            p.drawRect(QRectF(x0, y0, 2080, y1 - y0));
        }
    }
    p.restore();
}

// The pixels come uninitialised: whoever paints has to fill the image first, as both benchmarks do
// for each page.
QImage pageImage()
{
    QImage image(int(ReportDocument::kA4Width * kImageScale),
                 int(ReportDocument::kA4Height * kImageScale), QImage::Format_RGB32);
    return image;
}

} // namespace

static void BM_InformeConstruir(benchmark::State &state)
{
    const int pages = int(state.range(0));
    std::size_t model = 0;
    std::size_t heap = 0;
    for (auto _ : state) {
        // The heap in use is read again while the document is still alive, so the difference is
        // what it holds. It is then freed with the clock stopped, leaving only construction in the
        // time.
        const std::size_t before = mallinfo2().uordblks;
        auto doc = std::make_unique<ReportDocument>();
        build(*doc, pages);
        heap = mallinfo2().uordblks - before;
        model = doc->memoryUsed();
        benchmark::DoNotOptimize(doc->pageCount());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * pages);
    state.counters["modelo_bytes_pagina"] = double(model) / pages;
    state.counters["heap_bytes_pagina"] = double(heap) / pages;
}
BENCHMARK(BM_InformeConstruir)->Arg(kPages)->Unit(benchmark::kMillisecond);

static void BM_InformePintarModelo(benchmark::State &state)
{
    const ReportDocument &doc = *shared();
    QImage image = pageImage();
    int page = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(kImageScale, kImageScale);
        doc.paintPage(painter, page++ % kPages + 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InformePintarModelo)->Unit(benchmark::kMicrosecond);

static void BM_InformePintarDirecto(benchmark::State &state)
{
    QImage image = pageImage();
    int page = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(kImageScale, kImageScale);
        paintDirect(painter, page++ % kPages + 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InformePintarDirecto)->Unit(benchmark::kMicrosecond);

static void BM_InformePdf(benchmark::State &state)
{
    const ReportDocument &doc = *shared();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("informe.pdf"));
    qint64 size = 0;
    for (auto _ : state) {
        writeReportPdf(doc, path);
        size = QFile(path).size();
    }
    state.SetItemsProcessed(state.iterations() * kPages);
    state.counters["pdf_bytes_pagina"] = double(size) / kPages;
}
// A single iteration already writes all 1000 pages.
BENCHMARK(BM_InformePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// Fonts and the palette need a Qt GUI application object, which a plain BENCHMARK_MAIN would not
// create.
int main(int argc, char **argv)
{
    return ejecutarConPintura(argc, argv);
}
