#pragma once

#include "platform/ui/printservice.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <vector>

// The record of the jobs a print created held and has neither released nor cancelled yet
// (`impresiones-detenidas` in the data folder), and the tidying that cancels those a stopped
// print, a silent print system or the program's end left in their queues. Only the hand-off's
// and the tidying's threads read or write it, one at a time; the window thread never waits on
// its file.

namespace stoppedjobs {

// A job created held, as the record keeps it: one line each, fields apart by tabs, the title
// percent-encoded. A line of five fields (of an earlier release) has no `letGo`, one of six no
// `stopped`.
struct HeldJob
{
    // Unique to one print.
    QByteArray key;
    QByteArray queue;
    // 0 until the print system said it.
    int id = 0;
    // When it was asked for, in ms since the epoch.
    qint64 asked = 0;
    QByteArray title;
    // When no program was left waiting on the request that asks for the job, in ms since the
    // epoch: set by the first look that found no running hand-off owning it, 0 before.
    qint64 letGo = 0;
    // "Detener" was pressed once its release had been asked: the job is cancelled wherever it
    // has not begun to print, waiting in its queue as much as held.
    bool stopped = false;
};

// How long after its hand-off let go a request that asks for a job may still reach the print
// system: a request left in the system's buffers of a connection closed is delivered, or given
// up, within the time the system retries sending it (about 15 minutes over a network). Until a
// look after that shows no such job, the entry is kept, across starts.
constexpr qint64 kArrivalMs = 20 * 60 * 1000;
// The record keeps this many entries at most, the newest: those of a print system that never
// answers again are not kept for ever.
constexpr int kRecordEntries = 200;

QString recordPath();

// A print's job title: `base` with a token of the print's `key`, so that a job whose number
// never came back is told from every other job by its title alone.
QByteArray uniqueTitle(const QByteArray &base, const QByteArray &key);
// Whether `title` is one uniqueTitle() made: a job of a print of this program.
bool isPrintTitle(const QByteArray &title);

// The record's jobs; nothing where it holds no regular file of the running user.
std::vector<HeldJob> readJobs();

// Adds a job, sets the number of the job of `key`, or drops it. Each returns "" once the record
// says so, or why it could not be written: then the record stays as it was and nothing else at
// its path changes (a link, a fifo, a folder, another user's file).
QString addJob(const HeldJob &job);
QString setJobId(const QByteArray &key, int id);
QString forgetJob(const QByteArray &key);
QString markStopped(const QByteArray &key);

// The last reason the record could not be written, taken once.
QString takeRecordProblem();

// A hand-off running now owns its job: the tidying leaves it alone until dropLive().
void keepLive(const QByteArray &key);
void keepLiveId(int id);
void dropLive(const QByteArray &key, int id);

// One tidying or job creation at a time: a tidying never takes a job being created for a
// stopped one. Takes it, asking `goOn` while another holds it; false when it says no.
bool takeTidying(const printservice::GoOn &goOn);
void endTidying();

// Cancels what the record holds that no running hand-off owns, asking `goOn` as it waits. The
// caller holds the tidying. True while an entry whose number never came back waits for its job
// to appear: a later look, of this start or a later one, may still find it.
bool tidyRecord(const printservice::GoOn &goOn);

} // namespace stoppedjobs

// Cancels and purges, on a thread of its own, the jobs of stopped prints that an earlier run
// (or a print service that did not answer then) left held in their queues, looking again every
// kLookAgain for kStartLooksMs for one whose number never came back; what it still waits for is
// left in the record for the next look. The program calls it as it starts; every job looks once
// before it is handed off.
namespace stoppedjobs {
constexpr std::chrono::milliseconds kLookAgain{250};
constexpr qint64 kStartLooksMs = 10000;
} // namespace stoppedjobs
void tidyStoppedPrints();
