#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <functional>

// A tiny HTTP/1.1 server on 127.0.0.1 for the tests of the internet updates. Each test starts
// its own on a free port and says what every path (with its query) answers; any other path
// gets 404. The server runs on the test's thread: replies go out while the client under test
// waits in its own event loop.
class LoopbackServer : public QObject
{
public:
    struct Reply
    {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        bool chunked = false;        // Transfer-Encoding: chunked, pieces of 700 bytes
        qint64 announcedLength = -1; // Content-Length sent when >= 0 (else the body's size)
        qint64 cutAfter = -1;        // close the connection after this many body bytes
        bool noLength = false;       // no Content-Length: the body ends where the connection closes
        int delayMs = 0;             // wait before answering
        QByteArray location;         // Location header (redirects)
        qint64 stallAfter = -1;      // send this many body bytes, then nothing, connection open
        int trickleMs = 0;           // send the body one byte at a time, this many ms apart
        qint64 generated = -1;       // a body of this many 'x', made as the socket takes it
    };

    // Body bytes written by every reply so far.
    qint64 bytesSent = 0;

    LoopbackServer();

    // "127.0.0.1:<port>", the value of the setting "Servidor".
    QString host() const;
    QUrl url(const QString &pathAndQuery) const;

    void set(const QString &pathAndQuery, const Reply &reply);
    void set(const QString &pathAndQuery, const QByteArray &body);
    // An HTML page whose <BODY> holds `value` the way the maker's pages write it.
    void setPage(const QString &pathAndQuery, const QString &value);

    // Runs `action` once, shortly after `pathAndQuery` is requested (while its reply is on the
    // way): what a player does while a download runs.
    void onRequest(const QString &pathAndQuery, std::function<void()> action);

    // Every path requested, in order.
    QStringList requests;

    // The HTML page holding `value`.
    static QByteArray page(const QString &value);

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QString &path);
    void answerSlowly(QTcpSocket *socket, const Reply &reply);

    QTcpServer m_server;
    QHash<QString, Reply> m_replies;
    QHash<QString, std::function<void()>> m_actions;
};
