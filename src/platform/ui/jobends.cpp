/*
 * Learns from the print system how sent jobs ended and tells the player about those that did not
 * print. lookAtJobs takes one bounded look while its caller waits; followJobs keeps asking from a
 * background thread until no job is left open, the time runs out or the program quits. The
 * follower keeps its open jobs in a small record file, from which followLastPrint takes them up
 * again. Both ways share one set of jobs already told, under the mutex that also guards the
 * record, and messages go through tellPlayer to the application's thread.
 */
#include "platform/ui/jobends.h"

#include "platform/folders.h"
#include "platform/ownfiles.h"
#include "platform/savefile.h"
#include "platform/ui/messages.h"
#include "platform/ui/printservice.h"
#include "platform/ui/printthreads.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QList>
#include <QMetaObject>
#include <QSet>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

using namespace printservice;

namespace {

// How long the look at a print's end waits for the print system.
constexpr qint64 kEndLookMs = 3000;
// How often the jobs followed are asked about.
constexpr std::chrono::milliseconds kFollowPause{1000};
constexpr qint64 kRecordLimit = 256 * 1024;

// Atomic because setFollowMs may change it while follower threads read it.
std::atomic<qint64> g_followMs{kFollowMs};
// The newest print's follower alone writes the record.
std::atomic<int> g_newestPrint{0};

// What one look at a job says.
enum class State
{
    Printed,
    Ended,
    Held,
    Waiting,
    Unknown
};

struct Look
{
    // Unknown is the default, so a look that got no answer never passes for an end.
    State state = State::Unknown;
    QString why;
};

Look lookAt(http_t *http, int id)
{
    const JobAnswer answer = jobState(http, id);
    // A job the print system no longer knows counts as printed, so it is neither told nor followed
    // further.
    if (answer.unknown)
        return {State::Printed, {}};
    if (!answer.state)
        return {};
    switch (*answer.state) {
    case IPP_JSTATE_COMPLETED:
        return {State::Printed, {}};
    case IPP_JSTATE_CANCELED:
        return {State::Ended, causeText(Cause::ServiceCancelled, answer.said, answer.meaning)};
    case IPP_JSTATE_ABORTED:
        return {State::Ended, causeText(Cause::ServiceAborted, answer.said, answer.meaning)};
    case IPP_JSTATE_HELD:
        return {State::Held, {}};
    // Any other state, such as pending or processing, may still change, so the job stays open.
    default:
        return {State::Waiting, {}};
    }
}

// One record at a time; the jobs told already, so that each is told once in the program's life.
struct Shared
{
    std::mutex mutex;
    QSet<QByteArray> told;
};

Shared &shared()
{
    // Never deleted: a print thread still running while the program's statics are destroyed finds
    // the mutex and the set intact.
    static auto *s = new Shared;
    return *s;
}

// Built from the same three values the record keeps, so a job read back from it gets the same tag.
QByteArray tag(const TakenJob &job)
{
    return job.key + '/' + job.queue + '/' + QByteArray::number(job.id);
}

// Whether `job` is told for the first time.
bool firstTelling(const TakenJob &job)
{
    // Test and insertion share one lock, so of two threads seeing the same end just one gets true.
    const std::lock_guard lock(shared().mutex);
    if (shared().told.contains(tag(job)))
        return false;
    shared().told.insert(tag(job));
    return true;
}

// The record: the printer's name, the sheets of the print, then a line per job. Only the
// follower of the newest print, `print`, writes it.
void writeRecord(int print, const QString &printer, qint64 sheets,
                 const std::vector<TakenJob> &jobs)
{
    const std::lock_guard lock(shared().mutex);
    // Checked under the lock: a newer print that takes its number just after this test waits for
    // the mutex and then writes over this record.
    if (print != g_newestPrint)
        return;
    const QString path = followedPath();
    if (jobs.empty()) {
        removeEntry(path, {.below = QString(), .ownOnly = true, .step = false});
        return;
    }
    // Percent encoding keeps a tab or line break in the printer's name from splitting the first
    // line: "Sala 1" with 12 sheets gives "Sala%201", a tab and "12".
    QByteArray text =
        printer.toUtf8().toPercentEncoding() + '\t' + QByteArray::number(sheets) + '\n';
    for (const TakenJob &job : jobs)
        text += job.queue + '\t' + QByteArray::number(job.id) + '\t' + job.key + '\n';
    QDir().mkpath(RutaTrabajo());
    SaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
        file.commit();
}

// Runs on a print thread until its jobs are settled. When the time runs out or the program quits
// first, the record stays with the jobs still open.
void follow(const QString &printer, qint64 sheets, std::vector<TakenJob> jobs, bool haltTold)
{
    const int print = ++g_newestPrint;
    writeRecord(print, printer, sheets, jobs);
    QElapsedTimer clock;
    clock.start();
    // Reads followMs() at each call, so a new limit also reaches followers already running.
    const GoOn goOn = [&clock] { return !printThreadsQuitting() && clock.elapsed() < followMs(); };
    while (!jobs.empty() && goOn()) {
        ServiceConnection http(goOn);
        // Without a connection the round changes nothing: the jobs stay as they were and are asked
        // about after the pause.
        if (http.get()) {
            JobEnds ends;
            std::vector<TakenJob> open;
            bool waiting = false;
            for (const TakenJob &job : jobs) {
                const Look look = lookAt(http.get(), job.id);
                if (look.state == State::Ended && firstTelling(job)) {
                    // One message covers the round's ended jobs, with the first reason found.
                    if (ends.why.isEmpty())
                        ends.why = look.why;
                    ++ends.ended;
                } else if (look.state == State::Held && firstTelling(job)) {
                    tellPlayer(QStringLiteral("El trabajo enviado a la impresora %1 quedó retenido "
                                              "en su cola: el servicio de impresión no lo "
                                              "imprimirá hasta que alguien lo libere.")
                                   .arg(printer));
                } else if (look.state == State::Waiting || look.state == State::Unknown) {
                    waiting = waiting || look.state == State::Waiting;
                    open.push_back(job);
                }
            }
            if (ends.ended > 0)
                tellPlayer(endsText(printer, sheets, ends));
            // A printer that keeps jobs waiting is told once. One the print system stopped
            // prints nothing more until someone starts it: its jobs wait with it, and the start
            // tells them again.
            if (waiting) {
                bool stopped = false;
                // `waiting` is set only where a job is pushed to `open`, so front() exists here.
                // The halt is asked for even when already told, since `stopped` decides whether to
                // go on.
                const QString halt = printerHalt(http.get(), open.front().queue, &stopped);
                if (!halt.isEmpty() && !haltTold)
                    tellPlayer(haltText(printer, halt) +
                               (open.size() == 1
                                    ? QStringLiteral(" El trabajo espera en su cola.")
                                    : QStringLiteral(" Las hojas enviadas esperan en su cola.")));
                haltTold = haltTold || !halt.isEmpty();
                if (stopped)
                    open.clear();
            }
            // Jobs only ever leave the list, so a different size is enough to show that the record
            // is out of date.
            if (open.size() != jobs.size())
                writeRecord(print, printer, sheets, open);
            jobs = std::move(open);
        }
        if (!jobs.empty())
            std::this_thread::sleep_for(kFollowPause);
    }
}

} // namespace

