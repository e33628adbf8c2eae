/*
 * Asks the print system about jobs and printers over IPP with libcups, and turns its answers into
 * small values and Spanish sentences for the player. The job and printer questions take an http_t
 * such as ServiceConnection holds, whose timeout callback lets a caller leave a silent wait;
 * diagnose() opens a connection of its own. jobState() and printerHalt() copy what they need out
 * of the response before deleting it, while jobRequest() and sendJobRequest() leave the response
 * to the caller to delete. The last-answer functions read state that libcups keeps per thread, so
 * they must run on the thread of the request they ask about, before another request replaces it.
 */
#include "platform/ui/printservice.h"

#include "platform/systemreason.h"

#include <QElapsedTimer>
#include <QStringList>
#include <chrono>
#include <thread>
#include <utility>

namespace printservice {

namespace {

// How long a question asked only to explain a failure waits for the print system.
constexpr qint64 kProbeMs = 3000;
// How long a connection is tried again while the print system takes none.
constexpr qint64 kConnectMs = 3000;
// Against kConnectMs this leaves room for about 15 tries when each one is refused at once.
constexpr std::chrono::milliseconds kConnectPause{200};

} // namespace

// Only the cancelled and aborted causes use `told`; Refused quotes `said` by itself, and the
// others ignore both arguments. Unknown gives an empty string, as would a new Cause left out of
// the switch, so add its sentence here.
QString causeText(Cause cause, const QString &said, const QString &meaning)
{
    QString told;
    // The meaning goes first, in brackets, then the quoted words: with "lo pidió un usuario" and
    // "Stop", a cancelled job reads "el servicio de impresión canceló el trabajo (lo pidió un
    // usuario) y dijo «Stop»".
    if (!meaning.isEmpty())
        told += QStringLiteral(" (%1)").arg(meaning);
    if (!said.isEmpty())
        told += QStringLiteral(" y dijo «%1»").arg(said);
    switch (cause) {
    case Cause::ServiceSilent:
        return QStringLiteral("el servicio de impresión no responde");
    case Cause::QueueGone:
        return QStringLiteral("la impresora ya no existe");
    case Cause::Rejecting:
        return QStringLiteral("la impresora no admite trabajos");
    case Cause::ConnectionLost:
        return QStringLiteral("el servicio de impresión cortó la conexión antes de tomar el "
                              "trabajo entero");
    case Cause::Refused:
        if (said.isEmpty())
            return QStringLiteral("el servicio de impresión no aceptó el trabajo");
        return QStringLiteral("el servicio de impresión no aceptó el trabajo y dijo «%1»")
            .arg(said);
    case Cause::ServiceCancelled:
        return QStringLiteral("el servicio de impresión canceló el trabajo") + told;
    case Cause::ServiceAborted:
        // With neither words nor meaning there is nothing to append, so the sentence sends the
        // player to look at the printer instead.
        if (told.isEmpty())
            return QStringLiteral("el servicio de impresión interrumpió el trabajo sin decir por "
                                  "qué; mire el estado de la impresora antes de imprimir otra vez");
        return QStringLiteral("el servicio de impresión interrumpió el trabajo") + told;
    case Cause::ReleaseNotReached:
        return QStringLiteral("la orden de imprimir el trabajo no llegó al servicio de impresión, "
                              "y el trabajo no se imprimió");
    case Cause::ReleaseUnanswered:
        return QStringLiteral("el servicio de impresión no contestó a la orden de imprimir el "
                              "trabajo, dada dos veces, y el trabajo no se imprimió");
    case Cause::ServiceRestarted:
        return QStringLiteral("el servicio de impresión se reinició mientras recibía el trabajo y "
                              "lo perdió");
    case Cause::Unknown:
        break;
    }
    return {};
}

QString printerError(const QString &name, Cause cause, const QString &said, const QString &meaning)
{
    return withReason(QStringLiteral("No se pudo imprimir en la impresora %1.").arg(name),
                      causeText(cause, said, meaning));
}

// `goOn` must hold a callable: it is called between tries and again from the timeout callback, and
// calling an empty std::function throws. After construction get() may still be nullptr, which
// callers have to check.
ServiceConnection::ServiceConnection(GoOn goOn, bool patient) : m_goOn(std::move(goOn))
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              30000, nullptr);
        // The tests run in this order after each try: a connection ends the loop, an impatient
        // caller stops after its first failure, and the clock and `m_goOn` decide whether another
        // try follows. At least one try is therefore made even if `m_goOn` would say no.
        if (m_http || !patient || clock.elapsed() >= kConnectMs || !m_goOn())
            break;
        std::this_thread::sleep_for(kConnectPause);
    }
    // libcups keeps `this` as the callback's argument, so the object must stay at its address
    // while the connection is open; the deleted copy operations ensure that.
    if (m_http)
        httpSetTimeout(m_http, kServicePollSeconds, &ServiceConnection::ask, this);
}

