#include "platform/ui/printservice.h"

#include "platform/systemreason.h"

#include <QElapsedTimer>
#include <QStringList>
#include <utility>

namespace printservice {

namespace {

// How long a question asked only to explain a failure waits for the print system.
constexpr qint64 kProbeMs = 3000;

} // namespace

QString causeText(Cause cause, const QString &said)
{
    const QString quoted = QStringLiteral("«%1»").arg(said);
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
        return QStringLiteral("el servicio de impresión no aceptó el trabajo y dijo ") + quoted;
    case Cause::ServiceCancelled:
        if (said.isEmpty())
            return QStringLiteral("el servicio de impresión canceló el trabajo");
        return QStringLiteral("el servicio de impresión canceló el trabajo y dijo ") + quoted;
    case Cause::Unknown:
        break;
    }
    return {};
}

QString printerError(const QString &name, Cause cause, const QString &said)
{
    return withReason(QStringLiteral("No se pudo imprimir en la impresora %1.").arg(name),
                      causeText(cause, said));
}

ServiceConnection::ServiceConnection(GoOn goOn) : m_goOn(std::move(goOn))
{
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000,
                          nullptr);
    if (m_http)
        httpSetTimeout(m_http, kServicePollSeconds, &ServiceConnection::ask, this);
}

ServiceConnection::~ServiceConnection()
{
    if (m_http)
        httpClose(m_http);
}

int ServiceConnection::ask(http_t *, void *self)
{
    return static_cast<ServiceConnection *>(self)->m_goOn() ? 1 : 0;
}

Cause diagnose(const QByteArray &queue, const GoOn &goOn)
{
    QElapsedTimer clock;
    clock.start();
    ServiceConnection http([&] { return goOn() && clock.elapsed() < kProbeMs; });
    if (!http.get())
        return Cause::ServiceSilent;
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
    ipp_t *response = cupsDoRequest(http.get(), request, "/");
    if (!response)
        return Cause::ServiceSilent;
    const ipp_status_t status = ippGetStatusCode(response);
    ipp_attribute_t *accepting =
        ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    const bool rejecting = accepting && !ippGetBoolean(accepting, 0);
    ippDelete(response);
    if (queue.isEmpty())
        return Cause::Unknown;
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        return Cause::QueueGone;
    return rejecting ? Cause::Rejecting : Cause::Unknown;
}

QByteArray queueOf(const QString &printerName)
{
    // A printer instance ("queue/instance") prints on its queue.
    return printerName.section(u'/', 0, 0).toLocal8Bit();
}

namespace {

QByteArray jobUri(int id)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/jobs/%d", id);
    return uri;
}

} // namespace

ipp_t *jobRequest(http_t *http, ipp_op_t operation, int id,
                  const std::vector<const char *> &attributes)
{
    ipp_t *request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                 jobUri(id).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    if (!attributes.empty())
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      int(attributes.size()), nullptr, attributes.data());
    return cupsDoRequest(http, request, "/jobs/");
}

JobAnswer jobState(http_t *http, int id)
{
    ipp_t *response = jobRequest(http, IPP_OP_GET_JOB_ATTRIBUTES, id,
                                 {"job-state", "job-state-message", "job-state-reasons"});
    JobAnswer answer;
    if (!response)
        return answer;
    answer.answered = true;
    const ipp_status_t status = ippGetStatusCode(response);
    ipp_attribute_t *state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        answer.unknown = true;
    else if (state && status <= IPP_STATUS_OK_CONFLICTING)
        answer.state = ipp_jstate_t(ippGetInteger(state, 0));
    answer.said = QString::fromUtf8(stringOf(response, "job-state-message")).trimmed();
    if (answer.said.isEmpty()) {
        ipp_attribute_t *reasons = ippFindAttribute(response, "job-state-reasons", IPP_TAG_ZERO);
        QStringList words;
        for (int i = 0; reasons && i < ippGetCount(reasons); ++i) {
            const QString word = QString::fromUtf8(ippGetString(reasons, i, nullptr));
            if (!word.isEmpty() && word != QLatin1String("none"))
                words << word;
        }
        answer.said = words.join(QStringLiteral(", "));
    }
    ippDelete(response);
    return answer;
}

bool lastAnswerRefused()
{
    // libcups says so when no answer came at all, or the connection failed.
    const ipp_status_t status = cupsLastError();
    return status > IPP_STATUS_OK_CONFLICTING && status != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE &&
           status != IPP_STATUS_ERROR_INTERNAL;
}

QString lastAnswerWords()
{
    return QString::fromUtf8(cupsLastErrorString()).trimmed();
}

bool answered(ipp_t *response)
{
    const bool ok = response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
    ippDelete(response);
    return ok;
}

bool cancelAndPurge(http_t *http, const QByteArray &queue, int id)
{
    cupsCancelJob2(http, queue.constData(), id, 1);
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

const char *stringOf(ipp_t *response, const char *name)
{
    ipp_attribute_t *attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    const char *value = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return value ? value : "";
}

} // namespace printservice
