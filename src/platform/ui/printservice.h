#pragma once

#include <QByteArray>
#include <QString>
#include <cups/cups.h>
#include <functional>
#include <optional>
#include <vector>

// The print system as the program's printer and the hand-off of its jobs ask it, always from a
// thread of their own, never the window thread. Used only by platform/ui's printing.
namespace printservice {

// Why the print system could not take a job.
enum class Cause
{
    Unknown,
    ServiceSilent,
    QueueGone,
    Rejecting,
    // The connection closed before the print system answered for the whole job.
    ConnectionLost,
    // The print system answered that it would not do what was asked; `said` is its own words.
    Refused,
    // The print system cancelled the job itself; `said` is its reason, if it gave one.
    ServiceCancelled,
    // The print system gave the job up (a fault of the printer or its driver); `said` as above.
    ServiceAborted,
    // The order to print a held job never reached the print system: the job stayed held.
    ReleaseNotReached,
    // The print system did not answer the order to print a held job, asked twice, and the job
    // stayed held.
    ReleaseUnanswered,
    // The print system started again while it took the job, and no longer knows it.
    ServiceRestarted
};

// `said`: what the print system answered, where the cause comes with its words; `meaning`: what
// its reasons mean to a player, where it gave no words.
QString causeText(Cause cause, const QString &said = {}, const QString &meaning = {});

// "No se pudo imprimir en la impresora <name>", with the cause where one is known.
QString printerError(const QString &name, Cause cause = Cause::Unknown, const QString &said = {},
                     const QString &meaning = {});

using GoOn = std::function<bool()>;

// How often a wait on the print system asks whether to go on. libcups also gives up reading an
// answer whose next part takes longer than this, without asking: a busy print system may pause
// that long.
constexpr double kServicePollSeconds = 2.0;

// A connection of its own to the print service (libcups keeps one per thread otherwise, which
// waits for ever). Every wait on it asks `goOn` each kServicePollSeconds without an answer and
// gives up once it says no, so a silent print system holds nobody who wants to leave. A print
// system that takes no connection is tried again for a few seconds, while `goOn` lets it: one
// starting again refuses them for a moment. A look that only tells the player more than he
// asked for (`patient` false) tries once.
class ServiceConnection
{
public:
    explicit ServiceConnection(GoOn goOn, bool patient = true);
    ~ServiceConnection();
    ServiceConnection(const ServiceConnection &) = delete;
    ServiceConnection &operator=(const ServiceConnection &) = delete;

    http_t *get() const { return m_http; }

private:
    static int ask(http_t *, void *self);

    GoOn m_goOn;
    http_t *m_http = nullptr;
};

// Why the print system takes no job for `queue` ("" asks only whether it answers).
Cause diagnose(const QByteArray &queue, const GoOn &goOn);

// The queue a printer name prints on.
QByteArray queueOf(const QString &printerName);

// Asks the print system `operation` on job `id`; the answer, or nullptr when none came.
ipp_t *jobRequest(http_t *http, ipp_op_t operation, int id,
                  const std::vector<const char *> &attributes = {});

// jobRequest() that also tells whether the request left whole for the print system: when it
// did not, the print system cannot have acted on it. `written` is called as soon as it has, before
// the answer is waited for.
struct Sent
{
    bool reached = false;
    ipp_t *response = nullptr;
};
Sent sendJobRequest(http_t *http, ipp_op_t operation, int id,
                    const std::function<void()> &written = {});

// What the print system answered about a job.
struct JobAnswer
{
    // False when no answer came.
    bool answered = false;
    // It answered that it knows no such job.
    bool unknown = false;
    std::optional<ipp_jstate_t> state;
    // Its own words on the job's state ("job-state-message"), else those of the printer's driver
    // as the job ended ("job-printer-state-message").
    QString said;
    // What its reasons ("job-state-reasons") mean to a player; a keyword of no use to one is
    // left out.
    QString meaning;
};

JobAnswer jobState(http_t *http, int id);

// Whether the last request on this thread got an answer of the print system that refused it (as
// opposed to no answer at all), and its words.
bool lastAnswerRefused();
QString lastAnswerWords();

// Whether `response` (which it deletes) is an answer that took the request.
bool answered(ipp_t *response);

// What keeps the printer of `queue` from printing, as the print system says it, in words for a
// player ("está detenida: no tiene papel"); "" when nothing does, or no answer came. `stopped`,
// where given, says whether the print system stopped the printer, which prints nothing more
// until someone starts it again.
QString printerHalt(http_t *http, const QByteArray &queue, bool *stopped = nullptr);

// "La impresora <name> <halt>."
QString haltText(const QString &name, const QString &halt);

// Cancels job `id` and purges it from the queue's history; false when the print system did not
// take it.
bool cancelAndPurge(http_t *http, const QByteArray &queue, int id);

// The string attribute `name` of an answer, "" when it has none.
const char *stringOf(ipp_t *response, const char *name);

} // namespace printservice