ServiceConnection::~ServiceConnection()
{
    if (m_http)
        httpClose(m_http);
}

// Follows libcups's timeout callback convention: 1 keeps waiting for another period, 0 abandons
// the request, which then ends without an answer.
int ServiceConnection::ask(http_t *, void *self)
{
    return static_cast<ServiceConnection *>(self)->m_goOn() ? 1 : 0;
}

// Tells apart a silent service, a missing queue and a queue that takes no jobs, from a single
// request. Whatever else was wrong comes back as Unknown.
Cause diagnose(const QByteArray &queue, const GoOn &goOn)
{
    QElapsedTimer clock;
    clock.start();
    // The clock started before the connection, so connecting and asking share one allowance of
    // kProbeMs. The lambda refers to locals and to `goOn`, which all outlive `http`.
    ServiceConnection http([&] { return goOn() && clock.elapsed() < kProbeMs; });
    if (!http.get())
        return Cause::ServiceSilent;
    // Asking for the default printer needs no printer-uri, so it serves to see whether the service
    // answers when there is no queue to name.
    ipp_t *request =
        ippNewRequest(queue.isEmpty() ? IPP_OP_CUPS_GET_DEFAULT : IPP_OP_GET_PRINTER_ATTRIBUTES);
    if (!queue.isEmpty()) {
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                         ippPort(), "/printers/%s", queue.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    }
    static const char *const attributes[] = {"printer-name", "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  attributes);
    // cupsDoRequest() frees the request whether or not an answer comes, so it must not be deleted
    // here.
    ipp_t *response = cupsDoRequest(http.get(), request, "/");
    if (!response)
        return Cause::ServiceSilent;
    const ipp_status_t status = ippGetStatusCode(response);
    ipp_attribute_t *accepting =
        ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    // An answer without the attribute counts as accepting. The value is read before ippDelete(),
    // which frees the attribute along with the response.
    const bool rejecting = accepting && !ippGetBoolean(accepting, 0);
    ippDelete(response);
    // Without a queue, an answer of whatever status proves that the service is alive, which is all
    // that was asked.
    if (queue.isEmpty())
        return Cause::Unknown;
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        return Cause::QueueGone;
    return rejecting ? Cause::Rejecting : Cause::Unknown;
}

// "oficina/borrador" gives "oficina", and a name without a slash comes back whole. An empty name
// gives an empty queue, which diagnose() takes as asking only about the service.
QByteArray queueOf(const QString &printerName)
{
    // A printer instance ("queue/instance") prints on its queue.
    return printerName.section(u'/', 0, 0).toLocal8Bit();
}

namespace {

// What a job-state reason keyword means to a player, "" for one that tells a player nothing he
// can act on (a step of the job's own, such as "processing-to-stop-point").
QString reasonMeaning(const QByteArray &keyword)
{
    if (keyword == "job-canceled-by-user")
        return QStringLiteral("lo pidió un usuario");
    if (keyword == "job-canceled-by-operator")
        return QStringLiteral("lo pidió el administrador de la impresora");
    if (keyword == "job-canceled-at-device")
        return QStringLiteral("lo pidió alguien desde la propia impresora");
    if (keyword == "aborted-by-system")
        return QStringLiteral("por un fallo del sistema de impresión");
    // Several keywords share one sentence, so a job that reports two of them yields the same
    // meaning twice; jobState() drops the repeat.
    if (keyword == "document-format-error" || keyword == "document-unprintable-error" ||
        keyword == "unsupported-document-format" || keyword == "document-format-not-supported")
        return QStringLiteral("no pudo preparar el documento para esta impresora: compruebe su "
                              "controlador");
    if (keyword == "compression-error" || keyword == "unsupported-compression" ||
        keyword == "job-data-insufficient")
        return QStringLiteral("el documento le llegó incompleto o dañado");
    if (keyword == "printer-stopped" || keyword == "printer-stopped-partly")
        return QStringLiteral("la impresora está detenida: póngala en marcha antes de imprimir "
                              "otra vez");
    return {};
}

// What a printer-state reason keyword (its "-error" suffix taken off) means to a player, "" for
// one that does not keep the printer from printing.
QString printerReasonMeaning(const QByteArray &keyword)
{
    // Keywords are compared whole, so the caller must have removed "-error" first:
    // "media-empty-error" would match nothing here.
    if (keyword == "media-empty" || keyword == "media-needed")
        return QStringLiteral("no tiene papel");
    if (keyword == "media-jam")
        return QStringLiteral("tiene el papel atascado");
    if (keyword == "door-open" || keyword == "cover-open" || keyword == "interlock-open")
        return QStringLiteral("tiene una tapa abierta");
    if (keyword == "toner-empty")
        return QStringLiteral("se quedó sin tóner");
    if (keyword == "marker-supply-empty")
        return QStringLiteral("se quedó sin tinta o tóner");
    if (keyword == "output-area-full")
        return QStringLiteral("tiene llena la bandeja de salida");
    if (keyword == "offline")
        return QStringLiteral("está desconectada");
    return {};
}

QByteArray jobUri(int id)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/jobs/%d", id);
    return uri;
}

} // namespace

