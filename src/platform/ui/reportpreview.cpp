/*
 * Shows a report as a scrolling column of sheets under a bar for moving between pages, zooming and
 * printing. The vertical scroll bar's value is the one record of where the reader is: the current
 * page is worked out from it, and going to a page only sets it. Scrolling then reports a changed
 * page back to the pane, which updates the page box and the buttons. Printing paints the same
 * document again through the report output, on the printer that a replaceable step supplies.
 */
#include "platform/ui/reportpreview.h"

#include "platform/ui/errorboundary.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/reportdocument.h"
#include "platform/ui/reportoutput.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kGap = 12;

// Holds the installed step for the whole program. It starts empty, and an empty step means the
// program's own printer.
ReportPrinterStep &printerStep()
{
    static ReportPrinterStep step;
    return step;
}

// The program's printer step: the chosen printer, or an error when none is installed.
QPrinter *programPrinter()
{
    applyPrinterSetting();
    checkPrinters();
    return &currentPrinter();
}

} // namespace

// Passing an empty function brings the program's own step back.
void setReportPrinterStep(ReportPrinterStep step)
{
    printerStep() = std::move(step);
}

QPrinter *runReportPrinterStep()
{
    return printerStep() ? printerStep()() : programPrinter();
}

// ---- page view ---------------------------------------------------------------

ReportPageView::ReportPageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(40);
}

// Also serves a document rebuilt in place, as its page count is read anew. The page is emitted
// explicitly because a bar already at 0 does not scroll and so would report nothing.
void ReportPageView::setDocument(const ReportDocument *document)
{
    m_document = document;
    m_lastPage = 0;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit currentPageChanged(currentPage());
}

void ReportPageView::setZoom(double zoom)
{
    // The page is read before the zoom changes, because the same scroll value means another page
    // at another stride. With a stride of 1000, value 3000 is page 4; at a stride of 1988 it would
    // be page 2.
    const int page = currentPage();
    m_zoom = zoom;
    updateScrollBars();
    if (page > 0)
        showPage(page);
    viewport()->update();
}

double ReportPageView::scale() const
{
    if (m_zoom > 0) {
        const QScreen *s = screen();
        const double dpi = s ? s->logicalDotsPerInch() : 96.0;
        // A twip is 1/1440 inch: zoom 1.5 on a screen of 96 dots an inch gives 1.5 * 96 / 1440 =
        // 0.1 pixels per twip.
        return m_zoom * dpi / 1440.0;
    }
    // Fitting leaves a gap on both sides. The floor of 50 pixels keeps the scale positive while
    // the view is still tiny or has no width.
    const int width = std::max(viewport()->width() - 2 * kGap, 50);
    return double(width) / ReportDocument::kA4Width;
}

// Distance in whole pixels from the top of one sheet to the top of the next. Scrolling, page
// lookup and painting all use it, so they agree on where each sheet lies.
int ReportPageView::pageStride() const
{
    return int(std::ceil(ReportDocument::kA4Height * scale())) + kGap;
}

int ReportPageView::currentPage() const
{
    if (!m_document || m_document->pageCount() == 0)
        return 0;
    // The next page counts as current once its start is within a third of a stride. With a stride
    // of 900, value 599 gives 899 / 900 + 1 = page 1, and value 600 gives page 2.
    const int page = (verticalScrollBar()->value() + pageStride() / 3) / pageStride() + 1;
    return std::clamp(page, 1, m_document->pageCount());
}

void ReportPageView::showPage(int page)
{
    if (!m_document || m_document->pageCount() == 0)
        return;
    // Clamping lets callers pass the current page plus or minus one without checking the ends.
    page = std::clamp(page, 1, m_document->pageCount());
    verticalScrollBar()->setValue((page - 1) * pageStride());
}

void ReportPageView::updateScrollBars()
{
    const int pages = m_document ? m_document->pageCount() : 0;
    const double s = scale();
    // One gap above each sheet and one below the last: 3 pages at a stride of 1000 take 3012
    // pixels, so a view 800 high scrolls from 0 to 2212. The sum is 64-bit because many pages at a
    // high zoom can exceed an int.
    const qint64 height = qint64(pages) * pageStride() + kGap;
    const int width = int(std::ceil(ReportDocument::kA4Width * s)) + 2 * kGap;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(
        0, int(std::clamp<qint64>(height - viewport()->height(), 0, INT_MAX)));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // At zoom 0 the scale follows the view's width, so a resize changes the stride as well as the
    // visible part.
    updateScrollBars();
}

void ReportPageView::scrollContentsBy(int dx, int dy)
{
    QAbstractScrollArea::scrollContentsBy(dx, dy);
    // Sheets are placed from the scroll values at paint time, so a scroll needs a repaint.
    viewport()->update();
    const int page = currentPage();
    if (page != m_lastPage) {
        m_lastPage = page;
        emit currentPageChanged(page);
    }
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    if (!m_document || m_document->pageCount() == 0)
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double s = scale();
    const int stride = pageStride();
    const int pageWidth = int(std::ceil(ReportDocument::kA4Width * s));
    const int pageHeight = stride - kGap;
    const int top = verticalScrollBar()->value();
    // A sheet narrower than the view is centred: 600 pixels in 1000 start at 200. A wider one
    // starts at the gap and moves with the horizontal bar.
    const int left =
        std::max(kGap, (viewport()->width() - pageWidth) / 2) - horizontalScrollBar()->value();
    // Skips the sheets wholly above the view. At a stride of 1000 and a scroll value of 2500, 2488
    // / 1000 = 2, so painting starts with the third sheet, whose top is at -488.
    const int first = std::max(0, (top - kGap) / stride);
    for (int i = first; i < m_document->pageCount(); ++i) {
        const qint64 y = qint64(i) * stride + kGap - top;
        if (y > viewport()->height())
            break;
        const QRect sheet(left, int(y), pageWidth, pageHeight);
        painter.fillRect(sheet.translated(3, 3), palette().color(QPalette::Shadow));
        painter.fillRect(sheet, Qt::white);
        // The clip, shift and scale belong to one sheet; without the restore, the next sheet's
        // pixel rectangles would be drawn in this one's twips.
        painter.save();
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft());
        painter.scale(s, s);
        m_document->paintPage(painter, i + 1);
        painter.restore();
    }
}

