/*
 * Paints a report's pages into a PDF file or onto a printer. Both outputs set up a painter in
 * which one unit is a twip, then give it to the same page loop, with a step that starts a new page
 * and a callback run after each page. The PDF is committed, and the print job finished, only when
 * that loop reached its end.
 */
#include "platform/ui/reportoutput.h"

#include "platform/error.h"
#include "platform/savefile.h"
#include "platform/ui/printer.h"
#include "platform/ui/reportdocument.h"

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// Paints the pages one after another; false when stopped.
bool paintPages(QPainter &painter, const ReportDocument &document,
                const std::function<bool()> &nextPage, const ReportProgress &progress)
{
    const int pages = document.pageCount();
    for (int page = 1; page <= pages; ++page) {
        // The loop counts on the painter already being on page 1, so the step runs from page 2 on;
        // running it earlier would put a blank sheet in front.
        if (page > 1 && !nextPage())
            throw Error(QStringLiteral("No se pudo empezar la página %1.").arg(page));
        document.paintPage(painter, page);
        if (progress && progress(page, pages))
            return false;
    }
    return true;
}

} // namespace

void writeReportPdf(const ReportDocument &document, const QString &path,
                    const ReportProgress &progress)
{
    const QString shown = QDir::toNativeSeparators(path);
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("No se puede escribir el archivo %1 (%2)")
                        .arg(shown, file.errorString()));
    bool finished = false;
    {
        // The block ends the writer's life before the file is committed or cancelled, since the
        // writer works on that file.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Corvanta"));
        // 1440 dots an inch with no margins: a twip is a device unit.
        writer.setResolution(1440);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer))
            throw Error(QStringLiteral("No se puede escribir el archivo %1").arg(shown));
        finished = paintPages(
            painter, document, [&] { return writer.newPage(); }, progress);
        painter.end();
    }
    if (!finished) {
        file.cancelWriting();
        return;
    }
    if (!file.commit())
        throw Error(QStringLiteral("No se puede escribir el archivo %1 (%2)")
                        .arg(shown, file.errorString()));
}

void printReport(const ReportDocument &document, QPrinter &printer, PrintStop &stop)
{
    PrinterJob job(printer, stop);
    QPainter &painter = job.painter();
    // The painter's origin is the printable area's corner; pages are drawn
    // from the paper's corner, in twips.
    const double scale = printer.resolution() / 1440.0;
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    // The shift is in device pixels, so it comes before the scaling. With a left margin of 100
    // pixels at 600 dots an inch, a scaled shift would move the page only about 42.
    painter.translate(-paint.left(), -paint.top());
    painter.scale(scale, scale);
    const bool finished = paintPages(
        painter, document,
        [&] {
            job.newPage();
            return true;
        },
        [&stop](int, int) {
            // A stop unwinds out of this call, so the return value has none to report.
            stop.page();
            return false;
        });
    if (finished)
        job.finish();
}
