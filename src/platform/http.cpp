#include "http.h"

#include "platform/savefile.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <memory>

namespace Http {
namespace {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

int statusOf(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Receives a reply into memory or into a file, stopping at the size cap. The body of a
// redirection is read and dropped: only the final answer reaches the caller.
class Receiver
{
public:
    Receiver(QNetworkReply *reply, qint64 maxBytes, QIODevice *sink)
        : m_reply(reply), m_maxBytes(maxBytes), m_sink(sink)
    {
    }

    void take()
    {
        if (m_failed)
            return;
        const QByteArray chunk = m_reply->readAll();
        if (isRedirect(statusOf(m_reply)))
            return;
        m_received += chunk.size();
        if (m_received > m_maxBytes) {
            m_failed = true;
            m_reason = QStringLiteral("La respuesta supera el tamaño admitido");
            m_reply->abort();
            return;
        }
        if (m_sink != nullptr) {
            if (m_sink->write(chunk) != chunk.size()) {
                m_failed = true;
                m_reason = QStringLiteral("No se pudo escribir el archivo descargado");
                m_reply->abort();
            }
        } else {
            m_body += chunk;
        }
    }

    QNetworkReply *m_reply;
    qint64 m_maxBytes;
    QIODevice *m_sink;
    QByteArray m_body;
    qint64 m_received = 0;
    bool m_failed = false;
    QString m_reason;
};

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

constexpr int kMaxRedirects = 5;

// Redirections are followed here, one fresh request a hop and only to the same origin,
// rather than by the network layer: under load it can keep the length header of the
// redirection on the final answer, and the completeness check would then fail a good reply.
Response run(const QUrl &url, const Limits &limits, QIODevice *sink, QByteArray *body)
{
    Response response;
    if (!isAllowed(url)) {
        response.reason = QStringLiteral("Dirección no permitida: ") + url.toDisplayString();
        return response;
    }

    QNetworkAccessManager manager;
    if (isLoopbackHost(url.host()))
        manager.setProxy(QNetworkProxy::NoProxy);

    QUrl current = url;
    for (int hop = 0;; ++hop) {
        QNetworkRequest request(current);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(limits.timeoutMs);
        request.setRawHeader("Accept-Encoding", "identity");

        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        Receiver receiver(reply.get(), limits.maxBytes, sink);
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop,
                         [&receiver] { receiver.take(); });
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        receiver.take();

        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!receiver.m_failed && status.isValid() && isRedirect(status.toInt())) {
            const QUrl target = current.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            if (hop >= kMaxRedirects || !target.isValid() || !sameOrigin(target, url) ||
                !isAllowed(target)) {
                response.status = int(QNetworkReply::InsecureRedirectError);
                response.reason = QStringLiteral("Redirección no permitida: ") +
                                  target.toDisplayString();
                return response;
            }
            current = target;
            continue;
        }

        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (receiver.m_failed) {
            response.status = int(reply->error());
            response.reason = receiver.m_reason;
        } else if (reply->error() != QNetworkReply::NoError && !status.isValid()) {
            response.status = int(reply->error());
            response.reason = reply->errorString();
        } else if (reply->error() != QNetworkReply::NoError && reply->error() < 200) {
            // An answer was started but the transfer broke off.
            response.status = int(reply->error());
            response.reason = reply->errorString();
        } else if (status.isValid() && length.isValid() &&
                   length.toLongLong() != receiver.m_received) {
            response.status = status.toInt();
            response.reason = QStringLiteral("Descarga incompleta");
        } else {
            response.completed = status.isValid();
            response.status = status.toInt();
            response.reason = QString::fromLatin1(
                reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
            if (!response.completed) {
                response.status = int(reply->error());
                response.reason = reply->errorString();
            }
        }
        if (body != nullptr)
            *body = std::move(receiver.m_body);
        return response;
    }
}

} // namespace

QUrl serverUrl(const QString &server, const QString &path)
{
    static const QRegularExpression hostPort(
        QStringLiteral("^([A-Za-z0-9](?:[A-Za-z0-9.-]{0,251}[A-Za-z0-9])?)(?::([0-9]{1,5}))?$"));
    const QRegularExpressionMatch match = hostPort.match(server.trimmed());
    if (!match.hasMatch() || !path.startsWith(QLatin1Char('/')))
        return {};
    const QString host = match.captured(1);
    QUrl url;
    url.setScheme(isLoopbackHost(host) ? QStringLiteral("http") : QStringLiteral("https"));
    url.setHost(host);
    if (match.hasCaptured(2)) {
        const int port = match.captured(2).toInt();
        if (port < 1 || port > 65535)
            return {};
        url.setPort(port);
    }
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    url.setPath(path.left(query));
    if (query >= 0)
        url.setQuery(path.mid(query + 1));
    return url.isValid() ? url : QUrl();
}

bool isAllowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && isLoopbackHost(url.host());
}

Response get(const QUrl &url, const Limits &limits)
{
    QByteArray body;
    Response response = run(url, limits, nullptr, &body);
    response.body = std::move(body);
    return response;
}

Response download(const QUrl &url, const QString &path, const Limits &limits)
{
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Response response;
        response.reason = QStringLiteral("No se pudo crear el archivo ") + path;
        return response;
    }
    Response response = run(url, limits, &file, nullptr);
    if (response.ok()) {
        if (!file.commit()) {
            response.completed = false;
            response.reason = QStringLiteral("No se pudo guardar el archivo ") + path;
        }
    } else {
        file.cancelWriting();
    }
    return response;
}

} // namespace Http
