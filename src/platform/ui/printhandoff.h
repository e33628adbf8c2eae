#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

class QPrinter;
class QTemporaryFile;

// What a print shows while PrinterJob::finish() (platform/ui/printer.h) hands a finished job to
// the print system. The hand-off runs on a thread of its own; the window thread calls this about
// every 20 ms (first with nothing sent) with the bytes handed so far and the job's size, and it
// lets events through and returns true to stop. While it shows, a slow print system is waited
// for as long as the player lets it. A stop before the print system holds the job ends the
// print within about a second whatever the print system does (a silent one included): the spool
// file is deleted at once and the job, where it reached the queue, is cancelled and purged there
// as soon as the print system answers.
using HandOffProgress = std::function<bool(qint64 sent, qint64 total)>;

// Makes `progress` the one the hand-offs call while it lives. Without one the hand-off lets
// events through but no input, and fails once the print system has said nothing for
// kUnwatchedSilenceMs.
class HandOffWatch
{
public:
    explicit HandOffWatch(HandOffProgress progress);
    ~HandOffWatch();
    HandOffWatch(const HandOffWatch &) = delete;
    HandOffWatch &operator=(const HandOffWatch &) = delete;

private:
    HandOffProgress m_previous;
};

// How long a wait on the print system with no "Detener" on screen lasts without any answer.
constexpr qint64 kUnwatchedSilenceMs = 60000;

// Thrown when a print was stopped before the print system held it: nothing of it is printed.
struct PrintStopped
{
};

// Thrown by PrinterJob::finish() when a stop was asked too late: the job had already been
// released to print.
struct PrintNotStopped
{
};

// Hands a finished spool file of `printer`'s job to the print system off the window thread,
// which meanwhile lets the HandOffWatch show the progress and answer a stop. Throws Error,
// PrintStopped or PrintNotStopped. Used only by PrinterJob.
void handOffSpool(const QPrinter &printer, std::unique_ptr<QTemporaryFile> &spool);
