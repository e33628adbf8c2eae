#include "platform/ui/printhandoff.h"

#include "platform/error.h"
#include "platform/ui/jobends.h"
#include "platform/ui/printservice.h"
#include "platform/ui/printstop.h"
#include "platform/ui/printthreads.h"
#include "platform/ui/stoppedjobs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryFile>
#include <QUuid>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cups/cups.h>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

using namespace printservice;
using namespace stoppedjobs;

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
// How long a hand-off whose release went unanswered asks the print system what became of the
// job before it says it does not know.
constexpr qint64 kSettleMs = 10000;
// How long the window waits, after a stop that came once the release was asked, for the print
// system to say whether the job was still held (and so is cancelled) or taken: the settling's
// bound and one more poll of a connection.
constexpr qint64 kReleaseStopWaitMs = kSettleMs + qint64(kServicePollSeconds * 1000) + kStopWaitMs;
// How long a failed hand-off asks whether the print system still knows its job.
constexpr qint64 kLostProbeMs = 3000;
// How often a job whose fate is not known yet is asked about.
constexpr std::chrono::milliseconds kFollowPause{250};

// Why the print system could not take a job: the cause and, where it gave them, its words or
// what its reasons mean.
struct Failure
{
    Cause cause = Cause::Unknown;
    QString said;
    QString meaning;
};

// What a failed request on this thread says: the print system's refusal in its own words, or
// the connection lost where no answer came.
Failure lastFailure()
{
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        return {Cause::Rejecting, {}, {}};
    if (lastAnswerRefused())
        return {Cause::Refused, lastAnswerWords(), {}};
    return {Cause::ConnectionLost, {}, {}};
}

std::atomic<qint64> g_unwatchedSilenceMs{kUnwatchedSilenceMs};

// The hand-off of a finished spool file to the print system, on a thread of its own: the job is
// created held, the file sent piece by piece, the job closed and then, unless a stop was asked,
// released, which is when it prints. A stop asked before the release lets the window go within
// a moment whatever the print system does: the spool file is deleted and the job, never
// released, is cancelled and purged from the queue's history once the print system answers, by
// this thread, the next job or the next start (the record keeps it till then).
class HandOff : public std::enable_shared_from_this<HandOff>
{
public:
    enum class Outcome
    {
        Printing,
        Stopped,
        Failed,
        // Its release was asked for and the print system never said what became of it: the job
        // is followed until it does.
        Uncertain,
        // Stopped once its release was asked for, and the print system has not said yet what
        // became of the job: it is cancelled as soon as it is seen.
        Following
    };
    // Why an Uncertain outcome is not known.
    enum class Unknowing
    {
        Silent,
        // The print system answered that it knows no such job.
        JobUnknown
    };

    HandOff(const QPrinter &printer, std::unique_ptr<QTemporaryFile> spool)
        : m_printer(printer.printerName()), m_queue(queueOf(printer.printerName())),
          m_file(spool->fileName()), m_key(QUuid::createUuid().toByteArray(QUuid::WithoutBraces)),
          m_title(uniqueTitle(printer.docName().isEmpty() ? QByteArrayLiteral("Corvanta")
                                                          : printer.docName().toLocal8Bit(),
                              m_key)),
          m_options(jobOptions(printer)), m_spool(std::move(spool))
    {
        // The thread deletes the spool file: the system frees a big file's disk when its last
        // descriptor closes, which takes long.
        m_spool->moveToThread(nullptr);
        m_reader.moveToThread(nullptr);
        m_heard.start();
    }
    HandOff(const HandOff &) = delete;
    HandOff &operator=(const HandOff &) = delete;

    // Runs `self` on a thread that keeps it until the thread ends.
    static void start(const std::shared_ptr<HandOff> &self)
    {
        startPrintThread([self] { self->run(); });
    }

