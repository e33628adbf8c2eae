#include "platform/ui/stoppedjobs.h"

#include "platform/folders.h"
#include "platform/ownfiles.h"
#include "platform/pathlooks.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"
#include "platform/ui/printthreads.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cups/cups.h>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

using namespace printservice;

namespace stoppedjobs {

namespace {

constexpr qint64 kRecordLimit = 1024 * 1024;

// The record's file is read and written under `file` alone; the jobs and keys of the hand-offs
// running now under `live`, which a stop takes on the window thread and no file or network
// wait ever holds.
struct State
{
    std::mutex file;
    QString problem;
    std::mutex live;
    std::set<QByteArray> liveKeys;
    std::set<int> liveIds;
    std::timed_mutex tidying;
};

// Never destroyed: a thread left waiting on a silent print system may outlive every static.
State &state()
{
    static auto *s = new State;
    return *s;
}

QByteArray token(const QByteArray &key)
{
    return QByteArray(key).replace('-', QByteArray());
}

std::vector<HeldJob> parse(const QByteArray &bytes)
{
    std::vector<HeldJob> jobs;
    for (const QByteArray &line : bytes.split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        // The queue may be "": a job of the print system's default destination.
        if (f.size() < 5 || f.size() > 7 || f[0].isEmpty())
            continue;
        jobs.push_back({f[0], f[1], f[2].toInt(), f[3].toLongLong(),
                        QByteArray::fromPercentEncoding(f[4]), f.size() > 5 ? f[5].toLongLong() : 0,
                        f.size() > 6 && f[6] == "1"});
    }
    return jobs;
}

std::vector<HeldJob> readUnlocked()
{
    const std::optional<QByteArray> bytes =
        readSmallFile(recordPath(), kRecordLimit, {.ownOnly = true, .quiet = true});
    return bytes ? parse(*bytes) : std::vector<HeldJob>{};
}

QString failure(const QString &reason)
{
    return withReason(QStringLiteral("No se pudo guardar el archivo %1.")
                          .arg(QDir::toNativeSeparators(recordPath())),
                      reason);
}

// Writes `jobs` as the record, or removes it when there are none: only over nothing or a
// regular file of the running user.
QString writeUnlocked(const std::vector<HeldJob> &jobs)
{
    const QString path = recordPath();
    const QString inTheWay = savelayer::inTheWay(path);
    if (!inTheWay.isEmpty())
        return failure(inTheWay);
    if (jobs.empty()) {
        if (removeEntry(path, {.below = QString(), .ownOnly = true, .step = false}))
            return {};
        return failure(systemReason(errno));
    }
    QByteArray text;
    for (const HeldJob &job : jobs) {
        text += job.key + '\t' + job.queue + '\t' + QByteArray::number(job.id) + '\t' +
                QByteArray::number(job.asked) + '\t' + job.title.toPercentEncoding() + '\t' +
                QByteArray::number(job.letGo) + '\t' + (job.stopped ? '1' : '0') + '\n';
    }
    QDir().mkpath(RutaTrabajo());
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.errorString());
    if (file.write(text) != text.size() || !file.commit())
        return failure(file.errorString());
    return {};
}

// Changes the record with `change`; a record that cannot be written stays as it was, and the
// reason is kept for the window to tell.
QString change(const std::function<void(std::vector<HeldJob> &)> &edit)
{
    State &s = state();
    const std::lock_guard lock(s.file);
    std::vector<HeldJob> jobs = readUnlocked();
    edit(jobs);
    const QString problem = writeUnlocked(jobs);
    if (!problem.isEmpty())
        s.problem = problem;
    return problem;
}

// Whether an answer about a job is one of ours, titled `title`, held or, with `waiting`, waiting
// in its queue.
bool heldOfOurs(ipp_t *job, const QByteArray &title, bool waiting = false)
{
    ipp_attribute_t *state = ippFindAttribute(job, "job-state", IPP_TAG_ENUM);
    const int s = state ? ippGetInteger(state, 0) : 0;
    return (s == IPP_JSTATE_HELD ||
            (waiting && (s == IPP_JSTATE_PENDING || s == IPP_JSTATE_STOPPED))) &&
           title == stringOf(job, "job-name") &&
           qstrcmp(stringOf(job, "job-originating-user-name"), cupsUser()) == 0;
}

const std::vector<const char *> &jobAttributes()
{
    static const std::vector<const char *> attributes = {
        "job-id", "job-state", "job-name", "job-originating-user-name", "time-at-creation"};
    return attributes;
}

// The held jobs of ours titled as `job` on its queue made since it was asked for, that no
// running hand-off owns; nullopt when the print system did not answer, and `queueGone` when it
// knows no such queue.
std::optional<std::vector<int>> heldSince(http_t *http, const HeldJob &job,
                                          const std::set<int> &live, bool &queueGone)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOBS);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", job.queue.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(jobAttributes().size()), nullptr, jobAttributes().data());
    ipp_t *response = cupsDoRequest(http, request, "/");
    if (!response)
        return std::nullopt;
    const ipp_status_t status = ippGetStatusCode(response);
    if (status == IPP_STATUS_ERROR_NOT_FOUND) {
        ippDelete(response);
        queueGone = true;
        return std::vector<int>{};
    }
    std::vector<int> stale;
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
        return std::nullopt;
    return stale;
}