// ---- pane --------------------------------------------------------------------

ReportPreview::ReportPreview(QWidget *parent)
    : QWidget(parent), m_busy(&m_ownBusy), m_view(new ReportPageView(this)),
      m_first(new QToolButton(this)), m_previous(new QToolButton(this)), m_page(new QSpinBox(this)),
      m_pages(new QLabel(this)), m_next(new QToolButton(this)), m_last(new QToolButton(this)),
      m_zoom(new QComboBox(this)), m_print(new QPushButton(QStringLiteral("Imprimir"), this))
{
    setControlName(this, Controls::preview);
    setControlName(m_view, Controls::view);
    m_first->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    m_first->setToolTip(QStringLiteral("Primera página"));
    m_previous->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    m_previous->setToolTip(QStringLiteral("Página anterior"));
    m_next->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    m_next->setToolTip(QStringLiteral("Página siguiente"));
    m_last->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    m_last->setToolTip(QStringLiteral("Última página"));
    setControlName(m_page, Controls::page);
    // Typing 12 then goes straight to page 12 instead of visiting page 1 at the first digit.
    m_page->setKeyboardTracking(false);
    setControlName(m_zoom, Controls::zoom);
    // Each entry carries its zoom factor as data, and 0 stands for fitting the width. This first
    // entry is selected by default and matches the view's initial zoom.
    m_zoom->addItem(QStringLiteral("Ancho de página"), 0.0);
    for (int percent : {50, 75, 100, 150, 200})
        m_zoom->addItem(QStringLiteral("%1 %").arg(percent), percent / 100.0);
    setControlName(m_print, Controls::print);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(m_first);
    bar->addWidget(m_previous);
    bar->addWidget(new QLabel(QStringLiteral("Página"), this));
    bar->addWidget(m_page);
    bar->addWidget(m_pages);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addSpacing(12);
    bar->addWidget(m_zoom);
    bar->addStretch(1);
    bar->addWidget(m_print);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { m_view->showPage(1); });
    connect(m_previous, &QToolButton::clicked, this,
            [this] { m_view->showPage(m_view->currentPage() - 1); });
    connect(m_next, &QToolButton::clicked, this,
            [this] { m_view->showPage(m_view->currentPage() + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { m_view->showPage(pageCount()); });
    connect(m_page, &QSpinBox::valueChanged, this, [this](int page) {
        if (page != m_view->currentPage())
            m_view->showPage(page);
    });
    connect(m_view, &ReportPageView::currentPageChanged, this, &ReportPreview::updatePage);
    connect(m_zoom, &QComboBox::currentIndexChanged, this, &ReportPreview::zoomChosen);
    connect(m_print, &QPushButton::clicked, this, &ReportPreview::print);
    refresh();
}

// The pane and its view keep the bare pointer and read it at every paint, so the document must
// outlive its display or be replaced here first.
void ReportPreview::setDocument(const ReportDocument *document)
{
    m_document = document;
    refresh();
}

int ReportPreview::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

void ReportPreview::refresh()
{
    const int pages = pageCount();
    // The range is set before the view gets the document, because the view's signal puts the page
    // into this box and a value outside the range would be cut. Without pages the box holds only
    // 0.
    m_page->setRange(pages ? 1 : 0, pages);
    m_pages->setText(QStringLiteral("de %1").arg(pages));
    m_view->setDocument(m_document);
    updatePage(m_view->currentPage());
}

void ReportPreview::updatePage(int page)
{
    // Keeps a page change that came from scrolling from returning through the box as a request to
    // scroll.
    const QSignalBlocker blocker(m_page);
    m_page->setValue(page);
    m_first->setEnabled(page > 1);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < pageCount());
    m_last->setEnabled(page < pageCount());
    m_print->setEnabled(pageCount() > 0);
}

void ReportPreview::zoomChosen(int index)
{
    m_view->setZoom(m_zoom->itemData(index).toDouble());
}

void ReportPreview::print()
{
    // Checked here too because print() is public and can be called without the button.
    if (m_busy->isBusy() || !m_document || pageCount() == 0)
        return;
    runGuarded(
        this,
        [this] {
            // Taken before the question about the pages, so the busy state covers that dialog as
            // well as the printing.
            BusyGuard busy(*m_busy);
            const int pages = pageCount();
            if (!confirmPages(this, pages))
                return;
            // A stop unwinds printReport, which aborts the printer: no page after it is sent. The
            // printer step asks the print system, inside the progress too.
            printWithProgress(this, pages, [&](PrintStop &stop) {
                QPrinter *printer = runReportPrinterStep();
                if (!printer)
                    return;
                printReport(*m_document, *printer, stop);
            });
        },
        Messages::ErrorIcon::None);
}