    const QString &spoolName() const { return m_file; }
    qint64 sent() const { return m_sent; }
    // How long the print system has said nothing to this hand-off.
    qint64 silence()
    {
        const std::lock_guard lock(m_mutex);
        return m_heard.elapsed();
    }
    // A stop once the release was asked is final all the same: the job is followed, on a thread
    // of its own, until it is cancelled, or seen printed or ended by the print system. A
    // release still on its way meets a cancelled job. A stop of the program's own, on a print
    // system silent too long (`byPlayer` false), follows it as a job whose fate is not known.
    void stop(bool byPlayer)
    {
        int job = 0;
        bool follow = false;
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
            job = m_job;
            follow = m_releasing && job > 0 && !m_following;
            m_following = m_following || follow;
        }
        // A stopped job is the tidying's to cancel as much as this thread's.
        dropLive(m_key, job);
        if (follow)
            startPrintThread(
                [self = shared_from_this(), job, byPlayer] { self->follow(job, byPlayer); });
    }
    // The window leaves without waiting further: the print is stopped, and a job whose release
    // was asked is followed until it can be cancelled. Returns the outcome the window goes on
    // with.
    Outcome leave() { return decide(following() ? Outcome::Following : Outcome::Stopped, {}); }
    const QByteArray &key() const { return m_key; }
    int jobId() { return locked(m_job); }
    bool following() { return locked(m_following); }
    // Whether this call is the one that sets a follower going.
    bool startFollowing()
    {
        const std::lock_guard lock(m_mutex);
        return !std::exchange(m_following, true);
    }
    // Whether the print system was asked to print the job: a stop from then on is honoured only
    // if it says the job is still held.
    bool releaseAsked() { return locked(m_releasing); }
    // Waits at most `ms`; true once the window may go on.
    bool wait(int ms)
    {
        std::unique_lock lock(m_mutex);
        return m_ended.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_released; });
    }
    Outcome outcome() { return locked(m_outcome); }
    Failure failure() { return locked(m_failure); }
    Unknowing unknowing() { return locked(m_unknowing); }
    // How far the order to print the job went, as the program saw it.
    enum class Order
    {
        // Not yet written whole: the print system cannot have acted on it.
        NotSent,
        // Written whole and not answered: the print system may or may not have it.
        SentUnanswered,
        // The print system answered that it has it, or showed the job released.
        Answered
    };
    Order order() const { return m_order; }
    // What keeps the printer from printing the job the print system took, "" when nothing
    // does.
    QString halt() { return locked(m_halt); }