// What a look at a recorded job came to.
enum class Look
{
    // Nothing is left to do for it.
    Settled,
    // The print system did not answer, or did not take the cancel.
    Unanswered,
    // The print system answered and has no job of it yet.
    Unseen
};

// Cancels a recorded job if it is still held.
Look tidyJob(http_t *http, const HeldJob &job, const std::set<int> &live)
{
    if (job.id > 0) {
        ipp_t *response = jobRequest(http, IPP_OP_GET_JOB_ATTRIBUTES, job.id, jobAttributes());
        if (!response)
            return Look::Unanswered;
        const ipp_status_t status = ippGetStatusCode(response);
        const bool held =
            status <= IPP_STATUS_OK_CONFLICTING && heldOfOurs(response, job.title, job.stopped);
        ippDelete(response);
        if (held)
            return cancelAndPurge(http, job.queue, job.id) ? Look::Settled : Look::Unanswered;
        // Gone, or printed by someone else's will: not ours to touch.
        return status <= IPP_STATUS_OK_CONFLICTING || status == IPP_STATUS_ERROR_NOT_FOUND
                   ? Look::Settled
                   : Look::Unanswered;
    }
    // The print system may have created the job without saying its number: it is known by the
    // title unique to its print. An entry whose title is not one (an earlier release's) proves
    // nothing, and is only forgotten.
    if (!job.title.endsWith(" [" + token(job.key) + ']'))
        return Look::Settled;
    bool queueGone = false;
    const std::optional<std::vector<int>> stale = heldSince(http, job, live, queueGone);
    if (!stale)
        return Look::Unanswered;
    // A queue the print system does not know takes no job.
    if (queueGone)
        return Look::Settled;
    if (stale->empty())
        return Look::Unseen;
    bool done = true;
    for (const int staleId : *stale)
        done = cancelAndPurge(http, job.queue, staleId) && done;
    return done ? Look::Settled : Look::Unanswered;
}

// Whether an entry whose job the print system has not shown may be forgotten: once no request
// for it can still be on its way.
bool pastArrival(const HeldJob &job, qint64 now)
{
    return job.letGo > 0 && now - job.letGo >= kArrivalMs;
}

} // namespace

QString recordPath()
{
    return RutaTrabajo() + QStringLiteral("/impresiones-detenidas");
}

QByteArray uniqueTitle(const QByteArray &base, const QByteArray &key)
{
    return base + " [" + token(key) + ']';
}

bool isPrintTitle(const QByteArray &title)
{
    // " [" and the 32 hexadecimal digits of a key, then "]".
    constexpr qsizetype kToken = 32;
    if (title.size() < kToken + 3 || !title.endsWith(']') ||
        title.mid(title.size() - kToken - 3, 2) != " [")
        return false;
    for (const char c : title.mid(title.size() - kToken - 1, kToken)) {
        if (!std::isxdigit(uchar(c)))
            return false;
    }
    return true;
}

