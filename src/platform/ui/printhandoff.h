#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class PrintStop;
class QPrinter;
class QTemporaryFile;

// While PrinterJob::finish() (platform/ui/printer.h) hands a finished job to the print system,
// the hand-off runs on a thread of its own and the window thread shows it through the print's
// PrintStop about every 20 ms. While "&Detener" shows, a slow print system is waited for as long
// as the player lets it. A stop before the print system holds the job ends the print within
// about a second whatever the print system does (a silent one included): the spool file is
// deleted at once and the job, where it reached the queue, is cancelled and purged there as soon
// as the print system answers. A stop once the job's release was asked waits, for a bounded
// while, for the print system to say what became of the job: still held, it is cancelled and the
// print stopped; taken, the stop came too late. Where no window can be shown, the hand-off lets
// events through but no input, and fails once the print system has said nothing for
// unwatchedSilenceMs().

// How long a wait on the print system with no "&Detener" on screen lasts without any answer:
// kUnwatchedSilenceMs unless set otherwise (tests shorten it).
constexpr qint64 kUnwatchedSilenceMs = 60000;
qint64 unwatchedSilenceMs();
void setUnwatchedSilenceMs(qint64 ms);

// Thrown when a print was stopped: nothing of it prints. `followed` says, where the order to
// print its job had been sent unanswered, that the job is cancelled as soon as it shows.
struct PrintStopped
{
    QString followed;
};

// Thrown by PrinterJob::finish() when a stop came too late: the print system had taken the job
// to print.
struct PrintNotStopped
{
};

// Thrown by PrinterJob::finish() when the print system was asked to print the job and its
// answer was lost, and afterwards it did not say what became of the job (it fell silent, or
// answered it knows no such job): `message` says what was seen of the order to print (being
// sent, sent and unanswered, or answered), that it may have printed only where the print system
// said it had the order, and that the job is followed: cancelled if it is still held, and told
// once the print system says what became of it.
struct PrintUncertain
{
    QString message;
};

// Hands a finished spool file of `printer`'s job to the print system off the window thread,
// which meanwhile lets `stop` show the progress and answer a stop. Throws Error, PrintStopped,
// PrintNotStopped or PrintUncertain. Used only by PrinterJob.
void handOffSpool(const QPrinter &printer, std::unique_ptr<QTemporaryFile> &spool, PrintStop &stop);
