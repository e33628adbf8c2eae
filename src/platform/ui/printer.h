#pragma once

#include "platform/ui/printhandoff.h"
#include "platform/ui/printstop.h"
#include "platform/ui/printsurface.h"

#include <QPainter>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QTemporaryFile;

// The program's one printer. Every print routine begins with applyPrinterSetting(), then, inside
// printWithProgress() (printprogress.h), draws through printerSurface() (classic printer object
// in twips) or, for a retained document, paints on currentPrinter() through a PrinterJob after
// checking hasPrinters(). Both take the print's PrintStop. Outside src/platform a window reaches a
// printer only through printerSurface(): nothing there names QPrinter, currentPrinter() or
// PrinterJob (a test looks).
//
// Nothing here asks the print system on the window thread: the questions of the toolkit
// (printer lists, the default printer, a queue's settings) run on a thread of their own while
// the window thread lets events through, with "Detener" on screen: the print's progress window
// (a ServiceWatch) or, outside a print, a progress window of the question's own. A slow print
// system is waited for as long as the player lets it; "Detener" there fails the question with
// Error("...: el servicio de impresión no responde."), as does, where no window can be shown,
// a question unanswered for unwatchedSilenceMs().

// The setting that names the chosen printer: application "Corvanta-07", section "Valores".
inline constexpr char kPrinterSection[] = "Valores";
inline constexpr char kPrinterKey[] = "Impresora";
inline constexpr char kSystemDefaultPrinter[] = "Predeterminada del sistema";

// The installed printers, as the system lists them. Tests install a fake
// (tests/support/fakeprinters.h).
class PrinterList
{
public:
    virtual ~PrinterList() = default;
    // Device names in the system's order.
    virtual QStringList names() const = 0;
    // The system's default printer, "" when there is none.
    virtual QString defaultName() const = 0;
};

// The list in use: the system's unless a test installed another.
PrinterList &printerList();
// Makes a list current (nullptr restores the system's); returns the previous one.
PrinterList *installPrinterList(PrinterList *list);

// The printer step: the first installed printer whose name equals the setting "Impresora"
// (read without a default, letter case included) becomes current. "Predeterminada del sistema"
// makes the system's default printer current again, as it is at each job; an empty or unknown
// name changes nothing, unless the current printer is gone too, which gives the default again.
// Only the setting is read here: the print system is asked at the next job (or the next of the
// functions below), inside the print's progress.
void applyPrinterSetting();

// The installed printers' names, asked off the window thread. Throws Error when the print
// system does not answer.
QStringList installedPrinterNames();

// The name of the current printer: the system's default (asked now) until a printer step chose
// another. Throws Error when the print system does not answer.
QString currentPrinterName();

// The program-wide QPrinter (high resolution) on the current printer. Its paper size and
// orientation stay from one job to the next. Each of its jobs looks for its queue afresh, so a
// failed or stopped job, a queue deleted and added back or a print service started again never
// keeps the next job from printing. Throws Error when the print system does not answer.
QPrinter &currentPrinter();

// Whether any printer is installed. Printing with none fails with
// Error("No hay ninguna impresora disponible.") (checkPrinters() throws it), with the reason
// where the print service does not answer. Both throw Error when the print system does not
// answer at all.
bool hasPrinters();
void checkPrinters();

// Whether a question the window thread gave up on still waits on the print system. The
// program's printer is left to it and not freed at exit while one does.
bool printQuestionsPending();

// What a print shows while it waits for the print system's answer to a question of the
// toolkit: called on the window thread about every 20 ms; it lets events through and returns
// true to stop, which throws PrintStopped.
using ServiceWait = std::function<bool()>;

// Makes `wait` the one the questions call while it lives.
class ServiceWatch
{
public:
    explicit ServiceWatch(ServiceWait wait);
    ~ServiceWatch();
    ServiceWatch(const ServiceWatch &) = delete;
    ServiceWatch &operator=(const ServiceWatch &) = delete;

private:
    ServiceWait m_previous;
};

// The surface every classic print draws on: the current printer's, unless a test installed
// another. Its font, position and draw style persist like the classic printer object's. Its jobs
// show in `stop`'s window and answer its "Detener"; a page sent once `stop` has ended fails.
PrintSurface &printerSurface(PrintStop &stop);
// Sets the paper and orientation of the printer's surface (PrintSurface's codes) for the prints
// to come, outside a print.
void setPrinterPaper(int paperCode, int orientation);
// The printer's surface lets go of `stop`, which ends. Called only by PrintStop.
void forgetPrintStop(const PrintStop *stop);
// Makes a surface current (nullptr restores the printer's); returns the previous one.
PrintSurface *installPrinterSurface(PrintSurface *surface);

// A job on a printer that reaches the print system whole or not at all. The system's print
// engine sends whatever was drawn once its painter ends, even after QPrinter::abort(); so the
// engine writes the pages to a spool file of ours in the temporary folder as they are drawn (a
// long job holds no page in memory), finish() hands that file to the print system, and cancel()
// deletes it: a stopped job prints nothing. A job that fails or is cancelled leaves the printer
// as it was before the job, so the next one prints once the cause is gone; a failure of the print
// system says why (the printer no longer exists, the print service does not answer). A printer
// that writes a file of its own (an output file name) is painted on directly, and cancelling
// removes that file.
class PrinterJob
{
public:
    // Starts the first page; the program's printer is first pointed at the queue of the job (see
    // currentPrinter()). The painter's origin is the printable area's top-left corner, in the
    // printer's dots. The hand-off to the print system shows in `stop`'s window. Throws Error.
    PrinterJob(QPrinter &printer, PrintStop &stop);
    // Cancels the job unless it was finished.
    ~PrinterJob();
    PrinterJob(const PrinterJob &) = delete;
    PrinterJob &operator=(const PrinterJob &) = delete;

    QPainter &painter() { return m_painter; }
    // Ends the page and starts the next, with the printer's page layout as it is now. Throws
    // Error.
    void newPage();
    // Ends the job and prints it. Throws Error, or PrintStopped when the hand-off was stopped
    // (the job is cancelled all the same), or PrintNotStopped when a stop came after the job was
    // released.
    void finish();
    void cancel() noexcept;

private:
    [[noreturn]] void fail();
    void endPainting() noexcept;
    // Why the spool file could not be written: names its folder and, where the system says, why.
    QString spoolFailure() const;
    void checkSpool() const;

    QPrinter &m_printer;
    PrintStop &m_stop;
    QPainter m_painter;
    // Until it is handed to the print system.
    std::unique_ptr<QTemporaryFile> m_spool;
    bool m_spooling = false;
    // Once the print system was asked to take the job.
    bool m_handedOff = false;
    bool m_open = false;
};
