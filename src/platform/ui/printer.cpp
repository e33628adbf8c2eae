#include "platform/ui/printer.h"

#include "platform/error.h"
#include "platform/settings.h"
#include "platform/systemreason.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/printservice.h"

#include <QApplication>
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
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

using namespace printservice;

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

// The settings the printer steps read since the print system was last asked, in order, and the
// last one.
std::mutex g_stepMutex;
QStringList g_stepsDue;
QString g_stepChoice;

bool isProgramPrinter(const QPrinter &printer)
{
    return &printer == g_printer.get();
}

// Off any queue after a job that did not print, not writing a file of its own.
bool programPrinterLost()
{
    return g_printer && g_printer->outputFormat() != QPrinter::NativeFormat &&
           g_printer->outputFileName().isEmpty();
}

// The toolkit's questions run one at a time, each on a thread of its own holding this lock: the
// printer list, the chosen printer and the program's printer are touched by that thread alone
// while it runs. Never destroyed: a thread left waiting may outlive every static.
std::mutex &toolkitLock()
{
    static auto *lock = new std::mutex;
    return *lock;
}

// Questions running or waiting to run. The window thread, which waits for each question it asks
// until it ends or it gives up, leaves the program's printer alone while one it gave up on is
// left.
std::atomic<int> g_questions{0};

ServiceWait g_serviceWait;

struct Question
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool abandoned = false;
    std::exception_ptr error;
};

// Runs `work` on a thread of its own and waits for it, letting events through; rethrows what
// `work` threw. While a print's ServiceWatch lives, a stop asked meanwhile throws PrintStopped;
// otherwise the question shows a progress window of its own with "Detener", and a stop there
// throws Error(`failure` with the reason). Where no window can be shown, a question unanswered
// for unwatchedSilenceMs() throws that Error. Either way the thread is left to end on its own,
// and a `work` not yet begun never runs.
void ask(std::function<void()> work, const QString &failure)
{
    const auto question = std::make_shared<Question>();
    ++g_questions;
    std::thread([question, work = std::move(work)] {
        {
            const std::lock_guard toolkit(toolkitLock());
            bool run = false;
            {
                const std::lock_guard lock(question->mutex);
                run = !question->abandoned;
            }
            if (run) {
                try {
                    work();
                } catch (...) {
                    question->error = std::current_exception();
                }
            }
        }
        --g_questions;
        const std::lock_guard lock(question->mutex);
        question->done = true;
        question->ended.notify_all();
    }).detach();

    // The toolkit's questions give no sign of life before their answer: without a window the
    // bound is on the whole question.
    const bool windows = qobject_cast<QApplication *>(QCoreApplication::instance()) &&
                         !QCoreApplication::closingDown();
    std::optional<JobProgress> own;
    QElapsedTimer clock;
    clock.start();
    std::unique_lock lock(question->mutex);
    while (!question->ended.wait_for(lock, std::chrono::milliseconds(20),
                                     [&] { return question->done; })) {
        lock.unlock();
        bool stop = false;
        if (g_serviceWait) {
            stop = g_serviceWait();
        } else if (windows) {
            if (!own)
                own.emplace(QApplication::activeWindow(),
                            QStringLiteral("Esperando al servicio de impresión..."), 0);
            stop = (*own)(0);
        } else {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            stop = clock.elapsed() >= unwatchedSilenceMs();
        }
        lock.lock();
        if (question->done)
            break;
        if (stop) {
            question->abandoned = true;
            if (g_serviceWait)
                throw PrintStopped{};
            throw Error(
                withReason(failure, QStringLiteral("el servicio de impresión no responde")));
        }
    }
    if (question->error)
        std::rethrow_exception(question->error);
}

