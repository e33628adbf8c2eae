#pragma once

#include "platform/ui/printservice.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The record of the jobs a print created held and has neither released nor cancelled yet
// (`impresiones-detenidas` in the data folder), and the tidying that cancels those a stopped
// print, a silent print system or the program's end left in their queues. Only the hand-off's
// and the tidying's threads read or write it, one at a time; the window thread never waits on
// its file.

namespace stoppedjobs {

// A job created held, as the record keeps it: one line each, fields apart by tabs, the title
// percent-encoded.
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
};

QString recordPath();

// A print's job title: `base` with a token of the print's `key`, so that a job whose number
// never came back is told from every other job by its title alone.
QByteArray uniqueTitle(const QByteArray &base, const QByteArray &key);

// The record's jobs; nothing where it holds no regular file of the running user.
std::vector<HeldJob> readJobs();

// Adds a job, sets the number of the job of `key`, or drops it. Each returns "" once the record
// says so, or why it could not be written: then the record stays as it was and nothing else at
// its path changes (a link, a fifo, a folder, another user's file).
QString addJob(const HeldJob &job);
QString setJobId(const QByteArray &key, int id);
QString forgetJob(const QByteArray &key);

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
// to appear: a later look may still find it.
bool tidyRecord(const printservice::GoOn &goOn);

} // namespace stoppedjobs

// Cancels and purges, on a thread of its own, the jobs of stopped prints that an earlier run
// (or a print service that did not answer then) left held in their queues, looking again for a
// few seconds for one whose number never came back. The program calls it as it starts; every
// job looks once before it is handed off.
void tidyStoppedPrints();
