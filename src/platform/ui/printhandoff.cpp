#include "platform/ui/printhandoff.h"

#include "platform/error.h"
#include "platform/settings.h"
#include "platform/ui/printer.h"
#include "platform/ui/printservice.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUuid>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cups/cups.h>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

using namespace printservice;

namespace {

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
// How long the tidying of stopped jobs waits for the print system at a start.
constexpr qint64 kTidyMs = 10000;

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

// Runs `work` on a thread the application's end gives a moment to finish.
void startThread(std::function<void()> work)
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
    std::thread([work = std::move(work)] {
        work();
        HandOffThreads &threads = handOffThreads();
        const std::lock_guard lock(threads.mutex);
        --threads.running;
        threads.ended.notify_all();
    }).detach();
}

// A job created held and neither released nor cancelled yet, as the record keeps it.
struct HeldJob
{
    QByteArray key;
    QByteArray queue;
    // 0 until the print system said it.
    int id = 0;
    // When it was asked for, in ms since the epoch.
    qint64 asked = 0;
    QByteArray title;
};

// The record of held jobs (one line each, fields apart by tabs, the title percent-encoded) and
// the jobs and keys of the hand-offs running now, which the tidying leaves alone.
struct HeldJobs
{
    std::mutex mutex;
    std::set<QByteArray> liveKeys;
    std::set<int> liveIds;
    // From a job's tidying until the print system numbered it: a tidying never takes a job being
    // handed off for a stopped one.
    std::timed_mutex tidying;
};

HeldJobs &heldJobs()
{
    static auto *jobs = new HeldJobs;
    return *jobs;
}

QString recordPath()
{
    return QFileInfo(Settings::filePath(QString::fromLatin1(Settings::kMainApp))).absolutePath() +
           QStringLiteral("/impresiones-detenidas");
}

std::vector<HeldJob> readRecord(const QString &path)
{
    std::vector<HeldJob> jobs;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return jobs;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() != 5 || f[0].isEmpty() || f[1].isEmpty())
            continue;
        jobs.push_back(
            {f[0], f[1], f[2].toInt(), f[3].toLongLong(), QByteArray::fromPercentEncoding(f[4])});
    }
    return jobs;
}

// Changes the record with `change`; a record that cannot be written stays as it was.
void changeRecord(const QString &path, const std::function<void(std::vector<HeldJob> &)> &change)
{
    const std::lock_guard lock(heldJobs().mutex);
    std::vector<HeldJob> jobs = readRecord(path);
    change(jobs);
    if (jobs.empty()) {
        QFile::remove(path);
        return;
    }
    QByteArray text;
    for (const HeldJob &job : jobs) {
        text += job.key + '\t' + job.queue + '\t' + QByteArray::number(job.id) + '\t' +
                QByteArray::number(job.asked) + '\t' + job.title.toPercentEncoding() + '\n';
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
        file.commit();
}

void forgetJob(const QString &path, const QByteArray &key)
{
    changeRecord(path, [&key](std::vector<HeldJob> &jobs) {
        std::erase_if(jobs, [&key](const HeldJob &job) { return job.key == key; });
    });
}

QByteArray jobUri(int id)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/jobs/%d", id);
    return uri;
}

// Asks the print system `operation` on job `id`; the answer, or nullptr when none came.
ipp_t *jobRequest(http_t *http, ipp_op_t operation, int id,
                  const std::vector<const char *> &attributes = {})
{
    ipp_t *request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                 jobUri(id).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    if (!attributes.empty())
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      int(attributes.size()), nullptr, attributes.data());
    return cupsDoRequest(http, request, "/jobs/");
}

bool answered(ipp_t *response)
{
    const bool ok = response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
    ippDelete(response);
    return ok;
}