std::vector<HeldJob> readJobs()
{
    const std::lock_guard lock(state().file);
    return readUnlocked();
}

QString addJob(const HeldJob &job)
{
    return change([&job](std::vector<HeldJob> &jobs) {
        jobs.push_back(job);
        if (jobs.size() > size_t(kRecordEntries))
            jobs.erase(jobs.begin(), jobs.end() - kRecordEntries);
    });
}

QString setJobId(const QByteArray &key, int id)
{
    return change([&key, id](std::vector<HeldJob> &jobs) {
        for (HeldJob &held : jobs) {
            if (held.key == key)
                held.id = id;
        }
    });
}

QString forgetJob(const QByteArray &key)
{
    return change([&key](std::vector<HeldJob> &jobs) {
        std::erase_if(jobs, [&key](const HeldJob &job) { return job.key == key; });
    });
}

QString markStopped(const QByteArray &key)
{
    return change([&key](std::vector<HeldJob> &jobs) {
        for (HeldJob &held : jobs) {
            if (held.key == key)
                held.stopped = true;
        }
    });
}

QString takeRecordProblem()
{
    const std::lock_guard lock(state().file);
    return std::exchange(state().problem, QString());
}

void keepLive(const QByteArray &key)
{
    const std::lock_guard lock(state().live);
    state().liveKeys.insert(key);
}

void keepLiveId(int id)
{
    const std::lock_guard lock(state().live);
    state().liveIds.insert(id);
}

void dropLive(const QByteArray &key, int id)
{
    const std::lock_guard lock(state().live);
    state().liveKeys.erase(key);
    state().liveIds.erase(id);
}

bool takeTidying(const GoOn &goOn)
{
    while (!state().tidying.try_lock_for(std::chrono::milliseconds(100))) {
        if (!goOn())
            return false;
    }
    return true;
}

void endTidying()
{
    state().tidying.unlock();
}

bool tidyRecord(const GoOn &goOn)
{
    std::vector<HeldJob> jobs = readJobs();
    std::set<int> live;
    {
        State &s = state();
        const std::lock_guard lock(s.live);
        std::erase_if(jobs, [&s](const HeldJob &job) { return s.liveKeys.count(job.key) > 0; });
        live = s.liveIds;
    }
    if (jobs.empty())
        return false;
    // No program waits on these requests any more: what is still on its way arrives within
    // kArrivalMs from now.
    bool unowned = false;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (HeldJob &job : jobs) {
        if (job.letGo == 0) {
            job.letGo = now;
            unowned = true;
        }
    }
    if (unowned) {
        change([&jobs](std::vector<HeldJob> &record) {
            for (HeldJob &held : record) {
                for (const HeldJob &job : jobs) {
                    if (held.key == job.key && held.letGo == 0)
                        held.letGo = job.letGo;
                }
            }
        });
    }
    ServiceConnection http(goOn);
    if (!http.get())
        return false;
    bool waiting = false;
    for (const HeldJob &job : jobs) {
        if (!goOn())
            return false;
        const Look look = tidyJob(http.get(), job, live);
        if (look == Look::Unseen && !pastArrival(job, QDateTime::currentMSecsSinceEpoch()))
            waiting = true;
        else if (look != Look::Unanswered)
            forgetJob(job.key);
    }
    return waiting;
}

} // namespace stoppedjobs

void tidyStoppedPrints()
{
    startPrintThread([] {
        QElapsedTimer clock;
        clock.start();
        const printservice::GoOn goOn = [&clock] {
            return !printThreadsQuitting() && clock.elapsed() < stoppedjobs::kStartLooksMs;
        };
        // Looks again while a job the record waits for may still appear; the tidying is let go
        // between looks, so a print is never kept waiting for long.
        for (;;) {
            if (!stoppedjobs::takeTidying(goOn))
                return;
            const bool waiting = stoppedjobs::tidyRecord(goOn);
            stoppedjobs::endTidying();
            if (!waiting)
                return;
            std::this_thread::sleep_for(stoppedjobs::kLookAgain);
            if (!goOn())
                return;
        }
    });
}
