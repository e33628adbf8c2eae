#include "platform/ui/printer.h"

#include "platform/error.h"
#include "platform/settings.h"
#include "platform/systemreason.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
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
#include <condition_variable>
#include <cups/cups.h>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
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

// The printer a step chose; while none is chosen every job prints on the system's default as it
// is when the job starts.
QString g_current;
bool g_currentChosen = false;

// A job of it that ended badly leaves it writing PDF, off any queue: the next printer step or
// job points it at its queue again.
std::unique_ptr<QPrinter> g_printer;

bool isProgramPrinter(const QPrinter &printer)
{
    return &printer == g_printer.get();
}

bool programPrinterLost()
{
    return g_printer && g_printer->outputFormat() != QPrinter::NativeFormat;
}

// The queue the next job prints on: the chosen printer, else the system's default now, else the
// first installed printer (as a new QPrinter would take).
QString jobTarget()
{
    if (g_currentChosen)
        return g_current;
    const QString name = printerList().defaultName();
    if (!name.isEmpty())
        return name;
    const QStringList names = printerList().names();
    return names.isEmpty() ? QString() : names.first();
}

// Points `printer` at the queue `name`, keeping the paper and orientation chosen so far; false
// when the print system does not offer that queue.
bool retarget(QPrinter &printer, const QString &name)
{
    if (name.isEmpty())
        return false;
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName() == name)
        return true;
    const QPageLayout layout = printer.pageLayout();
    if (printer.outputFormat() != QPrinter::NativeFormat)
        printer.setOutputFormat(QPrinter::NativeFormat);
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName() != name)
        printer.setPrinterName(name);
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName() != name)
        return false;
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    return true;
}

void makeCurrent(const QString &name)
{
    g_current = name;
    g_currentChosen = true;
    if (g_printer && !name.isEmpty())
        retarget(*g_printer, name);
}

// Why the print system could not take a job.
enum class Cause
{
    Unknown,
    ServiceSilent,
    QueueGone
};

QString causeText(Cause cause)
{
    switch (cause) {
    case Cause::ServiceSilent:
        return QStringLiteral("el servicio de impresión no responde");
    case Cause::QueueGone:
        return QStringLiteral("la impresora ya no existe");
    case Cause::Unknown:
        break;
    }
    return {};
}

QString printerError(const QString &name, Cause cause = Cause::Unknown)
{
    return withReason(QStringLiteral("No se pudo imprimir en la impresora %1.").arg(name),
                      causeText(cause));
}

using GoOn = std::function<bool()>;

// How often a wait on the print system asks whether to go on. libcups also gives up reading an
// answer whose next part takes longer than this, without asking: a busy print system may pause
// that long. The window does not wait for it after a stop (kStopWaitMs).
constexpr double kServicePollSeconds = 2.0;
// How long a question asked only to explain a failure waits for the print system.
constexpr qint64 kProbeMs = 3000;

// A connection of its own to the print service (libcups keeps one per thread otherwise, which
// waits for ever). Every wait on it asks `goOn` each kServicePollSeconds without an answer and
// gives up once it says no, so a silent print system holds nobody who wants to leave.
class ServiceConnection
{
public:
    explicit ServiceConnection(GoOn goOn) : m_goOn(std::move(goOn))
    {
        m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              30000, nullptr);
        if (m_http)
            httpSetTimeout(m_http, kServicePollSeconds, &ServiceConnection::ask, this);
    }
    ~ServiceConnection()
    {
        if (m_http)
            httpClose(m_http);
    }
    ServiceConnection(const ServiceConnection &) = delete;
    ServiceConnection &operator=(const ServiceConnection &) = delete;

    http_t *get() const { return m_http; }

private:
    static int ask(http_t *, void *self)
    {
        return static_cast<ServiceConnection *>(self)->m_goOn() ? 1 : 0;
    }

    GoOn m_goOn;
    http_t *m_http = nullptr;
};

