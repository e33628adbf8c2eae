/*
 * Prints a copy of the help page shown, cut into sheets, inside a guarded call with a progress
 * window. The copy is laid out in screen units and the painter scales them to the printer's
 * resolution, so page count, slices and clip all share one unit.
 */
#include "platform/ui/helpprint.h"

#include "platform/ui/errorboundary.h"
#include "platform/ui/messages.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/reportpreview.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>
#include <memory>

void printHelpPage(QWidget *owner, const QTextDocument &page, QTextEdit *shownIn)
{
    runGuarded(
        owner,
        [&] {
            printWithProgress(owner, 0, [&](PrintStop &stop) {
                QPrinter *printer = runReportPrinterStep();
                if (!printer)
                    return;
                // A copy laid out at the paper's width, in the screen's measures, so pictures and
                // letters keep the proportions the player reads them in.
                const std::unique_ptr<QTextDocument> copy(page.clone(shownIn));
                const QRectF paper = printer->pageLayout().paintRectPixels(printer->resolution());
                // At 1200 dpi against a 96 dpi screen the scale is 12.5, so a paper 9600 printer
                // pixels wide is laid out as 768.
                const qreal scale = printer->resolution() / qreal(shownIn->logicalDpiY());
                const QSizeF sheet(paper.width() / scale, paper.height() / scale);
                copy->setPageSize(sheet);
                const int pages = std::max(1, copy->pageCount());
                stop.setPages(pages);
                PrinterJob job(*printer, stop);
                QPainter &painter = job.painter();
                painter.scale(scale, scale);
                for (int i = 0; i < pages; ++i) {
                    if (i > 0)
                        job.newPage();
                    painter.save();
                    // Sheet i starts i heights down the copy; shifted up by as much, it lands at
                    // the paper's top, and the clip rectangle keeps the neighbouring sheets' lines
                    // off it.
                    painter.translate(0, -i * sheet.height());
                    copy->drawContents(&painter, QRectF(QPointF(0, i * sheet.height()), sheet));
                    painter.restore();
                    stop.page();
                }
                job.finish();
            });
        },
        Messages::ErrorIcon::None);
}
