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

struct Limits
{
    qint64 maxBytes = 64 * 1024 * 1024;
    int timeoutMs = 60000;
};

// The outcome of a request. `completed` is false when no HTTP answer arrived
// (refused, cut off, timed out, too big, not allowed); `status` and `reason`
// then hold the network error's code and text. A request counts as `ok()`
// only with status 200 and, when the server announced a length, exactly
// that many bytes.
struct Response
{
    bool completed = false;
    int status = 0;
    QString reason;
    QByteArray body;
    bool ok() const { return completed && status == 200; }
};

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
