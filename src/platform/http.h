#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Plain HTTP GETs for the internet updates. Every call waits for its reply
// with a local event loop, so windows stay alive meanwhile; the caller holds
// its busy flag so its own handlers do not run again during the wait.
//
// Only HTTPS with certificate checks goes out, except to a loopback host
// (127.0.0.1, ::1, localhost), which may use plain HTTP. Redirects are
// followed only within the same scheme, host and port.
namespace Http {

// A stop a window raises while its request runs (its "Salir", Escape, its closing); the
// request then ends at once with Problem::Cancelled.
class Cancel
{
public:
    void request() { m_requested = true; }
    void reset() { m_requested = false; }
    bool requested() const { return m_requested; }

private:
    bool m_requested = false;
};

struct Limits
{
    // A larger body is refused: up front when its announced length is larger, otherwise as soon
    // as more arrives. Memory stays near this whatever the server sends.
    qint64 maxBytes = 64 * 1024 * 1024;
    // No byte for this long ends the request (Problem::Timeout).
    int stallMs = 30000;
    // Fewer bytes than this a second, on average over each stretch of rateWindowMs from the
    // start, end the request (Problem::TooSlow); 0 sets no minimum.
    qint64 minBytesPerSecond = 1024;
    int rateWindowMs = 30000;
    const Cancel *cancel = nullptr;
};

// Why no whole HTTP answer arrived.
enum class Problem
{
    None,
    Connection,  // no answer: refused, unknown host, no network, dropped before the reply
    Certificate, // the secure connection failed: an untrusted or wrong certificate
    Redirect,    // a redirection to another origin, or too many of them
    Incomplete,  // the body's end is unknown or was never reached
    Timeout,     // nothing arrived for Limits::stallMs
    TooSlow,     // below Limits::minBytesPerSecond
    Cancelled,   // Limits::cancel raised
    TooBig,
    NotAllowed,
    LocalFile, // the downloaded file could not be written
};

// The outcome of a request. `completed` is false when no whole HTTP answer
// arrived; `problem` then says why and `reason` in a short Spanish sentence.
// A body counts only when its end is known: the announced Content-Length
// reached, or an HTTP/2 stream closed. A body that simply stops when the
// connection closes may be cut short and is never taken. A chunked HTTP/1.1
// body is taken by get() only: the client can't tell a missing last chunk, so
// a downloaded file needs a length. A request is `ok()` only with a whole body
// and status 200.
struct Response
{
    bool completed = false;
    Problem problem = Problem::None;
    int status = 0;
    QString reason;
    QByteArray body;
    bool ok() const { return completed && status == 200; }
};

// The Spanish sentence for a problem, as Response::reason holds it (without the figures of the
// limits that Timeout and TooSlow add there).
QString describe(Problem problem);

// The address of `path` (a path with its query, starting with "/") on
// `server`, a host name or address with an optional ":port" and nothing
// else. HTTPS, or HTTP for a loopback host. Empty when `server` is not such
// a host.
QUrl serverUrl(const QString &server, const QString &path);

// True for an address the client will send to (see above).
bool isAllowed(const QUrl &url);

// GET into memory.
Response get(const QUrl &url, const Limits &limits = {});

// GET into `path`: the body goes to a temporary file beside it that replaces
// `path` only when the reply is ok(); otherwise `path` is left as it was.
// The body of the returned Response stays empty.
Response download(const QUrl &url, const QString &path, const Limits &limits = {});

} // namespace Http
