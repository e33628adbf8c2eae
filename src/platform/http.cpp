/*
 * Sends GETs and judges for itself whether a whole answer arrived. get() and download() both go
 * through run(), which makes one request per hop and gives each its own Receiver. Reply signals
 * and a repeating timer drive that Receiver, which counts bytes, checks the limits and aborts the
 * reply on failure. Once the loop ends, run() either follows a redirection or turns the outcome
 * into a Response. The bytes go to memory for get() and to a file for download(), which commits it
 * only after an ok() response.
 */
#include "http.h"

#include "platform/savefile.h"
#include "platform/systemreason.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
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

// 0 until a status has arrived, since the invalid attribute converts to 0; isRedirect() is then
// false.
int statusOf(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// `answered` says whether an HTTP status had arrived. The same network error then means a body cut
// short instead of a server never reached.
Problem problemOf(QNetworkReply::NetworkError error, bool answered)
{
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return answered ? Problem::Incomplete : Problem::Certificate;
    case QNetworkReply::TimeoutError:
        return Problem::Timeout;
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        return Problem::Redirect;
    default:
        return answered ? Problem::Incomplete : Problem::Connection;
    }
}

// The end of a body is known from its announced length or from the end of an HTTP/2 stream.
// Qt's HTTP/1.1 client takes a connection closed after any whole chunk as the end of a chunked
// body, so a missing last chunk goes unnoticed: a chunked body counts only where the caller
// allows it (a page, whose text carries its own end).
bool endKnown(const QNetworkReply *reply, qint64 received, bool chunkedAllowed)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // An announced length decides alone: 1000 announced and 990 received is incomplete, whatever
    // the protocol.
    if (length.isValid())
        return length.toLongLong() == received;
    if (reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool())
        return true;
    return chunkedAllowed && reply->rawHeader("Transfer-Encoding").toLower().contains("chunked");
}

// Qt's network thread reads ahead of the window thread into a buffer of this size at most, so
// a fast server can't fill the memory while the body waits to be written.
constexpr qint64 kReadBufferBytes = 1024 * 1024;

// Receives a reply into memory or into a file, stopping at the size cap, at the caller's
// cancel, and when the server stalls or trickles. The body of a redirection is read and
// dropped: only the final answer reaches the caller.
class Receiver
{
public:
    Receiver(QNetworkReply *reply, const Limits &limits, QIODevice *sink)
        : m_reply(reply), m_limits(limits), m_sink(sink)
    {
        m_clock.start();
    }

    // The headers: a body announced larger than the cap is refused before it is read.
    void headers()
    {
        m_lastActivity = m_clock.elapsed();
        if (m_failed || isRedirect(statusOf(m_reply)))
            return;
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_limits.maxBytes)
            fail(Problem::TooBig);
    }

    void take()
    {
        if (m_failed)
            return;
        // Read even for a redirection: the read buffer is bounded, and bytes left in it would hold
        // up the rest of the reply.
        const QByteArray chunk = m_reply->readAll();
        if (!chunk.isEmpty())
            m_lastActivity = m_clock.elapsed();
        if (isRedirect(statusOf(m_reply)))
            return;
        m_received += chunk.size();
        // Checked before the chunk is stored, so neither the file nor m_body gets more than
        // maxBytes.
        if (m_received > m_limits.maxBytes) {
            fail(Problem::TooBig);
            return;
        }
        if (m_sink != nullptr) {
            // download() words it, naming the file and the system's reason.
            if (m_sink->write(chunk) != chunk.size())
                fail(Problem::LocalFile);
        } else {
            m_body += chunk;
        }
    }

    // Run every tick while the reply is open.
    void watch()
    {
        if (m_failed)
            return;
        if (m_limits.cancel != nullptr && m_limits.cancel->requested()) {
            fail(Problem::Cancelled);
            return;
        }
        const qint64 now = m_clock.elapsed();
        if (now - m_lastActivity >= m_limits.stallMs) {
            fail(Problem::Timeout);
            return;
        }
        if (m_limits.minBytesPerSecond <= 0 || m_limits.rateWindowMs <= 0 ||
            now - m_windowStart < m_limits.rateWindowMs)
            return;
        // With the default limits, 1024 * 30000 / 1000 = 30720 bytes must arrive in each window.
        const qint64 wanted = m_limits.minBytesPerSecond * m_limits.rateWindowMs / 1000;
        if (m_received - m_windowBytes < wanted) {
            fail(Problem::TooSlow);
            return;
        }
        // The next window starts from here, so a fast beginning can't make up for a later trickle.
        m_windowStart = now;
        m_windowBytes = m_received;
    }

    // The state is set before abort() because abort() can emit finished, and run connected slots,
    // before it returns; take() and watch() then find m_failed set and leave the first problem in
    // place.
    void fail(Problem problem)
    {
        m_failed = true;
        m_problem = problem;
        m_reason = describe(problem);
        if (problem == Problem::Timeout) {
            const int seconds = qMax(1, m_limits.stallMs / 1000);
            m_reason =
                QStringLiteral("El servidor no responde: lleva %1 %2 sin enviar datos.")
                    .arg(seconds)
                    .arg(seconds == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos"));
        } else if (problem == Problem::TooSlow)
            m_reason = QStringLiteral("El servidor envía los datos demasiado despacio: menos de "
                                      "%1 bytes por segundo.")
                           .arg(m_limits.minBytesPerSecond);
        m_reply->abort();
    }

    QNetworkReply *m_reply;
    const Limits &m_limits;
    QIODevice *m_sink;
    QByteArray m_body;
    // Body bytes of this hop, without those of a redirection; endKnown() compares it with the
    // announced length.
    qint64 m_received = 0;
    bool m_failed = false;
    Problem m_problem = Problem::None;
    QString m_reason;
    QElapsedTimer m_clock;
    qint64 m_lastActivity = 0;
    qint64 m_windowStart = 0;
    qint64 m_windowBytes = 0;
};