private:
    // A copy of a member the print's threads share, read under its lock.
    template <class T> T locked(const T &member)
    {
        const std::lock_guard lock(m_mutex);
        return member;
    }

    // The print system answered, or took a piece of the document.
    void heard()
    {
        const std::lock_guard lock(m_mutex);
        m_heard.restart();
    }

    // Whether a wait on the print system goes on. After a stop the window is let go at once;
    // the waits that only learn the job to cancel, or cancel it, go on until the program ends.
    // A release asked for before the stop is the follower's to settle.
    bool goOn()
    {
        if (printThreadsQuitting())
            return false;
        if (!m_stop)
            return true;
        if (releaseAsked())
            return false;
        release(Outcome::Stopped, {});
        return m_reaping;
    }

    // Lets the window go with `outcome`; the spool file goes first. Only the first call counts:
    // returns the outcome the window goes on with.
    Outcome release(Outcome outcome, const Failure &failure) noexcept
    {
        if (m_spool) {
            m_reader.close();
            m_spool.reset();
        }
        return decide(outcome, failure);
    }

    Outcome decide(Outcome outcome, const Failure &failure) noexcept
    {
        const std::lock_guard lock(m_mutex);
        if (!m_released) {
            m_released = true;
            m_outcome = outcome;
            m_failure = failure;
            m_ended.notify_all();
        }
        return m_outcome;
    }

    void run() noexcept
    {
        if (!m_stop)
            keepLive(m_key);
        int job = 0;
        Outcome outcome = Outcome::Failed;
        Failure failure;
        if (takeTidying([this] { return goOn(); })) {
            m_tidying = true;
            tidyRecord([this] { return goOn(); });
            heard();
            ServiceConnection http([this] { return goOn(); });
            if (m_stop)
                outcome = Outcome::Stopped;
            else if (http.get() && m_reader.open(QIODevice::ReadOnly))
                outcome = createAndSend(http.get(), job, failure);
            endJobTidying();
        }
        if (following()) {
            // The stop's follower settles the job and tells what became of it.
            dropLive(m_key, job);
            return;
        }
        if (outcome == Outcome::Printing) {
            forgetJob(m_key);
            // A window that left on a stop meanwhile said the stop came too late.
            outcome = release(Outcome::Printing, {});
        } else if (outcome == Outcome::Uncertain) {
            // Followed until the print system says what became of it; the record keeps it
            // for the tidying, which cancels it only while it is still held, never once it
            // prints.
            if (release(Outcome::Uncertain, {}) == Outcome::Uncertain &&
                unknowing() == Unknowing::Silent && startFollowing())
                startPrintThread([self = shared_from_this(), job] { self->follow(job, false); });
        } else if (failure.cause == Cause::ServiceCancelled ||
                   failure.cause == Cause::ServiceAborted) {
            // Ended by the print system itself, stop or not: the player is told so.
            release(Outcome::Failed, failure);
        } else if (outcome == Outcome::Stopped || m_stop) {
            release(Outcome::Stopped, {});
        } else {
            // The print system's state now says more than a lost connection or a refusal, unless
            // it answers again as if nothing happened.
            if (failure.cause == Cause::Unknown || failure.cause == Cause::ConnectionLost ||
                failure.cause == Cause::Refused) {
                const Cause now =
                    diagnose(m_queue, [this] { return !printThreadsQuitting() && !m_stop; });
                if (now != Cause::Unknown)
                    failure = {now, {}, {}};
                else if (job > 0 && jobLost(job))
                    failure = {Cause::ServiceRestarted, {}, {}};
            }
            release(m_stop ? Outcome::Stopped : Outcome::Failed, failure);
        }
        if (job > 0 && outcome != Outcome::Printing && outcome != Outcome::Uncertain &&
            !m_leaveJob) {
            // On a connection of its own: the one above may have stopped in the middle of a
            // request.
            m_reaping = true;
            ServiceConnection http([this] { return goOn(); });
            if (http.get() && cancelAndPurge(http.get(), m_queue, job))
                forgetJob(m_key);
        }
        dropLive(m_key, job);
    }

    // Follows job `job`, whose release was asked and whose fate the window did not wait for,
    // until the print system says what became of it, for followMs() at most: the record keeps
    // it for the tidying of the next print or start. A stopped print's job is cancelled wherever
    // it has not begun to print; another only while it is still held, its order to print lost.
    // What the window could not tell is told once known.
    void follow(int job, bool stopped) noexcept
    {
        if (stopped)
            markStopped(m_key);
        QElapsedTimer clock;
        clock.start();
        const GoOn goOn = [&clock] {
            return !printThreadsQuitting() && clock.elapsed() < followMs();
        };
        const QString the = (stopped ? QStringLiteral("el trabajo detenido en la impresora %1")
                                     : QStringLiteral("el trabajo enviado a la impresora %1"))
                                .arg(m_printer);
        const QString it = QLatin1Char('E') + the.mid(1);
        while (goOn()) {
            ServiceConnection http(goOn);
            const JobAnswer answer = http.get() ? jobState(http.get(), job) : JobAnswer{};
            if (answer.answered)
                heard();
            if (answer.unknown) {
                forgetJob(m_key);
                settle(stopped ? Outcome::Stopped : Outcome::Uncertain, {},
                       QStringLiteral("El servicio de impresión ya no conoce ") + the +
                           (stopped ? QStringLiteral(", así que no se imprimirá.")
                                    : QStringLiteral(": no se sabe si se imprimió.")));
                return;
            }
            const bool held = answer.state == IPP_JSTATE_HELD;
            const bool waiting =
                answer.state == IPP_JSTATE_PENDING || answer.state == IPP_JSTATE_STOPPED;
            if (held || (stopped && waiting)) {
                if (cancelAndPurge(http.get(), m_queue, job)) {
                    forgetJob(m_key);
                    settle(Outcome::Stopped, {},
                           stopped ? it + QStringLiteral(" se canceló: no se imprimirá.")
                                   : it + QStringLiteral(" no se imprimió: la orden de imprimirlo "
                                                         "no llegó al servicio de impresión. Se "
                                                         "canceló para que no se imprima tarde; "
                                                         "puede imprimirlo otra vez."));
                    return;
                }
            } else if (answer.state == IPP_JSTATE_CANCELED || answer.state == IPP_JSTATE_ABORTED) {
                Failure failure;
                endedByService(answer, failure);
                settle(Outcome::Failed, failure,
                       it + QStringLiteral(" no se imprimió: ") +
                           causeText(failure.cause, failure.said, failure.meaning) +
                           QLatin1Char('.'));
                return;
            } else if (answer.state == IPP_JSTATE_COMPLETED ||
                       (stopped && answer.state == IPP_JSTATE_PROCESSING)) {
                forgetJob(m_key);
                settle(Outcome::Printing, {},
                       stopped ? it + QStringLiteral(" se imprimió de todos modos: el servicio de "
                                                     "impresión ya había recibido la orden de "
                                                     "imprimirlo.")
                               : it + QStringLiteral(" se imprimió."));
                return;
            }
            std::this_thread::sleep_for(kFollowPause);
        }
        // Left to the record: a window still waiting goes on.
        decide(stopped ? Outcome::Following : Outcome::Uncertain, {});
    }

    // Lets a window still waiting go on with `outcome`; once it went on without it, `later`
    // tells the player.
    void settle(Outcome outcome, const Failure &failure, const QString &later)
    {
        if (decide(outcome, failure) != outcome || outcome == Outcome::Uncertain)
            tellPlayer(later);
    }

    // Whether the print system, asked once more for a moment, says it knows no job `job` it
    // had created: it started again and lost it, and there is nothing left to cancel.
    bool jobLost(int job)
    {
        QElapsedTimer clock;
        clock.start();
        ServiceConnection http([this, &clock] {
            return !printThreadsQuitting() && !m_stop && clock.elapsed() < kLostProbeMs;
        });
        if (!http.get() || !jobState(http.get(), job).unknown)
            return false;
        m_leaveJob = true;
        forgetJob(m_key);
        return true;
    }

    void endJobTidying()
    {
        if (m_tidying) {
            m_tidying = false;
            endTidying();
        }
    }

    // Asks the print system to print a held job: Printing once it said it took the release,
    // Stopped when a stop came first. A release whose answer was lost, or refused (libcups may
    // have sent it again after the print system took it), is settled by asking the job's state.
    // The service itself cancelled or aborted the job after it took it: nothing of it is ours to
    // cancel any more, and the player is told the service's own reason.
    Outcome endedByService(const JobAnswer &answer, Failure &failure)
    {
        m_leaveJob = true;
        forgetJob(m_key);
        failure = {*answer.state == IPP_JSTATE_CANCELED ? Cause::ServiceCancelled
                                                        : Cause::ServiceAborted,
                   answer.said, answer.meaning};
        return Outcome::Failed;
    }

    Outcome releaseJob(http_t *http, int job, Failure &failure)
    {
        // The whole document is with the print system.
        m_reader.close();
        m_spool.reset();
        {
            const std::lock_guard lock(m_mutex);
            if (m_stop)
                return Outcome::Stopped;
            // From here a stop comes too late.
            m_releasing = true;
        }
        if (release(http, job))
            return followTaken(job, failure);
        return settleRelease(job, failure);
    }

    // One look, once the print system took the order, at the job and its printer, on a
    // connection of its own for a moment: a job it already gave up or cancelled is told with its
    // reason, and a printer that keeps a waiting job from printing is told too.
    Outcome followTaken(int job, Failure &failure)
    {
        QElapsedTimer clock;
        clock.start();
        ServiceConnection http(
            [&clock] { return !printThreadsQuitting() && clock.elapsed() < kLostProbeMs; });
        if (!http.get())
            return Outcome::Printing;
        const JobAnswer answer = jobState(http.get(), job);
        if (!answer.state)
            return Outcome::Printing;
        switch (*answer.state) {
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED:
            return endedByService(answer, failure);
        case IPP_JSTATE_COMPLETED:
            return Outcome::Printing;
        default:
            break;
        }
        const QString halt = printerHalt(http.get(), m_queue);
        const std::lock_guard lock(m_mutex);
        m_halt = halt;
        return Outcome::Printing;
    }

    // Asks the print system to print held job `job`; true once it said it took the order. An
    // order that reached it whole and went unanswered may have been acted on; one it refused,
    // or that never reached it whole, was not.
    bool release(http_t *http, int job)
    {
        const Sent sent = sendJobRequest(http, IPP_OP_RELEASE_JOB, job, [this] {
            if (m_order != Order::Answered)
                m_order = Order::SentUnanswered;
        });
        if (!sent.reached)
            return false;
        if (!sent.response) {
            m_releaseReached = true;
            return false;
        }
        const bool taken = ippGetStatusCode(sent.response) <= IPP_STATUS_OK_CONFLICTING;
        if (taken)
            m_order = Order::Answered;
        if (!taken) {
            m_refused = true;
            m_refusal = QString::fromUtf8(stringOf(sent.response, "status-message")).trimmed();
        }
        ippDelete(sent.response);
        return taken;
    }

    // Why a job that stayed held did not print: the order to print it was lost, refused or
    // never reached the print system.
    Failure stayedHeld() const
    {
        if (m_releaseReached)
            return {Cause::ReleaseUnanswered, {}, {}};
        if (m_refused)
            return {Cause::Refused, m_refusal, {}};
        return {Cause::ReleaseNotReached, {}, {}};
    }

    // What became of job `job` after its release went unanswered, asked on connections of its
    // own for at most kSettleMs. A job the print system took, released or printed is Printing;
    // one still held is Stopped when a stop was asked (the caller cancels it), else asked to
    // print once more, and Failed (cancelled by the caller) if it stays held; one cancelled or
    // aborted there is Failed, with the print system's reason, and left alone. With no answer
    // at all, or one that knows no such job, it is Uncertain once an order to print reached
    // the print system; while none did, nothing can have printed it: Failed.
    Outcome settleRelease(int job, Failure &failure)
    {
        QElapsedTimer clock;
        clock.start();
        const GoOn goOn = [this, &clock] {
            return !printThreadsQuitting() && clock.elapsed() < kSettleMs && !following();
        };
        bool askedAgain = false;
        while (goOn()) {
            ServiceConnection http(goOn);
            const JobAnswer answer = http.get() ? jobState(http.get(), job) : JobAnswer{};
            if (answer.answered)
                heard();
            if (answer.unknown) {
                if (!m_releaseReached) {
                    m_leaveJob = true;
                    forgetJob(m_key);
                    failure = {Cause::ServiceRestarted, {}, {}};
                    return Outcome::Failed;
                }
                const std::lock_guard lock(m_mutex);
                m_unknowing = Unknowing::JobUnknown;
                return Outcome::Uncertain;
            }
            if (answer.state) {
                switch (*answer.state) {
                case IPP_JSTATE_HELD: {
                    {
                        // A stop from here on comes too late only if this release is taken.
                        const std::lock_guard lock(m_mutex);
                        if (m_stop)
                            return Outcome::Stopped;
                    }
                    if (askedAgain) {
                        failure = stayedHeld();
                        return Outcome::Failed;
                    }
                    askedAgain = true;
                    if (release(http.get(), job))
                        return Outcome::Printing;
                    continue;
                }
                case IPP_JSTATE_CANCELED:
                case IPP_JSTATE_ABORTED:
                    return endedByService(answer, failure);
                default:
                    // Pending, printing or printed: it had the order.
                    m_order = Order::Answered;
                    return Outcome::Printing;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        if (m_releaseReached)
            return Outcome::Uncertain;
        failure = stayedHeld();
        return Outcome::Failed;
    }

    Outcome createAndSend(http_t *http, int &job, Failure &failure)
    {
        std::vector<cups_option_t> options;
        for (const auto &[name, value] : m_options)
            options.push_back(
                {const_cast<char *>(name.constData()), const_cast<char *>(value.constData())});
        char holdName[] = "job-hold-until";
        char holdValue[] = "indefinite";
        options.push_back({holdName, holdValue});
        addJob({m_key, m_queue, 0, QDateTime::currentMSecsSinceEpoch(), m_title});
        // A job asked for is cancelled even when the answer comes after a stop.
        m_reaping = true;
        job = cupsCreateJob(http, m_queue.constData(), m_title.constData(), int(options.size()),
                            options.data());
        m_reaping = false;
        heard();
        if (job <= 0) {
            const ipp_status_t status = cupsLastError();
            failure = lastFailure();
            // An answer that refused it: there is no job to cancel.
            if (status >= IPP_STATUS_ERROR_BAD_REQUEST && status < IPP_STATUS_ERROR_INTERNAL)
                forgetJob(m_key);
            return m_stop ? Outcome::Stopped : Outcome::Failed;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_job = job;
        }
        if (!m_stop)
            keepLiveId(job);
        setJobId(m_key, job);
        endJobTidying();
        if (m_stop)
            return Outcome::Stopped;
        const auto failed = [this, &failure] {
            failure = lastFailure();
            return m_stop ? Outcome::Stopped : Outcome::Failed;
        };
        if (cupsStartDocument(http, m_queue.constData(), job, m_title.constData(), CUPS_FORMAT_AUTO,
                              1) != HTTP_STATUS_CONTINUE)
            return failed();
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
                return failed();
            m_sent += n;
            heard();
        }
        if (cupsFinishDocument(http, m_queue.constData()) > IPP_STATUS_OK_CONFLICTING)
            return failed();
        heard();
        return releaseJob(http, job, failure);
    }

    const QString m_printer;
    const QByteArray m_queue;
    const QString m_file;
    const QByteArray m_key;
    const QByteArray m_title;
    const JobOptions m_options;
    // The thread's own, until it lets the window go.
    std::unique_ptr<QTemporaryFile> m_spool;
    QFile m_reader{m_file};
    // Only the thread touches these.
    bool m_reaping = false;
    bool m_tidying = false;
    // The print system ended the job itself: nothing of it is left to cancel or purge.
    bool m_leaveJob = false;
    // An order to print the job reached the print system whole and its answer was lost: it may
    // have printed the job.
    std::atomic<bool> m_releaseReached{false};
    std::atomic<Order> m_order{Order::NotSent};
    // The print system refused an order to print the job, in these words.
    bool m_refused = false;
    QString m_refusal;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    std::mutex m_mutex;
    std::condition_variable m_ended;
    // Under m_mutex.
    int m_job = 0;
    QElapsedTimer m_heard;
    bool m_releasing = false;
    // A thread of its own follows the job until its fate is known.
    bool m_following = false;
    bool m_released = false;
    Outcome m_outcome = Outcome::Failed;
    Failure m_failure;
    Unknowing m_unknowing = Unknowing::Silent;
    QString m_halt;
};

} // namespace