namespace {

// The caller owns the request: cupsDoRequest() consumes it, but cupsSendRequest() does not. The
// job URI is added first because IPP wants the operation's target straight after the charset and
// language that ippNewRequest() puts in.
ipp_t *newJobRequest(ipp_op_t operation, int id, const std::vector<const char *> &attributes)
{
    ipp_t *request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                 jobUri(id).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    // With no names given, the attribute is left out altogether rather than sent without values.
    if (!attributes.empty())
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      int(attributes.size()), nullptr, attributes.data());
    return request;
}

} // namespace

// The caller must ippDelete() the answer. An answer may also be a refusal, so its status has to be
// checked, for instance with answered(), which deletes it too.
ipp_t *jobRequest(http_t *http, ipp_op_t operation, int id,
                  const std::vector<const char *> &attributes)
{
    return cupsDoRequest(http, newJobRequest(operation, id, attributes), "/jobs/");
}

// Three outcomes matter to the caller: not `reached`, so the order had no effect; `reached`
// without a response, so it may have been carried out; and a response, which the caller must
// delete.
Sent sendJobRequest(http_t *http, ipp_op_t operation, int id, const std::function<void()> &written)
{
    ipp_t *request = newJobRequest(operation, id, {});
    const http_status_t status = cupsSendRequest(http, request, "/jobs/", ippLength(request));
    Sent sent;
    // "Unavailable": no connection carried it. An error while the request was still being
    // written leaves the print system a part of one, which it does not act on; an error once
    // it was written whole is an answer lost.
    sent.reached = status != HTTP_STATUS_SERVICE_UNAVAILABLE &&
                   (status != HTTP_STATUS_ERROR || ippGetState(request) == IPP_STATE_DATA);
    // Has to come before cupsGetResponse(), which may block for long: the caller learns that the
    // order is out while its effect is still unknown.
    if (sent.reached && written)
        written();
    // After a failed connection there is no answer to read, even where `reached` is true because
    // the request had been written whole.
    if (status != HTTP_STATUS_ERROR && status != HTTP_STATUS_SERVICE_UNAVAILABLE)
        sent.response = cupsGetResponse(http, "/jobs/");
    // cupsSendRequest() leaves the request with its caller, unlike cupsDoRequest(). It is deleted
    // only now because ippGetState() above still needed it.
    ippDelete(request);
    return sent;
}

// A default JobAnswer means silence. `answered` with neither `unknown` nor `state` means that the
// print system replied without giving a usable state, so callers should not take a missing state
// for a job that has ended.
JobAnswer jobState(http_t *http, int id)
{
    ipp_t *response = jobRequest(
        http, IPP_OP_GET_JOB_ATTRIBUTES, id,
        {"job-state", "job-state-message", "job-state-reasons", "job-printer-state-message"});
    JobAnswer answer;
    if (!response)
        return answer;
    // Set before the status is looked at: a refusal is an answer too.
    answer.answered = true;
    const ipp_status_t status = ippGetStatusCode(response);
    ipp_attribute_t *state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        answer.unknown = true;
    else if (state && status <= IPP_STATUS_OK_CONFLICTING)
        answer.state = ipp_jstate_t(ippGetInteger(state, 0));
    // fromUtf8() copies the text, which lies in the response's memory, so `said` survives the
    // ippDelete() below.
    answer.said = QString::fromUtf8(stringOf(response, "job-state-message")).trimmed();
    // What the printer's driver said as the job ended, where the job itself says nothing.
    if (answer.said.isEmpty())
        answer.said = QString::fromUtf8(stringOf(response, "job-printer-state-message")).trimmed();
    ipp_attribute_t *reasons = ippFindAttribute(response, "job-state-reasons", IPP_TAG_ZERO);
    QStringList meanings;
    for (int i = 0; reasons && i < ippGetCount(reasons); ++i) {
        const QString meaning = reasonMeaning(ippGetString(reasons, i, nullptr));
        // "document-format-error" together with "document-unprintable-error" gives its sentence
        // once; keywords without a meaning add nothing.
        if (!meaning.isEmpty() && !meanings.contains(meaning))
            meanings << meaning;
    }
    answer.meaning = meanings.join(QStringLiteral("; "));
    ippDelete(response);
    return answer;
}