// Why the print system takes no job for `queue` ("" asks only whether it answers).
Cause diagnose(const QByteArray &queue, const GoOn &goOn)
{
    QElapsedTimer clock;
    clock.start();
    ServiceConnection http([&] { return goOn() && clock.elapsed() < kProbeMs; });
    if (!http.get())
        return Cause::ServiceSilent;
    ipp_t *request =
        ippNewRequest(queue.isEmpty() ? IPP_OP_CUPS_GET_DEFAULT : IPP_OP_GET_PRINTER_ATTRIBUTES);
    if (!queue.isEmpty()) {
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                         ippPort(), "/printers/%s", queue.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    }
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    ipp_t *response = cupsDoRequest(http.get(), request, "/");
    if (!response)
        return Cause::ServiceSilent;
    const ipp_status_t status = ippGetStatusCode(response);
    ippDelete(response);
    return !queue.isEmpty() && status == IPP_STATUS_ERROR_NOT_FOUND ? Cause::QueueGone
                                                                    : Cause::Unknown;
}

QByteArray queueOf(const QString &printerName)
{
    // A printer instance ("queue/instance") prints on its queue.
    return printerName.section(u'/', 0, 0).toLocal8Bit();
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
// How long the window waits, after a stop, for the hand-off to let go before leaving it behind.
constexpr qint64 kStopWaitMs = 1000;

// Set as the application goes: the hand-offs still waiting on the print system give up.
std::atomic<bool> g_quitting{false};

// The hand-off threads still running, which the application's end gives a moment to finish.
struct HandOffThreads
{
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};

// Never destroyed: a thread left waiting on a silent print system may outlive every static.
HandOffThreads &handOffThreads()
{
    static auto *threads = new HandOffThreads;
    return *threads;
}

void endHandOffs()
{
    g_quitting = true;
    HandOffThreads &threads = handOffThreads();
    std::unique_lock lock(threads.mutex);
    threads.ended.wait_for(lock, std::chrono::seconds(3), [&] { return threads.running == 0; });
}

// The hand-off of a finished spool file to the print system, on a thread of its own: the job is
// created, the file sent piece by piece and the job closed, which is when the print system holds
// it. A stop asked before then lets the window go within a moment whatever the print system
// does: the spool file is deleted and the job, where it got to the queue, is cancelled and
// purged from the queue's history. A print system that does not answer keeps the thread, not
// the window: the thread cancels the job once it answers (or gives up as the program ends).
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
        : m_queue(queueOf(printer.printerName())), m_file(spool->fileName()),
          m_title(printer.docName().toLocal8Bit()), m_options(jobOptions(printer)),
          m_spool(std::move(spool))
    {
        // The thread deletes the spool file: the system frees a big file's disk when its last
        // descriptor closes, which takes long.
        m_spool->moveToThread(nullptr);
        m_reader.moveToThread(nullptr);
    }
    HandOff(const HandOff &) = delete;
    HandOff &operator=(const HandOff &) = delete;

    // Runs `self` on a thread that keeps it until the thread ends.
    static void start(const std::shared_ptr<HandOff> &self)
    {
        static const bool registered = [] {
            qAddPostRoutine(endHandOffs);
            return true;
        }();
        Q_UNUSED(registered);
        HandOffThreads &threads = handOffThreads();
        {
            const std::lock_guard lock(threads.mutex);
            ++threads.running;
        }
        std::thread([self] {
            self->run();
            HandOffThreads &threads = handOffThreads();
            const std::lock_guard lock(threads.mutex);
            --threads.running;
            threads.ended.notify_all();
        }).detach();
    }

    const QString &spoolName() const { return m_file; }
    qint64 sent() const { return m_sent; }
    void stop() { m_stop = true; }
    // The window leaves without waiting further: the print is stopped unless the thread already
    // let it go with the job held. Returns the outcome the window goes on with.
    Outcome leave() { return decide(Outcome::Stopped, Cause::Unknown); }
    // Waits at most `ms`; true once the window may go on.
    bool wait(int ms)
    {
        std::unique_lock lock(m_mutex);
        return m_ended.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_released; });
    }
    Outcome outcome()
    {
        const std::lock_guard lock(m_mutex);
        return m_outcome;
    }
    Cause cause()
    {
        const std::lock_guard lock(m_mutex);
        return m_cause;
    }