// Cancels job `id` and purges it from the queue's history; false when the print system did not
// take it.
bool cancelAndPurge(http_t *http, const QByteArray &queue, int id)
{
    cupsCancelJob2(http, queue.constData(), id, 1);
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

const char *stringOf(ipp_t *response, const char *name)
{
    ipp_attribute_t *attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    const char *value = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return value ? value : "";
}

// Whether an answer about a job is one of ours, held, titled `title`.
bool heldOfOurs(ipp_t *job, const QByteArray &title)
{
    ipp_attribute_t *state = ippFindAttribute(job, "job-state", IPP_TAG_ENUM);
    return state && ippGetInteger(state, 0) == IPP_JSTATE_HELD &&
           title == stringOf(job, "job-name") &&
           qstrcmp(stringOf(job, "job-originating-user-name"), cupsUser()) == 0;
}

// Cancels a recorded job if it is still held: true once nothing is left to do for it.
bool tidyJob(http_t *http, const HeldJob &job, const std::set<int> &live)
{
    static const std::vector<const char *> attributes = {
        "job-id", "job-state", "job-name", "job-originating-user-name", "time-at-creation"};
    if (job.id > 0) {
        ipp_t *response = jobRequest(http, IPP_OP_GET_JOB_ATTRIBUTES, job.id, attributes);
        if (!response)
            return false;
        const ipp_status_t status = ippGetStatusCode(response);
        const bool held = status <= IPP_STATUS_OK_CONFLICTING && heldOfOurs(response, job.title);
        ippDelete(response);
        if (held)
            return cancelAndPurge(http, job.queue, job.id);
        // Gone, or printed by someone else's will: not ours to touch.
        return status <= IPP_STATUS_OK_CONFLICTING || status == IPP_STATUS_ERROR_NOT_FOUND;
    }
    // The print system may have created the job without saying its number: the held jobs of
    // ours with its title on its queue since it was asked for.
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOBS);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", job.queue.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(attributes.size()), nullptr, attributes.data());
    ipp_t *response = cupsDoRequest(http, request, "/");
    if (!response)
        return false;
    const ipp_status_t status = ippGetStatusCode(response);
    if (status == IPP_STATUS_ERROR_NOT_FOUND) {
        ippDelete(response);
        return true;
    }
    std::vector<int> stale;
    // One job's attributes: its id goes to `stale` when it is a held job of ours made since the
    // entry was written and no running hand-off owns it.
    const auto weigh = [&](ipp_t *one) {
        ipp_attribute_t *id = ippFindAttribute(one, "job-id", IPP_TAG_INTEGER);
        ipp_attribute_t *created = ippFindAttribute(one, "time-at-creation", IPP_TAG_INTEGER);
        if (id && created && heldOfOurs(one, job.title) &&
            qint64(ippGetInteger(created, 0)) * 1000 >= job.asked - 5000 &&
            !live.count(ippGetInteger(id, 0)))
            stale.push_back(ippGetInteger(id, 0));
        ippDelete(one);
    };
    ipp_t *one = ippNew();
    for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        if (!ippGetName(a)) {
            // The end of a job's attributes.
            weigh(one);
            one = ippNew();
        } else if (ippGetGroupTag(a) == IPP_TAG_JOB) {
            ippCopyAttribute(one, a, 0);
        }
    }
    weigh(one);
    ippDelete(response);
    if (status > IPP_STATUS_OK_CONFLICTING)
        return false;
    bool done = true;
    for (const int staleId : stale)
        done = cancelAndPurge(http, job.queue, staleId) && done;
    return done;
}

// Cancels what the record holds that no running hand-off owns, asking `goOn` as it waits.
// The caller holds heldJobs().tidying.
void tidyRecord(const QString &path, const GoOn &goOn)
{
    std::vector<HeldJob> jobs;
    std::set<int> live;
    {
        const std::lock_guard lock(heldJobs().mutex);
        jobs = readRecord(path);
        std::erase_if(jobs, [](const HeldJob &job) { return heldJobs().liveKeys.count(job.key); });
        live = heldJobs().liveIds;
    }
    if (jobs.empty())
        return;
    ServiceConnection http(goOn);
    if (!http.get())
        return;
    for (const HeldJob &job : jobs) {
        if (!goOn())
            return;
        if (tidyJob(http.get(), job, live))
            forgetJob(path, job.key);
    }
}

// Takes heldJobs().tidying, asking `goOn` while another holds it; false when it says no.
bool takeTidying(const GoOn &goOn)
{
    while (!heldJobs().tidying.try_lock_for(std::chrono::milliseconds(100))) {
        if (!goOn())
            return false;
    }
    return true;
}

