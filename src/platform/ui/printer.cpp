#include "platform/ui/printer.h"

#include "platform/error.h"
#include "platform/settings.h"
#include "platform/systemreason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cups/cups.h>
#include <future>
#include <memory>
#include <utility>
#include <vector>

namespace {

class SystemPrinters : public PrinterList
{
public:
    QStringList names() const override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultName() const override { return QPrinterInfo::defaultPrinterName(); }
};

SystemPrinters g_systemPrinters;
PrinterList *g_printers = &g_systemPrinters;

// Empty until the first use, which takes the system's default.
QString g_current;
bool g_currentChosen = false;

std::unique_ptr<QPrinter> g_printer;

void makeCurrent(const QString &name)
{
    g_current = name;
    g_currentChosen = true;
    if (!g_printer || name.isEmpty() || g_printer->printerName() == name)
        return;
    // The paper and orientation chosen so far stay whichever printer is current.
    const QPageLayout layout = g_printer->pageLayout();
    g_printer->setPrinterName(name);
    g_printer->setPageSize(layout.pageSize());
    g_printer->setPageOrientation(layout.orientation());
}

QString printerError(const QPrinter &printer)
{
    return QStringLiteral("No se pudo imprimir en la impresora %1.").arg(printer.printerName());
}

using JobOptions = std::vector<std::pair<QByteArray, QByteArray>>;

// The options the system's own print engine gives a job of this printer's settings.
JobOptions jobOptions(const QPrinter &printer)
{
    const QPageLayout layout = printer.pageLayout();
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    JobOptions options;
    const auto add = [&options](const char *name, const QByteArray &value) {
        options.emplace_back(name, value);
    };
    add("media", layout.pageSize().key().toUtf8());
    if (printer.copyCount() > 1) {
        add("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            add("Collate", "True");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        add("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        add("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
        break;
    case QPrinter::DuplexLongSide:
        add("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        add("sides", "two-sided-short-edge");
        break;
    }
    if (landscape)
        add("landscape", "");
    return options;
}

// What the spool file is sent in: small enough that a stop is seen at once.
constexpr qsizetype kHandOffPiece = 256 * 1024;

// The hand-off of a finished spool file to the print system, on a thread of its own: the job is
// created, the file sent piece by piece and the job closed, which is when the print system holds
// it. A stop asked before then cancels the job and purges it from the queue's history.
class HandOff
{
public:
    enum class Outcome
    {
        Held,
        Stopped,
        Failed
    };

    HandOff(const QPrinter &printer, std::unique_ptr<QTemporaryFile> spool)
        // A printer instance ("queue/instance") prints on its queue.
        : m_queue(printer.printerName().section(u'/', 0, 0).toLocal8Bit()),
          m_file(spool->fileName()), m_title(printer.docName().toLocal8Bit()),
          m_options(jobOptions(printer))
    {
        // The thread deletes the spool file too: the system frees a big file's disk when its
        // last descriptor closes, which takes long, and the temporary file holds one.
        spool->moveToThread(nullptr);
        m_result = std::async(std::launch::async, [this, spool = std::move(spool)]() mutable {
            const Outcome outcome = run();
            spool.reset();
            return outcome;
        });
    }
    // Whatever happened, the thread is stopped and waited for before the members go.
    ~HandOff()
    {
        m_stop = true;
        if (m_result.valid())
            m_result.wait();
    }
    HandOff(const HandOff &) = delete;
    HandOff &operator=(const HandOff &) = delete;

    qint64 sent() const { return m_sent; }
    void stop() { m_stop = true; }
    // Waits at most `ms`; true once the hand-off has ended.
    bool wait(int ms) const
    {
        return m_result.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
    }
    Outcome outcome() { return m_result.get(); }

private:
    Outcome run() noexcept
    {
        if (m_stop)
            return Outcome::Stopped;
        QFile file(m_file);
        if (!file.open(QIODevice::ReadOnly))
            return Outcome::Failed;
        std::vector<cups_option_t> options;
        for (const auto &[name, value] : m_options)
            options.push_back(
                {const_cast<char *>(name.constData()), const_cast<char *>(value.constData())});
        http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                    1, 30000, nullptr);
        if (!http)
            return Outcome::Failed;
        const int job = cupsCreateJob(http, m_queue.constData(), m_title.constData(),
                                      int(options.size()), options.data());
        const Outcome outcome = job > 0 ? send(http, job, file) : Outcome::Failed;
        httpClose(http);
        // On a connection of its own: the one above may have stopped in the middle of a request.
        if (job > 0 && outcome != Outcome::Held)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, m_queue.constData(), job, 1);
        return outcome;
    }

    Outcome send(http_t *http, int job, QFile &file)
    {
        if (m_stop)
            return Outcome::Stopped;
        if (cupsStartDocument(http, m_queue.constData(), job, m_title.constData(), CUPS_FORMAT_AUTO,
                              1) != HTTP_STATUS_CONTINUE)
            return Outcome::Failed;
        std::vector<char> piece(kHandOffPiece);
        for (;;) {
            if (m_stop)
                return Outcome::Stopped;
            const qint64 n = file.read(piece.data(), qint64(piece.size()));
            if (n < 0)
                return Outcome::Failed;
            if (n == 0)
                break;
            if (cupsWriteRequestData(http, piece.data(), size_t(n)) != HTTP_STATUS_CONTINUE)
                return Outcome::Failed;
            m_sent += n;
        }
        return cupsFinishDocument(http, m_queue.constData()) <= IPP_STATUS_OK_CONFLICTING
                   ? Outcome::Held
                   : Outcome::Failed;
    }

    const QByteArray m_queue;
    const QString m_file;
    const QByteArray m_title;
    const JobOptions m_options;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    // Last: its thread uses the members above.
    std::future<Outcome> m_result;
};

HandOffProgress g_handOffProgress;

// Hands a finished spool file to the print system off the window thread, which meanwhile lets
// the watch show the progress and answer a stop.
void handOff(const QPrinter &printer, std::unique_ptr<QTemporaryFile> &spool)
{
    const HandOffProgress progress = g_handOffProgress;
    const qint64 total = QFileInfo(spool->fileName()).size();
    // Shown before the print system is first asked, which may keep the thread waiting.
    if (progress && progress(0, total))
        throw PrintStopped{};
    HandOff job(printer, std::move(spool));
    bool stopped = false;
    while (!job.wait(20)) {
        if (progress && progress(job.sent(), total) && !stopped) {
            stopped = true;
            job.stop();
        }
    }
    switch (job.outcome()) {
    case HandOff::Outcome::Held:
        return;
    case HandOff::Outcome::Stopped:
        throw PrintStopped{};
    case HandOff::Outcome::Failed:
        break;
    }
    throw Error(printerError(printer));
}

// The system's print engine keeps a failed write of its spool file for the rest of its life,
// and from then on writes nothing of any job: a job that did not finish leaves the printer a new
// engine, with the settings of the old one.
void renewEngine(QPrinter &printer) noexcept
{
    const QString name = printer.printerName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPrinterName(name);
    // A printer gone meanwhile leaves the system's default, as a new QPrinter would.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        printer.setOutputFormat(QPrinter::NativeFormat);
}

QString spoolMessage(const QString &file)
{
    return QStringLiteral("No se pudo escribir el trabajo de impresión en la carpeta temporal %1.")
        .arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
}

class PrinterSurface : public PrintSurface
{
protected:
    QSizeF printableSize() const override
    {
        return currentPrinter().pageLayout().paintRect(QPageLayout::Point).size() * 20.0;
    }
    int devicePaperSize() const override
    {
        return codeFromPageSize(currentPrinter().pageLayout().pageSize());
    }
    void setDevicePaperSize(int code) override
    {
        currentPrinter().setPageSize(pageSizeFromCode(code));
    }
    int deviceOrientation() const override
    {
        return currentPrinter().pageLayout().orientation() == QPageLayout::Landscape ? Landscape
                                                                                     : Portrait;
    }
    void setDeviceOrientation(int code) override
    {
        currentPrinter().setPageOrientation(code == Landscape ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    }
    void sendPage(const PrintPage &page) override
    {
        QPrinter &printer = currentPrinter();
        if (!m_job) {
            checkPrinters();
            applyLayout(printer, page);
            m_job = std::make_unique<PrinterJob>(printer);
        } else {
            applyLayout(printer, page);
            m_job->newPage();
        }
        QPainter &painter = m_job->painter();
        const double scale = printer.resolution() / 1440.0;
        painter.resetTransform();
        painter.scale(scale, scale);
        paintPrintPage(painter, page);
    }
    void finishJob() override
    {
        const std::unique_ptr<PrinterJob> job = std::move(m_job);
        job->finish();
    }
    void cancelJob() noexcept override { m_job.reset(); }

private:
    static void applyLayout(QPrinter &printer, const PrintPage &page)
    {
        printer.setPageSize(pageSizeFromCode(page.paperSize));
        printer.setPageOrientation(page.orientation == Landscape ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
    }

    std::unique_ptr<PrinterJob> m_job;
};

PrinterSurface *programSurface()
{
    static PrinterSurface surface;
    return &surface;
}

PrintSurface *g_surface = nullptr;

} // namespace

PrinterList &printerList()
{
    return *g_printers;
}

PrinterList *installPrinterList(PrinterList *list)
{
    PrinterList *previous = g_printers == &g_systemPrinters ? nullptr : g_printers;
    g_printers = list ? list : &g_systemPrinters;
    g_current.clear();
    g_currentChosen = false;
    return previous;
}

void applyPrinterSetting()
{
    const QString chosen =
        Settings::get(QString::fromLatin1(Settings::kMainApp), QString::fromLatin1(kPrinterSection),
                      QString::fromLatin1(kPrinterKey));
    const QStringList names = printerList().names();
    for (const QString &name : names) {
        if (name == chosen) {
            makeCurrent(name);
            return;
        }
    }
    if (chosen == QLatin1String(kSystemDefaultPrinter))
        makeCurrent(printerList().defaultName());
}

QString currentPrinterName()
{
    if (!g_currentChosen)
        return printerList().defaultName();
    return g_current;
}

QPrinter &currentPrinter()
{
    if (!g_printer) {
        g_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The printer's engines need the application: drop it before the application goes.
        qAddPostRoutine([] { g_printer.reset(); });
        g_printer->setFullPage(false);
        if (g_currentChosen)
            makeCurrent(g_current);
    }
    return *g_printer;
}

bool hasPrinters()
{
    return !printerList().names().isEmpty();
}

void checkPrinters()
{
    if (!hasPrinters())
        throw Error(QStringLiteral("No hay ninguna impresora disponible."));
}

PrintSurface &printerSurface()
{
    return g_surface ? *g_surface : *programSurface();
}

PrintSurface *installPrinterSurface(PrintSurface *surface)
{
    PrintSurface *previous = g_surface;
    g_surface = surface;
    return previous;
}

PrinterJob::PrinterJob(QPrinter &printer) : m_printer(printer)
{
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty()) {
        // No ".pdf" at the end: that name would switch the printer to a plain PDF writer.
        m_spool = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                   QStringLiteral("/corvanta-impresion-XXXXXX"));
        if (!m_spool->open())
            throw Error(withReason(spoolMessage(m_spool->fileTemplate()), *m_spool));
        m_spool->close();
        printer.setOutputFileName(m_spool->fileName());
        m_spooling = true;
    }
    if (!m_painter.begin(&printer)) {
        endPainting();
        throw Error(printerError(printer));
    }
    m_open = true;
}

PrinterJob::~PrinterJob()
{
    cancel();
}

void PrinterJob::fail()
{
    endPainting();
    const QString message = m_spooling ? spoolFailure() : printerError(m_printer);
    cancel();
    throw Error(message);
}

QString PrinterJob::spoolFailure() const
{
    // The engine keeps the reason to itself: a write where it stopped tells it again.
    QFile probe(m_spool->fileName());
    if (probe.open(QIODevice::Append | QIODevice::Unbuffered)) {
        const QByteArray block(64 * 1024, '\0');
        if (probe.write(block) == block.size())
            return spoolMessage(probe.fileName());
    }
    return withReason(spoolMessage(probe.fileName()), probe);
}

void PrinterJob::checkSpool() const
{
    // The engine reports no write that failed at the end of the job: a spool file written whole
    // ends with the PDF's end mark.
    QFile spool(m_spool->fileName());
    if (!spool.open(QIODevice::ReadOnly) || !spool.seek(std::max<qint64>(0, spool.size() - 64)) ||
        !spool.readAll().contains("%%EOF"))
        throw Error(spoolFailure());
}

void PrinterJob::newPage()
{
    if (!m_printer.newPage())
        fail();
}

void PrinterJob::endPainting() noexcept
{
    if (m_painter.isActive())
        m_painter.end();
    if (m_spooling)
        m_printer.setOutputFileName(QString());
}

void PrinterJob::finish()
{
    if (!m_open)
        return;
    if (!m_painter.end())
        fail();
    if (m_spooling) {
        endPainting();
        try {
            checkSpool();
            handOff(m_printer, m_spool);
        } catch (...) {
            cancel();
            throw;
        }
    }
    m_open = false;
}

void PrinterJob::cancel() noexcept
{
    if (!m_open)
        return;
    m_open = false;
    endPainting();
    if (m_spooling) {
        m_spool.reset();
        renewEngine(m_printer);
    } else {
        QFile::remove(m_printer.outputFileName());
    }
}

HandOffWatch::HandOffWatch(HandOffProgress progress)
    : m_previous(std::exchange(g_handOffProgress, std::move(progress)))
{
}

HandOffWatch::~HandOffWatch()
{
    g_handOffProgress = std::move(m_previous);
}
