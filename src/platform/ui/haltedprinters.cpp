#include "platform/ui/haltedprinters.h"

#include "platform/settings.h"
#include "platform/ui/messages.h"
#include "platform/ui/printer.h"
#include "platform/ui/printservice.h"
#include "platform/ui/printthreads.h"
#include "platform/ui/stoppedjobs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <cups/cups.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

using namespace printservice;

namespace {

// How long the look at a start waits for the print system, and the one a print begins with.
constexpr qint64 kLookMs = 10000;
constexpr qint64 kPrintLookMs = 2000;

// The queues where jobs of this program wait, not held, with how many wait on each.
std::map<QByteArray, int> waitingJobs(http_t *http)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 "ipp://localhost/");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr,
                 "not-completed");
    static const char *const attributes[] = {"job-id", "job-state", "job-name", "job-printer-uri"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr,
                  attributes);
    ipp_t *response = cupsDoRequest(http, request, "/");
    std::map<QByteArray, int> queues;
    if (!response)
        return queues;
    int state = 0;
    QByteArray name;
    QByteArray printer;
    const auto weigh = [&] {
        // A held one is a stopped print's, which the tidying cancels.
        if ((state == IPP_JSTATE_PENDING || state == IPP_JSTATE_STOPPED) &&
            stoppedjobs::isPrintTitle(name)) {
            const qsizetype at = printer.lastIndexOf("/printers/");
            if (at >= 0)
                ++queues[printer.mid(at + 10)];
        }
        state = 0;
        name.clear();
        printer.clear();
    };
    for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        const char *attribute = ippGetName(a);
        if (!attribute) {
            // The end of a job's attributes.
            weigh();
        } else if (ippGetGroupTag(a) == IPP_TAG_JOB) {
            const QByteArray n(attribute);
            if (n == "job-state")
                state = ippGetInteger(a, 0);
            else if (n == "job-name")
                name = ippGetString(a, 0, nullptr);
            else if (n == "job-printer-uri")
                printer = ippGetString(a, 0, nullptr);
        }
    }
    weigh();
    if (ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING)
        queues.clear();
    ippDelete(response);
    return queues;
}

// What to say of a printer, by its queue.
using Halts = std::map<QByteArray, QString>;

QString waitingText(int jobs)
{
    return jobs == 1
               ? QStringLiteral(" Un trabajo que se le envió espera en su cola.")
               : QStringLiteral(" %1 trabajos que se le enviaron esperan en su cola.").arg(jobs);
}

// What to say of each printer that keeps jobs of this program waiting and, when `chosen` is
// given, of the chosen printer if it does not print ("" or the system's default naming the
// default queue), asking for `lookMs` at most; nothing when the print system did not answer.
std::optional<Halts> haltedPrinters(qint64 lookMs,
                                    const std::optional<QString> &chosen = std::nullopt)
{
    QElapsedTimer clock;
    clock.start();
    ServiceConnection http(
        [&clock, lookMs] { return !printThreadsQuitting() && clock.elapsed() < lookMs; }, false);
    if (!http.get())
        return std::nullopt;
    Halts halts;
    for (const auto &[queue, jobs] : waitingJobs(http.get())) {
        const QString halt = printerHalt(http.get(), queue);
        if (!halt.isEmpty())
            halts[queue] = haltText(QString::fromUtf8(queue), halt) + waitingText(jobs);
    }
    if (!chosen)
        return halts;
    QByteArray queue = queueOf(*chosen);
    if (queue.isEmpty() || *chosen == QLatin1String(kSystemDefaultPrinter)) {
        const char *fallback = cupsGetDefault2(http.get());
        queue = fallback ? QByteArray(fallback) : QByteArray();
    }
    if (!queue.isEmpty() && !halts.count(queue)) {
        if (const QString halt = printerHalt(http.get(), queue); !halt.isEmpty())
            halts[queue] = haltText(QString::fromUtf8(queue), halt);
    }
    return halts;
}

QStringList textsOf(const Halts &halts)
{
    QStringList texts;
    for (const auto &[queue, text] : halts)
        texts << text;
    return texts;
}

// What was last told of each printer that did not print then. A printer found printing again
// leaves it, so that its next stop is told again.
Halts &told()
{
    static Halts halts;
    return halts;
}

// Told by a look that asks only about printers with jobs waiting.
void toldToo(const Halts &found)
{
    for (const auto &[queue, text] : found)
        told()[queue] = text;
}

// Of what a look found, what was not told yet; the rest is forgotten once its printer prints.
QStringList untold(const Halts &found)
{
    QStringList texts;
    for (const auto &[queue, text] : found) {
        if (told()[queue] != text)
            texts << text;
    }
    told() = found;
    return texts;
}

} // namespace

void tellHaltedPrintersOnOpen(QWidget *window)
{
    const QString chosen =
        Settings::get(QString::fromLatin1(Settings::kMainApp), QString::fromLatin1(kPrinterSection),
                      QString::fromLatin1(kPrinterKey));
    QPointer<QWidget> owner(window);
    startPrintThread([owner, chosen] {
        std::optional<Halts> found = haltedPrinters(kPrintLookMs, chosen);
        if (!found)
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [owner, found = std::move(*found)] {
                if (!owner)
                    return;
                for (const QString &text : untold(found))
                    Messages::information(owner, text);
            },
            Qt::QueuedConnection);
    });
}

void tellHaltedPrinters(std::function<void(const QString &)> tell)
{
    startPrintThread([tell = std::move(tell)] {
        Halts found = haltedPrinters(kLookMs).value_or(Halts{});
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [tell, found = std::move(found)] {
                toldToo(found);
                for (const QString &text : textsOf(found))
                    tell(text);
            },
            Qt::QueuedConnection);
    });
}

QStringList haltedPrintersNow()
{
    struct Result
    {
        std::mutex mutex;
        Halts found;
        std::atomic<bool> done{false};
    };
    const auto result = std::make_shared<Result>();
    startPrintThread([result] {
        Halts found = haltedPrinters(kPrintLookMs).value_or(Halts{});
        const std::lock_guard lock(result->mutex);
        result->found = std::move(found);
        result->done = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!result->done && clock.elapsed() < kPrintLookMs + 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    const std::lock_guard lock(result->mutex);
    // A print tells them all as it ends; what the print window would say next is then known.
    toldToo(result->found);
    return textsOf(result->found);
}
