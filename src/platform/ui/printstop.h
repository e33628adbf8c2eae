#pragma once

#include "platform/ui/jobends.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class JobProgress;
class PrintStop;
class QPrinter;
class QTemporaryFile;
class QWidget;

// The body of a print: what it draws and sends, given the print's stop.
using PrintBody = std::function<void(PrintStop &stop)>;

// Runs a print of `pages` pages with its progress window and "&Detener" (printprogress.h).
bool printWithProgress(QWidget *owner, qint64 pages, const PrintBody &body);

// The stop of one print: its progress window with "&Detener" or, where no window can be shown,
// a bound on the print system's silence. Only printWithProgress() makes one, for the body it
// runs; every job on a printer takes it (printerSurface(), PrinterJob), so a print can't be
// written without its progress window.
class PrintStop
{
public:
    ~PrintStop();
    PrintStop(const PrintStop &) = delete;
    PrintStop &operator=(const PrintStop &) = delete;

    // After each page: lets events through, and throws PrintStopped once "&Detener" was pressed.
    void page();
    // The print's pages, where they are known only once it has begun.
    void setPages(qint64 pages);
    // confirmPages() (printprogress.h) for a print whose pages are known only once it has
    // begun: the progress window steps aside while the question is up, and "No" ends the print
    // as "&Detener" would, without a word. Whether to go on.
    bool confirmPages(QWidget *owner, qint64 pages);
    // While a finished job is handed to the print system: shows `sent` bytes of `total`, lets
    // events through and returns true once the player asked to stop. Only where watched().
    bool handOff(qint64 sent, qint64 total);
    // Whether "&Detener" is on screen; without it the waits on the print system are bounded.
    bool watched() const { return m_progress != nullptr; }
    // A print sent as one job a sheet, `sheets` in all: when it ends short of the last, the
    // player is told how many sheets reached the print system and that the rest did not.
    void setSheets(qint64 sheets) { m_sheets = sheets; }

private:
    friend bool printWithProgress(QWidget *, qint64, const PrintBody &);
    friend void handOffSpool(const QPrinter &, std::unique_ptr<QTemporaryFile> &, PrintStop &);
    explicit PrintStop(JobProgress *progress) : m_progress(progress) {}

    // After "&Detener", while the hand-off waits `remainingMs` at most for the print system to
    // say what became of the job: shows so, and lets events through. `asking`: the job's release
    // was asked, and the print system is asked whether the stop came in time.
    void stopping(bool asking, qint64 remainingMs);
    // The print system took job `job` of the print on printer `printer`.
    void jobTaken(const QString &printer, const TakenJob &job)
    {
        ++m_taken;
        m_printer = printer;
        m_jobs.push_back(job);
    }
    // The print system took a job that waits on a printer that does not print, as `text` says
    // ("La impresora ... está detenida: no tiene papel."): the window says so while the print
    // goes on, and the player is told once it ends.
    void printerHalted(const QString &text) { m_halt = text; }

    JobProgress *m_progress;
    qint64 m_done = 0;
    bool m_handingOff = false;
    qint64 m_sheets = 0;
    qint64 m_taken = 0;
    QString m_printer;
    std::vector<TakenJob> m_jobs;
    QString m_halt;
    QString m_caption;
};