private:
    // Whether a wait on the print system goes on. After a stop the window is let go at once;
    // the waits that only learn the job to cancel, or cancel it, go on until the program ends.
    bool goOn()
    {
        if (g_quitting)
            return false;
        if (!m_stop)
            return true;
        release(Outcome::Stopped, Cause::Unknown);
        return m_reaping;
    }

    // Lets the window go with `outcome`; the spool file goes first. Only the first call counts:
    // returns the outcome the window goes on with.
    Outcome release(Outcome outcome, Cause cause) noexcept
    {
        if (m_spool) {
            m_reader.close();
            m_spool.reset();
        }
        return decide(outcome, cause);
    }

    Outcome decide(Outcome outcome, Cause cause) noexcept
    {
        const std::lock_guard lock(m_mutex);
        if (!m_released) {
            m_released = true;
            m_outcome = outcome;
            m_cause = cause;
            m_ended.notify_all();
        }
        return m_outcome;
    }

    void run() noexcept
    {
        int job = 0;
        Outcome outcome = Outcome::Failed;
        {
            ServiceConnection http([this] { return goOn(); });
            if (m_stop)
                outcome = Outcome::Stopped;
            else if (http.get() && m_reader.open(QIODevice::ReadOnly))
                outcome = createAndSend(http.get(), job);
        }
        if (outcome == Outcome::Held) {
            // A window that left on a stop meanwhile said nothing was printed.
            outcome = release(Outcome::Held, Cause::Unknown);
        } else if (outcome == Outcome::Stopped || m_stop) {
            release(Outcome::Stopped, Cause::Unknown);
        } else {
            const Cause cause = diagnose(m_queue, [this] { return !g_quitting && !m_stop; });
            release(m_stop ? Outcome::Stopped : Outcome::Failed, cause);
        }
        if (job > 0 && outcome != Outcome::Held) {
            // On a connection of its own: the one above may have stopped in the middle of a
            // request.
            m_reaping = true;
            ServiceConnection http([this] { return goOn(); });
            if (http.get())
                cupsCancelJob2(http.get(), m_queue.constData(), job, 1);
        }
    }

    Outcome createAndSend(http_t *http, int &job)
    {
        std::vector<cups_option_t> options;
        for (const auto &[name, value] : m_options)
            options.push_back(
                {const_cast<char *>(name.constData()), const_cast<char *>(value.constData())});
        // A job asked for is cancelled even when the answer comes after a stop.
        m_reaping = true;
        job = cupsCreateJob(http, m_queue.constData(), m_title.constData(), int(options.size()),
                            options.data());
        m_reaping = false;
        if (job <= 0)
            return m_stop ? Outcome::Stopped : Outcome::Failed;
        if (m_stop)
            return Outcome::Stopped;
        if (cupsStartDocument(http, m_queue.constData(), job, m_title.constData(), CUPS_FORMAT_AUTO,
                              1) != HTTP_STATUS_CONTINUE)
            return m_stop ? Outcome::Stopped : Outcome::Failed;
        std::vector<char> piece(kHandOffPiece);
        for (;;) {
            if (m_stop)
                return Outcome::Stopped;
            const qint64 n = m_reader.read(piece.data(), qint64(piece.size()));
            if (n < 0)
                return Outcome::Failed;
            if (n == 0)
                break;
            if (cupsWriteRequestData(http, piece.data(), size_t(n)) != HTTP_STATUS_CONTINUE)
                return m_stop ? Outcome::Stopped : Outcome::Failed;
            m_sent += n;
        }
        if (cupsFinishDocument(http, m_queue.constData()) <= IPP_STATUS_OK_CONFLICTING)
            return Outcome::Held;
        return m_stop ? Outcome::Stopped : Outcome::Failed;
    }

    const QByteArray m_queue;
    const QString m_file;
    const QByteArray m_title;
    const JobOptions m_options;
    // The thread's own, until it lets the window go.
    std::unique_ptr<QTemporaryFile> m_spool;
    QFile m_reader{m_file};
    // Only the thread touches it.
    bool m_reaping = false;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_released = false;
    Outcome m_outcome = Outcome::Failed;
    Cause m_cause = Cause::Unknown;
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
    const auto job = std::make_shared<HandOff>(printer, std::move(spool));
    HandOff::start(job);
    QElapsedTimer sinceStop;
    while (!job->wait(20)) {
        if (!sinceStop.isValid()) {
            if (progress && progress(job->sent(), total)) {
                job->stop();
                sinceStop.start();
            }
        } else if (sinceStop.elapsed() >= kStopWaitMs) {
            // The thread is held in a call to the print system that asks nobody: it cancels the
            // job on its own once that call returns, even one the print system took meanwhile.
            if (job->leave() == HandOff::Outcome::Held)
                return;
            QFile::remove(job->spoolName());
            throw PrintStopped{};
        } else if (progress) {
            progress(job->sent(), total);
        }
    }
    switch (job->outcome()) {
    case HandOff::Outcome::Held:
        return;
    case HandOff::Outcome::Stopped:
        throw PrintStopped{};
    case HandOff::Outcome::Failed:
        break;
    }
    throw Error(printerError(printer.printerName(), job->cause()));
}