// What a failed question says: the printer the setting names, where it names one.
QString questionFailure()
{
    QString name;
    {
        const std::lock_guard lock(g_stepMutex);
        name = g_stepChoice;
    }
    if (name.isEmpty() || name == QLatin1String(kSystemDefaultPrinter))
        return QStringLiteral("No se pudo imprimir.");
    return QStringLiteral("No se pudo imprimir en la impresora %1.").arg(name);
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

void applyStep(const QString &chosen, const QStringList &names);

// The printer steps the settings read asked for, once: on a question's thread.
void resolveStep()
{
    QStringList steps;
    {
        const std::lock_guard lock(g_stepMutex);
        steps.swap(g_stepsDue);
    }
    if (steps.isEmpty())
        return;
    const QStringList names = printerList().names();
    for (const QString &chosen : std::as_const(steps))
        applyStep(chosen, names);
}

void applyStep(const QString &chosen, const QStringList &names)
{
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

// checkPrinters() on a question's thread.
void checkPrintersNow()
{
    if (!printerList().names().isEmpty())
        return;
    const QString message = QStringLiteral("No hay ninguna impresora disponible.");
    // The system lists no printer while its print service is down.
    if (g_printers == &g_systemPrinters)
        throw Error(withReason(message, causeText(diagnose({}, [] { return true; }))));
    throw Error(message);
}

// The system's print engine keeps a failed write of its spool file for the rest of its life,
// and from then on writes nothing of any job: a job that did not finish leaves the printer a new
// engine, with the settings of the old one. (The program's printer is only taken off its queue:
// see PrinterJob::cancel().)
void renewEngine(QPrinter &printer) noexcept
{
    const QString name = printer.printerName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPrinterName(name);
    // A printer gone meanwhile leaves the system's default, as a new QPrinter would.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        printer.setOutputFormat(QPrinter::NativeFormat);
}

// Before each job of the program's printer: it prints on the queue the job is for, the system's
// default as it is now when none was chosen, or the job fails saying why.
void prepareProgramPrinter()
{
    ask(
        [] {
            resolveStep();
            const QString target = jobTarget();
            if (target.isEmpty())
                checkPrintersNow();
            if (!retarget(*g_printer, target))
                throw Error(printerError(target, diagnose(queueOf(target), [] { return true; })));
        },
        questionFailure());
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
            // Only printerSurface() gives a print this surface, with its stop.
            if (!m_stop)
                throw Error(QStringLiteral("No se pudo imprimir."));
            checkPrinters();
            applyLayout(printer, page);
            m_job = std::make_unique<PrinterJob>(printer, *m_stop);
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

public:
    // The stop of the print drawing on it now.
    PrintStop *m_stop = nullptr;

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
    const std::lock_guard toolkit(toolkitLock());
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
    const std::lock_guard lock(g_stepMutex);
    g_stepChoice = chosen;
    g_stepsDue.append(chosen);
}

QStringList installedPrinterNames()
{
    const auto names = std::make_shared<QStringList>();
    ask([names] { *names = printerList().names(); },
        QStringLiteral("No se pudo obtener la lista de impresoras."));
    return *names;
}

QString currentPrinterName()
{
    const auto name = std::make_shared<QString>();
    ask(
        [name] {
            resolveStep();
            *name = g_currentChosen ? g_current : printerList().defaultName();
        },
        questionFailure());
    return *name;
}

QPrinter &currentPrinter()
{
    static const bool registered = [] {
        // The printer's engines need the application: drop it before the application goes,
        // unless a question left waiting on the print system still holds it.
        qAddPostRoutine([] {
            if (g_questions == 0)
                g_printer.reset();
            else
                static_cast<void>(g_printer.release());
        });
        return true;
    }();
    Q_UNUSED(registered);
    bool due = false;
    {
        const std::lock_guard lock(g_stepMutex);
        due = !g_stepsDue.isEmpty();
    }
    // The printer is read here only once no question left behind may still touch it.
    if (g_questions > 0 || !g_printer || due || programPrinterLost()) {
        ask(
            [] {
                if (!g_printer) {
                    g_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                    g_printer->setFullPage(false);
                    if (g_currentChosen)
                        makeCurrent(g_current);
                }
                resolveStep();
                if (programPrinterLost())
                    retarget(*g_printer, jobTarget());
            },
            questionFailure());
    }
    return *g_printer;
}

bool hasPrinters()
{
    return !installedPrinterNames().isEmpty();
}

void checkPrinters()
{
    ask([] { checkPrintersNow(); }, questionFailure());
}

bool printQuestionsPending()
{
    return g_questions > 0;
}

PrintSurface &printerSurface(PrintStop &stop)
{
    programSurface()->m_stop = &stop;
    return g_surface ? *g_surface : *programSurface();
}

void setPrinterPaper(int paperCode, int orientation)
{
    PrintSurface &surface = g_surface ? *g_surface : *programSurface();
    surface.setPaperSize(paperCode);
    surface.setOrientation(orientation);
}

void forgetPrintStop(const PrintStop *stop)
{
    if (programSurface()->m_stop == stop)
        programSurface()->m_stop = nullptr;
}

PrintSurface *installPrinterSurface(PrintSurface *surface)
{
    PrintSurface *previous = g_surface;
    g_surface = surface;
    return previous;
}

PrinterJob::PrinterJob(QPrinter &printer, PrintStop &stop) : m_printer(printer), m_stop(stop)
{
    if (isProgramPrinter(printer) && printer.outputFileName().isEmpty())
        prepareProgramPrinter();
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
            handOffSpool(m_printer, m_spool, m_stop);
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
        if (isProgramPrinter(m_printer)) {
            // A new engine, without asking the print system here: the next job (or
            // currentPrinter()) points it at its queue again.
            m_printer.setOutputFormat(QPrinter::PdfFormat);
        } else {
            renewEngine(m_printer);
        }
    } else {
        QFile::remove(m_printer.outputFileName());
    }
}

ServiceWatch::ServiceWatch(ServiceWait wait)
    : m_previous(std::exchange(g_serviceWait, std::move(wait)))
{
}

ServiceWatch::~ServiceWatch()
{
    g_serviceWait = std::move(m_previous);
}