// An absent port takes the scheme's default, so https with no port matches https with port 443,
// but not http on the same host.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

// Hops count from 0 and a redirection at hop 5 is refused, so one call sends at most six requests.
constexpr int kMaxRedirects = 5;

// Redirections are followed here, one fresh request a hop and only to the same origin,
// rather than by the network layer: under load it can keep the length header of the
// redirection on the final answer, and the completeness check would then fail a good reply.
Response run(const QUrl &url, const Limits &limits, QIODevice *sink, QByteArray *body)
{
    Response response;
    if (!isAllowed(url)) {
        response.problem = Problem::NotAllowed;
        response.reason = describe(Problem::NotAllowed);
        return response;
    }
    if (limits.cancel != nullptr && limits.cancel->requested()) {
        response.problem = Problem::Cancelled;
        response.reason = describe(Problem::Cancelled);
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
        // Asks for an uncompressed body, and setting this header by hand also turns off Qt's own
        // decompression. The bytes counted can then be compared with Content-Length.
        request.setRawHeader("Accept-Encoding", "identity");

        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        reply->setReadBufferSize(kReadBufferBytes);
        Receiver receiver(reply.get(), limits, sink);
        // Declared after the receiver and so destroyed before it: the loop is the context of the
        // connections below, whose lambdas refer to the receiver, and they are cut when the loop
        // goes.
        QEventLoop loop;
        QTimer watchdog;
        // Four checks per stall period, kept between 10 and 250 ms: the default 30000 gives 7500,
        // cut to 250, while 200 gives 50. A cancel is noticed on one of these ticks.
        watchdog.setInterval(std::clamp(limits.stallMs / 4, 10, 250));
        QObject::connect(&watchdog, &QTimer::timeout, &loop, [&receiver] { receiver.watch(); });
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop,
                         [&receiver] { receiver.headers(); });
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop,
                         [&receiver] { receiver.take(); });
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A reply already finished won't emit finished again, and the loop would wait for it in
        // vain.
        if (!reply->isFinished()) {
            watchdog.start();
            loop.exec();
        }
        // Picks up bytes still buffered when finished arrived. This can itself fail on the size
        // cap or the file, so m_failed is read only afterwards.
        receiver.take();

        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!receiver.m_failed && status.isValid() && isRedirect(status.toInt())) {
            // Location may be relative, so it is resolved against the current hop. The result is
            // then compared with the first address.
            const QUrl target = current.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            if (hop >= kMaxRedirects || !target.isValid() || !sameOrigin(target, url) ||
                !isAllowed(target)) {
                response.problem = Problem::Redirect;
                response.reason = describe(Problem::Redirect);
                return response;
            }
            current = target;
            continue;
        }

        // The receiver's own failure comes first, as its abort() leaves a network error on the
        // reply that would hide the real cause. In the next test, Qt's error codes from 200 up
        // stand for answers such as 404, which are whole replies and go on to the check of their
        // end; lower codes are network or proxy failures.
        if (receiver.m_failed) {
            response.problem = receiver.m_problem;
            response.reason = receiver.m_reason;
        } else if (reply->error() != QNetworkReply::NoError &&
                   (!status.isValid() || reply->error() < 200)) {
            // No answer, or an answer whose transfer broke off.
            response.problem = problemOf(reply->error(), status.isValid());
            response.reason = describe(response.problem);
        } else if (!status.isValid()) {
            response.problem = Problem::Connection;
            response.reason = describe(response.problem);
        } else if (!endKnown(reply.get(), receiver.m_received, sink == nullptr)) {
            response.problem = Problem::Incomplete;
            response.reason = describe(response.problem);
        } else {
            // Any status gets here once its body is whole: a 404 too has completed set and problem
            // None, and only ok() tells it from a 200.
            response.completed = true;
            response.reason = QString::fromLatin1(
                reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
        }
        // Set on these failures too: a reply cut short after its headers can have status 200 with
        // completed false.
        if (status.isValid())
            response.status = status.toInt();
        if (body != nullptr)
            *body = std::move(receiver.m_body);
        return response;
    }
}

} // namespace