// The system's print engine keeps a failed write of its spool file for the rest of its life,
// and from then on writes nothing of any job: a job that did not finish leaves the printer a new
// engine, with the settings of the old one.
void renewEngine(QPrinter &printer) noexcept
{
    const QString name = printer.printerName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPrinterName(name);
    // The program's printer, its queue gone, stays off any queue until its next job.
    if (isProgramPrinter(printer))
        return;
    // A printer gone meanwhile leaves the system's default, as a new QPrinter would.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        printer.setOutputFormat(QPrinter::NativeFormat);
}

// Before each job of the program's printer: it prints on the queue the job is for, the system's
// default as it is now when none was chosen, or the job fails saying why.
void prepareProgramPrinter(QPrinter &printer)
{
    const QString target = jobTarget();
    if (target.isEmpty())
        checkPrinters();
    if (!retarget(printer, target))
        throw Error(printerError(target, diagnose(queueOf(target), [] { return true; })));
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
    if (chosen == QLatin1String(kSystemDefaultPrinter) ||
        (g_currentChosen && !names.contains(g_current))) {
        // The system's default, as it is at each job.
        g_current.clear();
        g_currentChosen = false;
    }
    // A printer that writes a file of its own stays so.
    if (g_printer && g_printer->outputFileName().isEmpty() &&
        (!g_currentChosen || programPrinterLost()))
        retarget(*g_printer, jobTarget());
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
    if (hasPrinters())
        return;
    const QString message = QStringLiteral("No hay ninguna impresora disponible.");
    // The system lists no printer while its print service is down.
    if (g_printers == &g_systemPrinters)
        throw Error(withReason(message, causeText(diagnose({}, [] { return true; }))));
    throw Error(message);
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
    if (isProgramPrinter(printer) && printer.outputFileName().isEmpty())
        prepareProgramPrinter(printer);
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
        throw Error(printerError(printer.printerName()));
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
    const QString message = m_spooling ? spoolFailure() : printerError(m_printer.printerName());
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
            m_handedOff = true;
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
        if (m_handedOff && isProgramPrinter(m_printer)) {
            // The print system may not be answering: the next printer step or job asks it.
            m_printer.setOutputFormat(QPrinter::PdfFormat);
        } else {
            renewEngine(m_printer);
        }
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
