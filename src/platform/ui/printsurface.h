#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;

// The font of a print surface. Sizes are points; the surface works in twips (points × 20).
struct PrintFont
{
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const PrintFont &) const = default;

    // The Qt font drawn and measured: its pixel size is the size in twips, unhinted, so a
    // painter scaled to twips draws exactly what the metrics measured.
    QFont qfont() const;
};

// One drawing of a page, in twips from the top-left corner of the printable area.
struct PrintOp
{
    enum class Kind
    {
        Text,      // text with its text cell's top-left at `from`
        Line,      // from `from` to `to`
        Box,       // outline between the corners `from` and `to`
        FilledBox, // the same box filled
        Picture    // `picture` at `from`, natural size, bottom-right at `to`
    };
    Kind kind = Kind::Text;
    QPointF from;
    QPointF to;
    QString text;
    PrintFont font;
    int drawStyle = 0; // 0 solid, 1 dashed
    QImage picture;
};

struct PrintPage
{
    int paperSize = 9;   // classic paper code: 9 A4
    int orientation = 1; // 1 portrait, 2 landscape
    QList<PrintOp> ops;
};

using PrintDocument = QList<PrintPage>;

// The classic printer object. Positions are twips, floating point, from the top-left corner of
// the printable area, and address the top-left corner of a text's cell. The font, the draw
// style and the position persist between calls. Each page goes to the device as soon as it is
// done (at newPage() or endDoc()), so a job holds one page in memory however many it has. The
// device keeps the job until endDoc() completes it; abort() and an error before the end cancel
// it there, so nothing of it is printed and no file is left. A document with nothing drawn
// sends nothing, and a new page asked for right before the end adds no blank one.
//
// The program's surface on the current printer is printerSurface() (impresora.h); tests
// install a recording surface in its place (tests/support/recordingsurface.h).
class PrintSurface
{
public:
    enum class End
    {
        LineEnd, // next text at x = 0, one line of the current font lower
        Stay     // next text right after this one on the same line
    };
    static constexpr int PaperA4 = 9;
    static constexpr int Portrait = 1;
    static constexpr int Landscape = 2;

    PrintSurface() = default;
    virtual ~PrintSurface() = default;
    PrintSurface(const PrintSurface &) = delete;
    PrintSurface &operator=(const PrintSurface &) = delete;

    const PrintFont &font() const { return m_font; }
    void setFont(const PrintFont &font) { m_font = font; }
    void setFontName(const QString &name) { m_font.name = name; }
    void setFontSize(double points) { m_font.size = points; }
    void setFontBold(bool bold) { m_font.bold = bold; }
    void setFontItalic(bool italic) { m_font.italic = italic; }
    void setFontUnderline(bool underline) { m_font.underline = underline; }

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    void print(const QString &text, End end = End::LineEnd);
    double textWidth(const QString &text) const;
    // The height of one line of the current font: what a line end moves down.
    double textHeight() const;

    int drawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style) { m_drawStyle = style; }
    void line(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2, bool filled = false);
    // At its natural size (its own resolution, 96 dpi when it has none).
    void picture(const QImage &image, double x, double y);

    // Paper code 9 (A4) and orientation 1 (portrait) or 2 (landscape); any other value is an
    // Error. A printer keeps them from one job to the next.
    int paperSize() const;
    void setPaperSize(int code);
    int orientation() const;
    void setOrientation(int code);
    double printableWidth() const { return printableSize().width(); }
    double printableHeight() const { return printableSize().height(); }

    // When on, a text that would end below the printable area starts a new page at y = 0.
    bool autoPageBreak() const { return m_autoPageBreak; }
    void setAutoPageBreak(bool on) { m_autoPageBreak = on; }
    // The pages that `lines` lines of the current font, each printed with a line end from the
    // current position on, reach with the automatic page break on: 1 while they all fit here.
    qint64 pagesForLines(qint64 lines) const;

    // The page being drawn, from 1.
    int page() const { return m_page; }
    // The next drawing goes on a new page at (0, 0).
    void newPage();
    // Sends what is left of the document and completes the job (nothing when nothing was
    // drawn), then starts a new one. Throws Error when the job cannot be completed; it is
    // cancelled all the same.
    void endDoc();
    // Cancels the job: the device drops the pages it was given.
    void abort();

protected:
    virtual QSizeF printableSize() const = 0;
    virtual int devicePaperSize() const = 0;
    virtual void setDevicePaperSize(int code) = 0;
    virtual int deviceOrientation() const = 0;
    virtual void setDeviceOrientation(int code) = 0;
    // The device's side of a job, page by page: the first page opens it, finishJob() completes
    // it (called only once a page was sent) and cancelJob() drops whatever it was given. Both
    // sendPage() and finishJob() throw Error on failure; cancelJob() follows any of them, must
    // not throw and does nothing when no job is open.
    virtual void sendPage(const PrintPage &page) = 0;
    virtual void finishJob() = 0;
    virtual void cancelJob() noexcept = 0;

private:
    void add(PrintOp op);
    // Hands the page being drawn to the device.
    void sendPending();
    void send(const PrintPage &page);
    void reset();

    PrintFont m_font;
    double m_x = 0;
    double m_y = 0;
    int m_drawStyle = 0;
    bool m_autoPageBreak = false;
    int m_page = 1;
    // The page drawn on, numbered m_pendingNumber (0: none yet); pages 1 to m_sentPages are
    // with the device.
    PrintPage m_pending;
    int m_pendingNumber = 0;
    int m_sentPages = 0;
};

// A print job on a surface: the job is cancelled when it is left without end(), so every error
// path and every stop drops what was drawn before the error is shown.
class PrintJob
{
public:
    explicit PrintJob(PrintSurface &surface) : m_surface(surface) {}
    ~PrintJob()
    {
        if (!m_ended)
            m_surface.abort();
    }
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    PrintSurface &surface() { return m_surface; }
    // Sends the document (endDoc()).
    void end()
    {
        m_ended = true;
        m_surface.endDoc();
    }

private:
    PrintSurface &m_surface;
    bool m_ended = false;
};

// Draws one page on a painter whose coordinates are twips from the printable area's corner.
void paintPrintPage(QPainter &painter, const PrintPage &page);

// The size of a picture drawn at its natural size, in twips.
QSizeF naturalSizeTwips(const QImage &image);

// Classic paper codes and orientations as Qt page layouts.
QPageSize pageSizeFromCode(int code);
int codeFromPageSize(const QPageSize &size);

// A surface that writes a PDF file, page size and orientation as set, no margins: the
// printable area is the whole sheet. The pages are written beside the file as they come and the
// file is put in place by endDoc(); a cancelled or failed job leaves the previous file as it was
// and nothing beside it.
class PdfSurface : public PrintSurface
{
public:
    explicit PdfSurface(QString path);
    ~PdfSurface() override;

protected:
    QSizeF printableSize() const override;
    int devicePaperSize() const override { return m_paperSize; }
    void setDevicePaperSize(int code) override { m_paperSize = code; }
    int deviceOrientation() const override { return m_orientation; }
    void setDeviceOrientation(int code) override { m_orientation = code; }
    void sendPage(const PrintPage &page) override;
    void finishJob() override;
    void cancelJob() noexcept override;

private:
    struct Job;
    [[noreturn]] void failWrite() const;

    QString m_path;
    int m_paperSize = PaperA4;
    int m_orientation = Portrait;
    std::unique_ptr<Job> m_job;
};