QString describe(Problem problem)
{
    switch (problem) {
    case Problem::None:
        break;
    case Problem::Connection:
        return QStringLiteral("No se ha podido conectar con el servidor.");
    case Problem::Certificate:
        return QStringLiteral("El servidor no es de confianza: no se ha podido comprobar su "
                              "certificado de seguridad.");
    case Problem::Redirect:
        return QStringLiteral("El servidor ha desviado la petición a otra dirección y no se ha "
                              "seguido.");
    case Problem::Incomplete:
        return QStringLiteral("La respuesta del servidor ha llegado incompleta: la conexión se "
                              "cortó antes del final.");
    case Problem::Timeout:
        return QStringLiteral("El servidor no responde.");
    case Problem::TooSlow:
        return QStringLiteral("El servidor envía los datos demasiado despacio.");
    case Problem::Cancelled:
        return QStringLiteral("Descarga cancelada.");
    case Problem::TooBig:
        return QStringLiteral("La respuesta del servidor supera el tamaño admitido.");
    case Problem::NotAllowed:
        return QStringLiteral("La dirección del servidor no está permitida.");
    case Problem::LocalFile:
        return QStringLiteral("No se pudo escribir el archivo descargado.");
    }
    return {};
}

QUrl serverUrl(const QString &server, const QString &path)
{
    // The host has 1 to 253 characters and starts and ends with a letter or digit. A scheme, a
    // path or a user name makes the match fail.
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
        // Five digits fit an int, so 99999 converts and is refused by the range check.
        const int port = match.captured(2).toInt();
        if (port < 1 || port > 65535)
            return {};
        url.setPort(port);
    }
    // Path and query are set apart because setPath() would encode the question mark into the path.
    // For /a?b=1 they are /a and b=1; with no question mark, left(-1) returns the whole text.
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    url.setPath(path.left(query));
    if (query >= 0)
        url.setQuery(path.mid(query + 1));
    return url.isValid() ? url : QUrl();
}

bool isAllowed(const QUrl &url)
{
    // A user name or password in the address is refused even over HTTPS.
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
    // Opened before the request, so a file that can't be created costs no download.
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Response response;
        response.problem = Problem::LocalFile;
        response.reason = withReason(QStringLiteral("No se pudo crear el archivo ") + path, file);
        return response;
    }
    // The body of an error answer is written to this file too; the status is judged only
    // afterwards.
    Response response = run(url, limits, &file, nullptr);
    if (response.ok()) {
        if (!file.commit()) {
            // The status stays 200, so completed has to be cleared for ok() to turn false.
            response.completed = false;
            response.problem = Problem::LocalFile;
            response.reason =
                withReason(QStringLiteral("No se pudo guardar el archivo ") + path, file);
        }
    } else {
        // run() gives only the general sentence; here the file adds the system's reason, read
        // before cancelWriting() is called on it.
        if (response.problem == Problem::LocalFile)
            response.reason =
                withReason(QStringLiteral("No se pudo escribir el archivo ") + path, file);
        file.cancelWriting();
    }
    return response;
}

} // namespace Http