bool lastAnswerRefused()
{
    // libcups says so when no answer came at all, or the connection failed.
    const ipp_status_t status = cupsLastError();
    // IPP success codes run up to IPP_STATUS_OK_CONFLICTING, so a larger one is a failure; the two
    // excluded codes are those that stand for a missing answer.
    return status > IPP_STATUS_OK_CONFLICTING && status != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE &&
           status != IPP_STATUS_ERROR_INTERNAL;
}

QString lastAnswerWords()
{
    return QString::fromUtf8(cupsLastErrorString()).trimmed();
}

// Takes ownership: `response` must not be used after the call. nullptr is accepted and counts as
// not taken, since ippDelete() ignores it.
bool answered(ipp_t *response)
{
    const bool ok = response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
    ippDelete(response);
    return ok;
}

// Combines the printer's state, its reasons and its message, preferring known reasons to the
// message and the message to a bare pause. The result is worded to follow the printer's name in
// haltText().
QString printerHalt(http_t *http, const QByteArray &queue, bool *stopped)
{
    bool ignored = false;
    bool &isStopped = stopped ? *stopped : ignored;
    // Cleared before asking, so the caller's flag is false, not stale, when no usable answer
    // comes; false thus does not prove that the printer runs.
    isStopped = false;
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const attributes[] = {"printer-state", "printer-state-reasons",
                                             "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                  attributes);
    ipp_t *response = cupsDoRequest(http, request, "/");
    if (!response)
        return {};
    if (ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
        ippDelete(response);
        return {};
    }
    ipp_attribute_t *state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
    isStopped = state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    QStringList meanings;
    // The print system marks every printer it stops "paused", its own stops included: someone
    // paused it only where it gives no other reason nor words of its own.
    bool paused = false;
    ipp_attribute_t *reasons = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_ZERO);
    for (int i = 0; reasons && i < ippGetCount(reasons); ++i) {
        // A copy, because the "-error" suffix is cut from it below.
        QByteArray keyword = ippGetString(reasons, i, nullptr);
        if (keyword == "paused") {
            paused = true;
            continue;
        }
        // A warning or a report does not keep it from printing.
        if (keyword.endsWith("-warning") || keyword.endsWith("-report"))
            continue;
        // "media-jam-error" loses its last 6 characters and becomes "media-jam", as
        // printerReasonMeaning() expects; a keyword without a suffix goes through as it is.
        if (keyword.endsWith("-error"))
            keyword.chop(6);
        const QString meaning = printerReasonMeaning(keyword);
        if (!meaning.isEmpty() && !meanings.contains(meaning))
            meanings << meaning;
    }
    const QString said = QString::fromUtf8(stringOf(response, "printer-state-message")).trimmed();
    ippDelete(response);
    // The words the print system gives a pause with no reason say nothing more.
    const bool ownWords = !said.isEmpty() && said.compare(u"Paused", Qt::CaseInsensitive) != 0;
    const QString words = QStringLiteral("el servicio de impresión dice «%1»").arg(said);
    // A known reason is reported even when the printer is not stopped. A stopped printer with
    // "media-empty" and the message "Paused" gives "está detenida: no tiene papel", without
    // quoting the message.
    if (!meanings.isEmpty()) {
        return (isStopped ? QStringLiteral("está detenida: ")
                          : QStringLiteral("no puede imprimir: ")) +
               meanings.join(QStringLiteral("; ")) +
               (ownWords ? QStringLiteral(", y ") + words : QString());
    }
    // From here on no reason was recognised, and a printer that is not stopped may carry a message
    // while it prints, so its words alone are not reported as a halt.
    if (!isStopped)
        return {};
    // Must come before the test of `paused`: a printer that the print system stopped itself is
    // marked paused too, and its words tell the real cause.
    if (ownWords)
        return QStringLiteral("está detenida y ") + words;
    if (paused)
        return QStringLiteral("está detenida: la pusieron en pausa");
    return QStringLiteral("está detenida");
}

QString haltText(const QString &name, const QString &halt)
{
    // Both values go in with a single arg() call, so a "%2" inside a printer's name is not taken
    // for a place to fill.
    return QStringLiteral("La impresora %1 %2.").arg(name, halt);
}

// The final 1 asks libcups to purge the job as well as cancel it. Success is read from the status
// of that same request, so no other libcups call may come between the two lines.
bool cancelAndPurge(http_t *http, const QByteArray &queue, int id)
{
    cupsCancelJob2(http, queue.constData(), id, 1);
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

// Gives the first value only, and never nullptr. The pointer belongs to `response`, so copy the
// text before deleting that.
const char *stringOf(ipp_t *response, const char *name)
{
    ipp_attribute_t *attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    const char *value = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return value ? value : "";
}

} // namespace printservice