// The asking is done on a print thread while the caller keeps processing events, user input
// excluded, so the window still repaints.
JobEnds lookAtJobs(const std::vector<TakenJob> &jobs)
{
    struct Result
    {
        std::mutex mutex;
        JobEnds ends;
        std::atomic<bool> done{false};
    };
    // Shared ownership lets a thread that finishes after the caller gave up still write to live
    // memory.
    const auto result = std::make_shared<Result>();
    startPrintThread([result, jobs] {
        QElapsedTimer clock;
        clock.start();
        JobEnds ends;
        ServiceConnection http(
            [&clock] { return !printThreadsQuitting() && clock.elapsed() < kEndLookMs; });
        for (const TakenJob &job : jobs) {
            const Look look = http.get() ? lookAt(http.get(), job.id) : Look{};
            if (look.state == State::Ended && firstTelling(job)) {
                if (ends.why.isEmpty())
                    ends.why = look.why;
                ++ends.ended;
            } else if (look.state != State::Printed && look.state != State::Ended) {
                // Held, waiting and unanswered jobs stay open. A held one is not marked as told
                // here, so a follower can still tell it.
                ++ends.waiting;
                ends.open.push_back(job);
            }
        }
        const std::lock_guard lock(result->mutex);
        result->ends = std::move(ends);
        result->done = true;
    });
    QElapsedTimer clock;
    clock.start();
    // Waits up to 4000 ms: the look's own 3000 and one second more for the thread to hand over its
    // result.
    while (!result->done && clock.elapsed() < kEndLookMs + 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    const std::lock_guard lock(result->mutex);
    // Asked again under the lock, as the thread may have finished since the loop ended; otherwise
    // every job is reported as waiting.
    if (!result->done) {
        JobEnds unknown;
        unknown.waiting = int(jobs.size());
        unknown.open = jobs;
        return unknown;
    }
    return result->ends;
}

QString endsText(const QString &printer, qint64 sheets, const JobEnds &ends)
{
    if (ends.ended == 0)
        return {};
    // A single-sheet print is named as the job itself. With 12 sheets and 3 ended, the last form
    // says that 3 were not printed.
    if (sheets <= 1)
        return QStringLiteral("El trabajo enviado a la impresora %1 no se imprimió: %2.")
            .arg(printer, ends.why);
    if (ends.ended == 1)
        return QStringLiteral("De las hojas enviadas a la impresora %1, una no se imprimió: %2.")
            .arg(printer, ends.why);
    return QStringLiteral("De las hojas enviadas a la impresora %1, %2 no se imprimieron: %3.")
        .arg(printer, QString::number(ends.ended), ends.why);
}

void followJobs(const QString &printer, qint64 sheets, std::vector<TakenJob> jobs, bool haltTold)
{
    // An empty list must not reach follow(), which would take the newest number and remove an
    // earlier print's record.
    if (jobs.empty())
        return;
    startPrintThread([printer, sheets, haltTold, jobs = std::move(jobs)]() mutable {
        follow(printer, sheets, std::move(jobs), haltTold);
    });
}

void followLastPrint()
{
    startPrintThread([] {
        std::optional<QByteArray> bytes;
        {
            // Released before follow() runs: writeRecord takes this same mutex, which cannot be
            // locked twice by one thread.
            const std::lock_guard lock(shared().mutex);
            bytes = readSmallFile(followedPath(), kRecordLimit, {.ownOnly = true, .quiet = true});
        }
        if (!bytes)
            return;
        const QList<QByteArray> lines = bytes->split('\n');
        const QList<QByteArray> head = lines.value(0).split('\t');
        if (head.size() != 2)
            return;
        std::vector<TakenJob> jobs;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> f = lines[i].split('\t');
            // Skips the empty piece after the last line break, and an id that is not a number,
            // which toInt() turns into 0.
            if (f.size() == 3 && f[1].toInt() > 0)
                jobs.push_back({f[0], f[1].toInt(), f[2]});
        }
        follow(QString::fromUtf8(QByteArray::fromPercentEncoding(head[0])), head[1].toLongLong(),
               std::move(jobs), true);
    });
}

void tellPlayer(const QString &text)
{
    // Queued because followers call this from their own threads, while widgets belong to the
    // application's; the caller goes on without waiting for the message to be closed.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [text] { Messages::information(nullptr, text); },
        Qt::QueuedConnection);
}

qint64 followMs()
{
    return g_followMs;
}

void setFollowMs(qint64 ms)
{
    g_followMs = ms;
}

QString followedPath()
{
    return RutaTrabajo() + QStringLiteral("/impresiones-seguidas");
}