// The hand-off of a finished spool file to the print system, on a thread of its own: the job is
// created held, the file sent piece by piece, the job closed and then, unless a stop was asked,
// released, which is when it prints. A stop asked before the release lets the window go within
// a moment whatever the print system does: the spool file is deleted and the job, never
// released, is cancelled and purged from the queue's history once the print system answers, by
// this thread, the next job or the next start (the record keeps it till then).
class HandOff
{
public:
    enum class Outcome
    {
        Printing,
        Stopped,
        Failed
    };

    HandOff(const QPrinter &printer, std::unique_ptr<QTemporaryFile> spool)
        : m_queue(queueOf(printer.printerName())), m_file(spool->fileName()),
          m_title(printer.docName().isEmpty() ? QByteArrayLiteral("Corvanta")
                                              : printer.docName().toLocal8Bit()),
          m_options(jobOptions(printer)), m_record(recordPath()),
          m_key(QUuid::createUuid().toByteArray(QUuid::WithoutBraces)), m_spool(std::move(spool))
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
        startThread([self] { self->run(); });
    }

    const QString &spoolName() const { return m_file; }
    qint64 sent() const { return m_sent; }
    void stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        // A stopped job is the tidying's to cancel as much as this thread's.
        const std::lock_guard lock(heldJobs().mutex);
        heldJobs().liveKeys.erase(m_key);
        heldJobs().liveIds.erase(m_job);
    }
    // The window leaves without waiting further: the print is stopped unless the thread already
    // asked for its release. Returns the outcome the window goes on with.
    Outcome leave()
    {
        bool releasing = false;
        {
            const std::lock_guard lock(m_mutex);
            releasing = m_releasing;
        }
        return decide(releasing ? Outcome::Printing : Outcome::Stopped, Cause::Unknown);
    }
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
    bool releasing()
    {
        const std::lock_guard lock(m_mutex);
        return m_releasing;
    }

    // Whether a wait on the print system goes on. After a stop the window is let go at once;
    // the waits that only learn the job to cancel, or cancel it, go on until the program ends,
    // and so does a release asked for before the stop.
    bool goOn()
    {
        if (g_quitting)
            return false;
        if (!m_stop || releasing())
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
        {
            const std::lock_guard lock(heldJobs().mutex);
            if (!m_stop)
                heldJobs().liveKeys.insert(m_key);
        }
        int job = 0;
        Outcome outcome = Outcome::Failed;
        Cause cause = Cause::Unknown;
        if (takeTidying([this] { return goOn(); })) {
            m_tidying = true;
            tidyRecord(m_record, [this] { return goOn(); });
            ServiceConnection http([this] { return goOn(); });
            if (m_stop)
                outcome = Outcome::Stopped;
            else if (http.get() && m_reader.open(QIODevice::ReadOnly))
                outcome = createAndSend(http.get(), job, cause);
            endTidying();
        }
        if (outcome == Outcome::Printing) {
            forgetJob(m_record, m_key);
            // A window that left on a stop meanwhile said the stop came too late.
            outcome = release(Outcome::Printing, Cause::Unknown);
        } else if (outcome == Outcome::Stopped || m_stop) {
            release(Outcome::Stopped, Cause::Unknown);
        } else {
            if (cause == Cause::Unknown)
                cause = diagnose(m_queue, [this] { return !g_quitting && !m_stop; });
            release(m_stop ? Outcome::Stopped : Outcome::Failed, cause);
        }
        if (job > 0 && outcome != Outcome::Printing) {
            // On a connection of its own: the one above may have stopped in the middle of a
            // request.
            m_reaping = true;
            ServiceConnection http([this] { return goOn(); });
            if (http.get() && cancelAndPurge(http.get(), m_queue, job))
                forgetJob(m_record, m_key);
        }
        const std::lock_guard lock(heldJobs().mutex);
        heldJobs().liveKeys.erase(m_key);
        heldJobs().liveIds.erase(job);
    }

    void endTidying()
    {
        if (m_tidying) {
            m_tidying = false;
            heldJobs().tidying.unlock();
        }
    }

    // Asks the print system to print a held job.
    bool releaseJob(http_t *http, int job)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_stop)
                return false;
            // From here a stop comes too late.
            m_releasing = true;
        }
        return answered(jobRequest(http, IPP_OP_RELEASE_JOB, job));
    }

    Outcome createAndSend(http_t *http, int &job, Cause &cause)
    {
        std::vector<cups_option_t> options;
        for (const auto &[name, value] : m_options)
            options.push_back(
                {const_cast<char *>(name.constData()), const_cast<char *>(value.constData())});
        char holdName[] = "job-hold-until";
        char holdValue[] = "indefinite";
        options.push_back({holdName, holdValue});
        changeRecord(m_record, [this](std::vector<HeldJob> &jobs) {
            jobs.push_back({m_key, m_queue, 0, QDateTime::currentMSecsSinceEpoch(), m_title});
        });
        // A job asked for is cancelled even when the answer comes after a stop.
        m_reaping = true;
        job = cupsCreateJob(http, m_queue.constData(), m_title.constData(), int(options.size()),
                            options.data());
        m_reaping = false;
        if (job <= 0) {
            const ipp_status_t status = cupsLastError();
            if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
                cause = Cause::Rejecting;
            // An answer that refused it: there is no job to cancel.
            if (status >= IPP_STATUS_ERROR_BAD_REQUEST && status < IPP_STATUS_ERROR_INTERNAL)
                forgetJob(m_record, m_key);
            return m_stop ? Outcome::Stopped : Outcome::Failed;
        }
        {
            const std::lock_guard lock(heldJobs().mutex);
            m_job = job;
            if (!m_stop)
                heldJobs().liveIds.insert(job);
        }
        changeRecord(m_record, [this, job](std::vector<HeldJob> &jobs) {
            for (HeldJob &held : jobs) {
                if (held.key == m_key)
                    held.id = job;
            }
        });
        endTidying();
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
        if (cupsFinishDocument(http, m_queue.constData()) > IPP_STATUS_OK_CONFLICTING)
            return m_stop ? Outcome::Stopped : Outcome::Failed;
        if (releaseJob(http, job))
            return Outcome::Printing;
        return m_stop && !releasing() ? Outcome::Stopped : Outcome::Failed;
    }

    const QByteArray m_queue;
    const QString m_file;
    const QByteArray m_title;
    const JobOptions m_options;
    const QString m_record;
    const QByteArray m_key;
    // The thread's own, until it lets the window go.
    std::unique_ptr<QTemporaryFile> m_spool;
    QFile m_reader{m_file};
    // Only the thread touches these.
    bool m_reaping = false;
    bool m_tidying = false;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    // Under heldJobs().mutex.
    int m_job = 0;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_releasing = false;
    bool m_released = false;
    Outcome m_outcome = Outcome::Failed;
    Cause m_cause = Cause::Unknown;
};

