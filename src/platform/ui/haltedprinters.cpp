#include "platform/ui/haltedprinters.h"

#include "platform/ui/printservice.h"
#include "platform/ui/printthreads.h"
#include "platform/ui/stoppedjobs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <atomic>
#include <cups/cups.h>
#include <map>
#include <memory>
#include <mutex>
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

// What to say of each printer that keeps jobs of this program waiting, asking for `lookMs` at
// most.
QStringList haltedTexts(qint64 lookMs)
{
    QElapsedTimer clock;
    clock.start();
    ServiceConnection http(
        [&clock, lookMs] { return !printThreadsQuitting() && clock.elapsed() < lookMs; }, false);
    QStringList texts;
    if (!http.get())
        return texts;
    for (const auto &[queue, jobs] : waitingJobs(http.get())) {
        const QString halt = printerHalt(http.get(), queue);
        if (halt.isEmpty())
            continue;
        texts << haltText(QString::fromUtf8(queue), halt) +
                     (jobs == 1
                          ? QStringLiteral(" Un trabajo que se le envió espera en su cola.")
                          : QStringLiteral(" %1 trabajos que se le enviaron esperan en su cola.")
                                .arg(jobs));
    }
    return texts;
}

} // namespace

void tellHaltedPrinters(std::function<void(const QString &)> tell)
{
    startPrintThread([tell = std::move(tell)] {
        for (const QString &text : haltedTexts(kLookMs)) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [tell, text] { tell(text); }, Qt::QueuedConnection);
        }
    });
}

QStringList haltedPrintersNow()
{
    struct Result
    {
        std::mutex mutex;
        QStringList texts;
        std::atomic<bool> done{false};
    };
    const auto result = std::make_shared<Result>();
    startPrintThread([result] {
        QStringList texts = haltedTexts(kPrintLookMs);
        const std::lock_guard lock(result->mutex);
        result->texts = std::move(texts);
        result->done = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!result->done && clock.elapsed() < kPrintLookMs + 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    const std::lock_guard lock(result->mutex);
    return result->texts;
}
