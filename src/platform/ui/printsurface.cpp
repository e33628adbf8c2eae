/*
 * Drawing calls become PrintOps collected in one pending page, and each page goes to the device
 * once it is finished. Three counters carry this: m_page is the page being drawn, m_pendingNumber
 * the page that holds drawings, and m_sentPages how many the device has. add() opens a page at its
 * first drawing, newPage() and endDoc() send it, and send() cancels the job when the device fails.
 * PdfSurface is such a device: its job opens with the first page and paints each one through
 * paintPrintPage().
 */
#include "platform/ui/printsurface.h"

#include "platform/error.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <utility>

namespace {

constexpr double kTwipsPerPoint = 20.0;
constexpr double kTwipsPerInch = 1440.0;

[[noreturn]] void invalidValue()
{
    throw Error(QStringLiteral("El valor de la propiedad no es válido."));
}

struct PaperCode
{
    int code;
    QPageSize::PageSizeId id;
};
constexpr PaperCode kPapers[] = {
    {1, QPageSize::Letter}, {5, QPageSize::Legal}, {8, QPageSize::A3},
    {9, QPageSize::A4},     {11, QPageSize::A5},
};

QPageLayout::Orientation qtOrientation(int code)
{
    return code == PrintSurface::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

QFont PrintFont::qfont() const
{
    QFont f(name);
    // 10 points become 200 pixels. The floor of 1 matters for tiny sizes, since Qt refuses a pixel
    // size of 0 and 0.02 points would round to that.
    f.setPixelSize(std::max(1, int(std::lround(size * kTwipsPerPoint))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::ForceOutline);
    return f;
}

QPageSize pageSizeFromCode(int code)
{
    for (const PaperCode &p : kPapers) {
        if (p.code == code)
            return QPageSize(p.id);
    }
    invalidValue();
}

int codeFromPageSize(const QPageSize &size)
{
    for (const PaperCode &p : kPapers) {
        if (p.id == size.id())
            return p.code;
    }
    return 256; // a size of the user's own
}

QSizeF naturalSizeTwips(const QImage &image)
{
    // An image without a resolution counts as 96 dpi, so 96 pixels measure one inch, or 1440
    // twips. The two axes may differ, so each is worked out by itself.
    const auto inches = [](int pixels, int dotsPerMeter) {
        const double dpi = dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0;
        return pixels / dpi;
    };
    return QSizeF(inches(image.width(), image.dotsPerMeterX()) * kTwipsPerInch,
                  inches(image.height(), image.dotsPerMeterY()) * kTwipsPerInch);
}

void PrintSurface::print(const QString &text, End end)
{
    const double height = textHeight();
    // The check on m_y keeps a line taller than the page from breaking again at the top, where a
    // new page would not help. newPage() puts x back to 0, so the column is saved and restored.
    if (m_autoPageBreak && m_y > 0 && m_y + height > printableHeight()) {
        const double x = m_x;
        newPage();
        m_x = x;
    }
    if (!text.isEmpty()) {
        PrintOp op;
        op.kind = PrintOp::Kind::Text;
        op.from = QPointF(m_x, m_y);
        op.text = text;
        op.font = m_font;
        add(std::move(op));
    }
    if (end == End::LineEnd) {
        m_x = 0;
        m_y += height;
    } else {
        m_x += textWidth(text);
    }
}

qint64 PrintSurface::pagesForLines(qint64 lines) const
{
    // The same steps as print(), so the count matches the pages drawn to the line.
    const double height = textHeight();
    const double bottom = printableHeight();
    double y = m_y;
    qint64 pages = 1;
    // With a printable height of 1000 and lines of 300 from y = 0, three lines end at 900 and the
    // fourth would end at 1200, so a second page is counted. Zero or fewer lines give 1.
    for (qint64 k = 0; k < lines; ++k) {
        if (y > 0 && y + height > bottom) {
            ++pages;
            y = 0;
        }
        y += height;
    }
    return pages;
}

double PrintSurface::textWidth(const QString &text) const
{
    return QFontMetricsF(m_font.qfont()).horizontalAdvance(text);
}

double PrintSurface::textHeight() const
{
    return QFontMetricsF(m_font.qfont()).height();
}

void PrintSurface::line(double x1, double y1, double x2, double y2)
{
    PrintOp op;
    op.kind = PrintOp::Kind::Line;
    op.from = QPointF(x1, y1);
    op.to = QPointF(x2, y2);
    op.drawStyle = m_drawStyle;
    add(std::move(op));
    m_x = x2;
    m_y = y2;
}

void PrintSurface::box(double x1, double y1, double x2, double y2, bool filled)
{
    PrintOp op;
    op.kind = filled ? PrintOp::Kind::FilledBox : PrintOp::Kind::Box;
    op.from = QPointF(x1, y1);
    op.to = QPointF(x2, y2);
    op.drawStyle = m_drawStyle;
    add(std::move(op));
    m_x = x2;
    m_y = y2;
}

// Unlike line() and box(), this leaves the position where it was.
void PrintSurface::picture(const QImage &image, double x, double y)
{
    PrintOp op;
    op.kind = PrintOp::Kind::Picture;
    op.from = QPointF(x, y);
    const QSizeF size = naturalSizeTwips(image);
    op.to = QPointF(x + size.width(), y + size.height());
    op.picture = image;
    add(std::move(op));
}

int PrintSurface::paperSize() const
{
    return devicePaperSize();
}

void PrintSurface::setPaperSize(int code)
{
    // Called only to throw on an unknown code before the device setting changes.
    pageSizeFromCode(code);
    setDevicePaperSize(code);
}

int PrintSurface::orientation() const
{
    return deviceOrientation();
}

void PrintSurface::setOrientation(int code)
{
    if (code != Portrait && code != Landscape)
        invalidValue();
    setDeviceOrientation(code);
}

void PrintSurface::newPage()
{
    // A page without drawings is not sent here, only counted; add() sends it blank if something is
    // drawn on a later page.
    if (m_pendingNumber == m_page)
        sendPending();
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void PrintSurface::add(PrintOp op)
{
    // A page takes the paper size and orientation in force at its first drawing. After drawing on
    // page 1, two newPage() calls and a drawing on page 3, m_sentPages is 1, so one blank goes out
    // as page 2.
    if (m_pendingNumber != m_page) {
        if (m_pendingNumber != 0)
            sendPending();
        // Pages asked for and left empty before this one go out blank.
        while (m_sentPages < m_page - 1) {
            PrintPage blank;
            blank.paperSize = paperSize();
            blank.orientation = orientation();
            send(blank);
        }
        m_pending = PrintPage{};
        m_pending.paperSize = paperSize();
        m_pending.orientation = orientation();
        m_pendingNumber = m_page;
    }
    m_pending.ops.append(std::move(op));
}

void PrintSurface::sendPending()
{
    const PrintPage page = std::exchange(m_pending, PrintPage{});
    m_pendingNumber = 0;
    send(page);
}

void PrintSurface::send(const PrintPage &page)
{
    // On failure the surface goes back to page 1 with nothing pending, so a later abort() finds no
    // sent pages and leaves the device alone. A page counts as sent only after sendPage() returns.
    try {
        sendPage(page);
    } catch (...) {
        cancelJob();
        reset();
        throw;
    }
    ++m_sentPages;
}

void PrintSurface::endDoc()
{
    if (m_pendingNumber != 0)
        sendPending();
    if (m_sentPages > 0) {
        try {
            finishJob();
        } catch (...) {
            cancelJob();
            reset();
            throw;
        }
    }
    reset();
}

void PrintSurface::abort()
{
    if (m_sentPages > 0)
        cancelJob();
    reset();
}

void PrintSurface::reset()
{
    // Font, draw style and automatic page break are not touched and carry over to the next
    // document.
    m_pending = PrintPage{};
    m_pendingNumber = 0;
    m_sentPages = 0;
    m_page = 1;
    m_x = 0;
    m_y = 0;
}

void paintPrintPage(QPainter &painter, const PrintPage &page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const PrintOp &op : page.ops) {
        switch (op.kind) {
        case PrintOp::Kind::Text: {
            const QFont font = op.font.qfont();
            painter.setFont(font);
            painter.setPen(Qt::black);
            const QFontMetricsF metrics(font);
            // drawText() takes the baseline, while from is the top of the text cell, so the ascent
            // is added.
            painter.drawText(QPointF(op.from.x(), op.from.y() + metrics.ascent()), op.text);
            break;
        }
        case PrintOp::Kind::Line:
        case PrintOp::Kind::Box:
        case PrintOp::Kind::FilledBox: {
            // One device dot wide, like the classic draw width 1.
            const QTransform &m = painter.deviceTransform();
            // At half a device dot per twip the pen is 2 twips wide. A scale of 0 or less falls
            // back to 1.
            const double dot = m.m11() > 0 ? 1.0 / m.m11() : 1.0;
            QPen pen(Qt::black, dot, op.drawStyle == 1 ? Qt::DashLine : Qt::SolidLine);
            painter.setPen(pen);
            if (op.kind == PrintOp::Kind::Line) {
                painter.setBrush(Qt::NoBrush);
                painter.drawLine(op.from, op.to);
            } else {
                painter.setBrush(op.kind == PrintOp::Kind::FilledBox ? QBrush(Qt::black)
                                                                     : QBrush(Qt::NoBrush));
                painter.drawRect(QRectF(op.from, op.to).normalized());
            }
            break;
        }
        case PrintOp::Kind::Picture:
            painter.drawImage(QRectF(op.from, op.to), op.picture);
            break;
        }
    }
    painter.restore();
}

struct PdfSurface::Job
{
    explicit Job(const QString &path) : file(path) {}
    // Members are destroyed in reverse order: the painter before the writer it paints on, and the
    // writer before its file.
    SaveFile file;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
};

PdfSurface::PdfSurface(QString path) : m_path(std::move(path)) {}

PdfSurface::~PdfSurface()
{
    // Has to happen here, because the base destructor can no longer reach this class's
    // cancelJob().
    cancelJob();
}

QSizeF PdfSurface::printableSize() const
{
    const QPageLayout layout(pageSizeFromCode(m_paperSize), qtOrientation(m_orientation),
                             QMarginsF());
    return layout.fullRect(QPageLayout::Point).size() * kTwipsPerPoint;
}

void PdfSurface::failWrite() const
{
    throw Error(
        withReason(QStringLiteral("No se pudo escribir el archivo %1.").arg(m_path), m_job->file));
}

void PdfSurface::sendPage(const PrintPage &page)
{
    const QPageLayout layout(pageSizeFromCode(page.paperSize), qtOrientation(page.orientation),
                             QMarginsF());
    if (!m_job) {
        m_job = std::make_unique<Job>(m_path);
        if (!m_job->file.open(QIODevice::WriteOnly))
            failWrite();
        m_job->writer = std::make_unique<QPdfWriter>(&m_job->file);
        m_job->writer->setCreator(QStringLiteral("Corvanta"));
        // At 1440 dpi one device unit is one twip, so drawings need no scaling.
        m_job->writer->setResolution(int(kTwipsPerInch));
        m_job->writer->setPageLayout(layout);
        if (!m_job->painter.begin(m_job->writer.get()))
            failWrite();
    } else {
        // The layout must be set before newPage(), because it applies to the next page begun.
        m_job->writer->setPageLayout(layout);
        if (!m_job->writer->newPage())
            failWrite();
    }
    paintPrintPage(m_job->painter, page);
    // A full disk shows here, not only at the end of a long job.
    if (m_job->file.failed())
        failWrite();
}

void PdfSurface::finishJob()
{
    // Order matters: ending the painter finishes the PDF, the writer lets go of the file, and only
    // then is the file committed. If the commit fails, the job stays for failWrite() to read and
    // endDoc() cancels it.
    m_job->painter.end();
    m_job->writer.reset();
    if (!m_job->file.commit())
        failWrite();
    m_job.reset();
}

void PdfSurface::cancelJob() noexcept
{
    if (!m_job)
        return;
    // A job that failed to open has no active painter and perhaps no writer, so both cases must
    // pass.
    if (m_job->painter.isActive())
        m_job->painter.end();
    m_job->writer.reset();
    m_job->file.cancelWriting();
    // QSaveFile removes what it wrote beside the file when it goes uncommitted.
    m_job.reset();
}
