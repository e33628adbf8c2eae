/*
 * Answers HTTP requests from prepared replies, including slow, cut and mislabelled ones. serve
 * gathers bytes until a request head is complete, notes the path, schedules its action and calls
 * answer, at once or after the delay. answer looks up the reply and writes it, or passes stalled,
 * trickled and generated bodies to answerSlowly. Sockets and timers work from the event loop, so a
 * test that blocks it stops the replies too.
 */
#include "loopbackserver.h"

#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>

LoopbackServer::LoopbackServer()
{
    // Port 0 lets the system pick a free port, which host() then reads back.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("loopback server: cannot listen");
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackServer::host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort());
}

QUrl LoopbackServer::url(const QString &pathAndQuery) const
{
    return QUrl(QStringLiteral("http://") + host() + pathAndQuery);
}

void LoopbackServer::set(const QString &pathAndQuery, const Reply &reply)
{
    m_replies.insert(pathAndQuery, reply);
}

void LoopbackServer::set(const QString &pathAndQuery, const QByteArray &body)
{
    Reply reply;
    reply.body = body;
    set(pathAndQuery, reply);
}

void LoopbackServer::onRequest(const QString &pathAndQuery, std::function<void()> action)
{
    m_actions.insert(pathAndQuery, std::move(action));
}

QByteArray LoopbackServer::page(const QString &value)
{
    return "<HTML>\r\n<HEAD><TITLE>Corvanta</TITLE></HEAD>\r\n<BODY>\r\n " + value.toLatin1() +
           "\r\n</BODY>\r\n</HTML>\r\n";
}

void LoopbackServer::setPage(const QString &pathAndQuery, const QString &value)
{
    set(pathAndQuery, page(value));
}

void LoopbackServer::serve(QTcpSocket *socket)
{
    QByteArray pending = socket->property("pending").toByteArray() + socket->readAll();
    const qsizetype end = pending.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("pending", pending);
        return;
    }
    // Requests are taken to have no body: what follows the blank line is kept as the start of the
    // next request.
    socket->setProperty("pending", pending.mid(end + 4));
    // "GET /a?b=1 HTTP/1.1" gives "/a?b=1", so a reply is found only under the same path and
    // query.
    const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
    const QString path =
        requestLine.size() >= 2 ? QString::fromLatin1(requestLine.at(1)) : QString();
    requests << path;
    // take removes the action, so a repeated request doesn't run it again.
    if (const auto action = m_actions.take(path))
        QTimer::singleShot(100, this, action);
    const int delay = m_replies.value(path).delayMs;
    // Only the path is captured: answer looks the reply up again, so a set() made during the delay
    // decides what goes out. With the socket as context, the timer is dropped if the socket is
    // deleted first.
    if (delay > 0)
        QTimer::singleShot(delay, socket, [this, socket, path] { answer(socket, path); });
    else
        answer(socket, path);
}

void LoopbackServer::answerSlowly(QTcpSocket *socket, const Reply &reply)
{
    const qint64 size = reply.generated >= 0 ? reply.generated : reply.body.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reply.reason + "\r\n";
    if (reply.noLength)
        head += "Connection: close\r\n\r\n";
    else
        head += "Content-Length: " +
                QByteArray::number(reply.announcedLength >= 0 ? reply.announcedLength : size) +
                "\r\n\r\n";
    socket->write(head);
    // The head has already promised the full length: a body of 1000 with stallAfter 300 announces
    // 1000 and sends 300, leaving the client waiting.
    if (reply.stallAfter >= 0) {
        const QByteArray part = reply.body.left(reply.stallAfter);
        bytesSent += part.size();
        socket->write(part);
        return;
    }
    if (reply.trickleMs > 0) {
        auto *timer = new QTimer(socket);
        auto sent = std::make_shared<qint64>(0);
        connect(timer, &QTimer::timeout, socket, [this, socket, timer, sent, body = reply.body] {
            if (*sent >= body.size()) {
                timer->stop();
                return;
            }
            socket->write(body.mid(*sent, 1));
            ++*sent;
            ++bytesSent;
        });
        timer->start(reply.trickleMs);
        return;
    }
    // Generated: topped up whenever less than a megabyte waits to go out.
    auto sent = std::make_shared<qint64>(0);
    const bool close = reply.noLength;
    // The lambda is copied into the connection below, so the count is shared through a pointer;
    // otherwise the direct call and the signal would each start from 0.
    auto topUp = [this, socket, sent, size, close] {
        static const QByteArray block(64 * 1024, 'x');
        // For 3 MiB the first call queues 16 blocks of 64 KiB and stops; bytesWritten brings the
        // next. bytesSent counts what was queued, so it can run ahead of the client.
        while (*sent < size && socket->bytesToWrite() < 1024 * 1024) {
            const qint64 n = std::min<qint64>(block.size(), size - *sent);
            socket->write(block.constData(), n);
            *sent += n;
            bytesSent += n;
        }
        // Without a length the close marks the end of the body, so it waits until the buffer is
        // empty.
        if (*sent >= size && close && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    topUp();
}

void LoopbackServer::answer(QTcpSocket *socket, const QString &path)
{
    Reply reply;
    if (m_replies.contains(path)) {
        reply = m_replies.value(path);
    } else {
        reply.status = 404;
        reply.reason = "Not Found";
        reply.body = "<HTML><BODY>No encontrado</BODY></HTML>";
    }
    QByteArray body = reply.body;
    if (reply.cutAfter >= 0)
        body = body.left(reply.cutAfter);
    // These replies ignore cutAfter, chunked and location; if several are set, stallAfter wins
    // over trickleMs, and that over generated.
    if (reply.generated >= 0 || reply.trickleMs > 0 || reply.stallAfter >= 0) {
        answerSlowly(socket, reply);
        return;
    }
    bytesSent += body.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reply.reason + "\r\n";
    head += "Content-Type: text/html\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\n";
    if (reply.chunked) {
        head += "Transfer-Encoding: chunked\r\n\r\n";
        QByteArray out;
        // A body of 1500 bytes goes out as 700, 700 and 100, with the sizes in hex: 2bc, 2bc and
        // 64.
        for (qsizetype i = 0; i < body.size(); i += 700) {
            const QByteArray piece = body.mid(i, 700);
            out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        }
        // The zero chunk ends the body; a cut reply omits it so the client can tell it is
        // incomplete.
        if (reply.cutAfter < 0)
            out += "0\r\n\r\n";
        socket->write(head + out);
    } else if (reply.noLength) {
        head += "Connection: close\r\n\r\n";
        socket->write(head + body);
    } else {
        // Measured on the uncut body: 1000 bytes with cutAfter 400 announce 1000, and the close
        // after 400 exposes the gap.
        const qint64 length =
            reply.announcedLength >= 0 ? reply.announcedLength : reply.body.size();
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        head += reply.cutAfter >= 0 ? "Connection: close\r\n\r\n" : "\r\n";
        socket->write(head + body);
    }
    if (reply.cutAfter >= 0 || reply.announcedLength >= 0 || reply.noLength) {
        socket->flush();
        socket->disconnectFromHost();
    }
}