HandOffProgress g_handOffProgress;

} // namespace

void handOffSpool(const QPrinter &printer, std::unique_ptr<QTemporaryFile> &spool)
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
            // The thread is held in a call to the print system that asks nobody: the job it
            // created stays held, and is cancelled once the print system answers.
            if (job->leave() == HandOff::Outcome::Printing)
                throw PrintNotStopped{};
            QFile::remove(job->spoolName());
            throw PrintStopped{};
        } else if (progress) {
            progress(job->sent(), total);
        }
    }
    switch (job->outcome()) {
    case HandOff::Outcome::Printing:
        if (sinceStop.isValid())
            throw PrintNotStopped{};
        return;
    case HandOff::Outcome::Stopped:
        throw PrintStopped{};
    case HandOff::Outcome::Failed:
        break;
    }
    throw Error(printerError(printer.printerName(), job->cause()));
}

void tidyStoppedPrints()
{
    startThread([path = recordPath()] {
        QElapsedTimer clock;
        clock.start();
        const GoOn goOn = [&clock] { return !g_quitting && clock.elapsed() < kTidyMs; };
        if (!takeTidying(goOn))
            return;
        tidyRecord(path, goOn);
        heldJobs().tidying.unlock();
    });
}

HandOffWatch::HandOffWatch(HandOffProgress progress)
    : m_previous(std::exchange(g_handOffProgress, std::move(progress)))
{
}

HandOffWatch::~HandOffWatch()
{
    g_handOffProgress = std::move(m_previous);
}