qint64 unwatchedSilenceMs()
{
    return g_unwatchedSilenceMs;
}

void setUnwatchedSilenceMs(qint64 ms)
{
    g_unwatchedSilenceMs = ms;
}

void handOffSpool(const QPrinter &printer, std::unique_ptr<QTemporaryFile> &spool, PrintStop &stop)
{
    const bool watched = stop.watched();
    const qint64 total = QFileInfo(spool->fileName()).size();
    // Shown before the print system is first asked, which may keep the thread waiting.
    if (watched && stop.handOff(0, total))
        throw PrintStopped{};
    const auto job = std::make_shared<HandOff>(printer, std::move(spool));
    HandOff::start(job);
    const QString name = printer.printerName();
    // Says only what the program saw of the order to print: whether the print system had it is
    // known only once it answered so, and the job is followed till then.
    const auto uncertain = [&name, &job] {
        QString why;
        if (job->unknowing() == HandOff::Unknowing::JobUnknown) {
            why = QStringLiteral("el servicio de impresión respondió que no conoce el trabajo que "
                                 "se le mandó imprimir. Puede que se haya impreso.");
        } else {
            switch (job->order()) {
            case HandOff::Order::Answered:
                why = QStringLiteral("el servicio de impresión dejó de responder después de "
                                     "recibir la orden de imprimirlo.");
                break;
            case HandOff::Order::SentUnanswered:
                why = QStringLiteral("se envió al servicio de impresión la orden de imprimirlo y "
                                     "no contestó.");
                break;
            case HandOff::Order::NotSent:
                why = QStringLiteral("el servicio de impresión no respondía mientras se le "
                                     "enviaba la orden de imprimirlo.");
                break;
            }
            why += QStringLiteral(" Se sigue el trabajo: si sigue retenido se cancelará, para que "
                                  "no se imprima tarde, y se le dirá qué fue de él en cuanto el "
                                  "servicio de impresión conteste.");
        }
        return PrintUncertain{
            (QStringLiteral("No se sabe todavía si el trabajo se imprimió en la impresora %1: ") +
             why)
                .arg(name)};
    };
    // A stop once the release was asked, not answered yet.
    const auto followed = [] {
        return PrintStopped{QStringLiteral(
            "No se sabe todavía si la impresión se detuvo a tiempo: se había enviado al servicio "
            "de impresión la orden de imprimir el trabajo y no ha contestado. El trabajo se "
            "cancelará en cuanto el servicio de impresión lo muestre, y se le dirá si ya se había "
            "impreso.")};
    };
    // With "Detener" on screen the player decides how long to wait; without, a print system
    // silent for unwatchedSilenceMs() is given up.
    const auto waitOn = [&] {
        if (watched)
            return stop.handOff(job->sent(), total);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return job->silence() >= unwatchedSilenceMs();
    };
    QElapsedTimer sinceStop;
    // Once the release was asked, only the print system can say whether a stop came in time.
    const auto stopBound = [&] {
        return watched && job->releaseAsked() ? kReleaseStopWaitMs : kStopWaitMs;
    };
    while (!job->wait(20)) {
        if (!sinceStop.isValid()) {
            if (waitOn()) {
                job->stop(watched);
                sinceStop.start();
                if (watched)
                    stop.stopping(job->releaseAsked(), stopBound());
            }
        } else if (sinceStop.elapsed() >= stopBound()) {
            // The thread is held in a call to the print system that asks nobody: the job it
            // created stays held, and is cancelled once the print system answers. Once its
            // release was asked, only the print system can say whether the stop came in time.
            const HandOff::Outcome left = job->leave();
            QFile::remove(job->spoolName());
            if (left == HandOff::Outcome::Following && !watched)
                throw uncertain();
            if (left == HandOff::Outcome::Following)
                throw followed();
            if (!watched)
                throw Error(printerError(name, Cause::ServiceSilent));
            throw PrintStopped{};
        } else if (watched) {
            stop.stopping(job->releaseAsked(), stopBound() - sinceStop.elapsed());
        } else {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    switch (job->outcome()) {
    case HandOff::Outcome::Printing:
        stop.jobTaken(name, {queueOf(name), job->jobId(), job->key()});
        if (const QString halt = job->halt(); !halt.isEmpty())
            stop.printerHalted(haltText(name, halt));
        if (sinceStop.isValid() && watched)
            throw PrintNotStopped{};
        return;
    case HandOff::Outcome::Uncertain:
        throw uncertain();
    case HandOff::Outcome::Following:
        if (!watched)
            throw uncertain();
        throw followed();
    case HandOff::Outcome::Stopped:
        if (!watched)
            throw Error(printerError(name, Cause::ServiceSilent));
        throw PrintStopped{};
    case HandOff::Outcome::Failed:
        break;
    }
    const Failure failure = job->failure();
    throw Error(printerError(name, failure.cause, failure.said, failure.meaning));
}
