/*
 * Checks the HTTP client against servers started inside the test process: which addresses it
 * accepts, how it judges a reply whole, and what it leaves on disk, in memory and in the error
 * text when it refuses one. The usual path is to register replies on a loopback server, run a
 * blocking get or download against its address, then compare the response and the target file. Two
 * cases need servers of their own: a TLS one with a certificate generated on the spot, and a raw
 * socket one that floods the client from a second thread. While that flood runs, a timer in the
 * test thread samples memory, so the growth measured covers the transfer itself and not just its
 * end.
 */
#include "platform/http.h"
#include "support/loopbackserver.h"
#include "support/testregistry.h"

#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <arpa/inet.h>
#include <functional>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs one of OpenSSL's PEM writers against a memory BIO and returns the text. A writer that does
// not return 1 gives an empty array.
QByteArray pemOf(const std::function<int(BIO *)> &write)
{
    BIO *bio = BIO_new(BIO_s_mem());
    QByteArray pem;
    if (write(bio) == 1) {
        char *data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        // BIO_get_mem_data only lends a pointer into the BIO's own buffer, so the bytes are copied
        // here, before BIO_free releases them.
        pem = QByteArray(data, size);
    }
    BIO_free(bio);
    return pem;
}

// A certificate for 127.0.0.1 made on the spot and signed by itself: no authority vouches for
// it, as with a server that is not who it claims to be.
QSslConfiguration selfSignedServer()
{
    EVP_PKEY *key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509 *certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    // Valid from now for 3600 seconds, an hour, which is ample for one run.
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME *name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, and the key that signs is the one the certificate
    // carries: that is what makes it self-signed.
    X509_set_issuer_name(certificate, name);
    // Signing comes after every field is set, because the signature covers them; a change made
    // later would invalidate it.
    X509_sign(certificate, key, EVP_sha256());
    const QByteArray certificatePem =
        pemOf([&](BIO *bio) { return PEM_write_bio_X509(bio, certificate); });
    const QByteArray keyPem = pemOf([&](BIO *bio) {
        return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    });
    X509_free(certificate);
    EVP_PKEY_free(key);

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificatePem));
    // QSslKey has to be told the algorithm, and it must match the EC key generated above.
    configuration.setPrivateKey(QSslKey(keyPem, QSsl::Ec));
    return configuration;
}

#if defined(__SANITIZE_ADDRESS__)
#define CORVANTA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in an #if of its own because a preprocessor without __has_feature could
// not parse it, even behind a defined() on the same line.
#define CORVANTA_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef CORVANTA_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

// How much more memory a stretch of work takes at its peak than at its start, in bytes: the peak
// resident memory of the process. The address sanitizer keeps freed blocks resident for a while
// (its quarantine, 256 MB) to catch a later use of them, so there the resident peak grows with
// all that was freed; what the program holds is its heap in use, sampled as the work runs.
class MemoryGrowth
{
public:
    MemoryGrowth() : m_start(measure(true)), m_peak(m_start) {}
    // A failed reading is -1 and so never replaces a larger peak. Under the sanitizer the reading
    // is the heap in use at that moment, so a peak between two samples goes unseen; otherwise the
    // kernel keeps the peak itself.
    void sample() { m_peak = std::max(m_peak, measure(false)); }
    qint64 bytes()
    {
        sample();
        // Gives -1 when the starting value could not be read, so that callers can tell "not
        // measured" from "no growth".
        return m_start < 0 ? -1 : m_peak - m_start;
    }

private:
#ifdef CORVANTA_ADDRESS_SANITIZER
    static qint64 measure(bool)
    {
        return qint64(__sanitizer_get_current_allocated_bytes());
    }
#else
    // The peak since the last reset; a reset starts it again from what is resident now.
    static qint64 measure(bool reset)
    {
        if (reset) {
            // Writing 5 to clear_refs makes Linux reset the peak resident size to the current one;
            // without it, a peak reached by an earlier test would hide the growth of this one.
            QFile clear("/proc/self/clear_refs");
            if (clear.open(QIODevice::WriteOnly))
                clear.write("5");
        }
        QFile status("/proc/self/status");
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
        }
        return -1;
    }
#endif
    // Must stay declared before m_peak: members are initialised in declaration order and m_peak
    // starts as a copy of this one.
    qint64 m_start;
    qint64 m_peak;
};

// An HTTP server on a thread of its own that sends `size` bytes without a length as fast as the
// connection takes them: it keeps sending while the window thread is busy.
class FastSender
{
public:
    // The socket is already listening when the constructor returns, so a client may connect at
    // once, even before the thread reaches accept.
    explicit FastSender(qint64 size) : m_size(size)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port was left at zero, so the system picks a free one and getsockname reads back
        // which.
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_listen, 1) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            qFatal("fast sender: cannot listen");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // Shutting down the listening socket wakes a thread still waiting in accept, so the join also
    // ends when no client ever connected.
    ~FastSender()
    {
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        // The thread works on this object's members, and destroying a std::thread that is still
        // joinable would terminate the process.
        m_thread.join();
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/grande").arg(m_port)); }

private:
    // Serves a single connection and then ends; a second request to the same sender gets no
    // answer.
    void serve()
    {
        const int connection = ::accept(m_listen, nullptr, nullptr);
        if (connection < 0)
            return;
        char request[4096];
        QByteArray seen;
        // TCP may deliver the request in pieces, so they are gathered until the blank line that
        // ends the headers.
        while (!seen.contains("\r\n\r\n")) {
            const ssize_t n = ::recv(connection, request, sizeof request, 0);
            if (n <= 0)
                break;
            seen.append(request, n);
        }
        // With neither a length nor chunked coding, only the closing of the connection marks the
        // end of the body.
        const QByteArray head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
        ::send(connection, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
        const QByteArray block(64 * 1024, 'x');
        for (qint64 sent = 0; sent < m_size; sent += block.size()) {
            // The client is expected to hang up midway. MSG_NOSIGNAL turns that into a failed
            // send, which ends the loop, instead of a SIGPIPE that would kill the test process.
            if (::send(connection, block.constData(), size_t(block.size()), MSG_NOSIGNAL) <= 0)
                break;
        }
        ::close(connection);
    }

    qint64 m_size;
    int m_listen = -1;
    quint16 m_port = 0;
    std::thread m_thread;
};

} // namespace

// No state is kept in members: each slot builds what it needs, so one can be run alone or moved.
class TestHttp : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a configured server with the address expected from it. An empty address means
    // the server was refused, since a null QUrl prints as an empty string.
    void onlyHttpsOrLoopback_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("url");
        QTest::newRow("maker") << "www.velmoro.example"
                               << "https://www.velmoro.example/a.asp?a=c";
        QTest::newRow("port") << "www.velmoro.example:8443"
                              << "https://www.velmoro.example:8443/a.asp?a=c";
        QTest::newRow("loopback") << "127.0.0.1:8080"
                                  << "http://127.0.0.1:8080/a.asp?a=c";
        QTest::newRow("localhost") << "localhost"
                                   << "http://localhost/a.asp?a=c";
        QTest::newRow("path") << "www.velmoro.example/x"
                              << "";
        QTest::newRow("scheme") << "http://www.velmoro.example"
                                << "";
        QTest::newRow("user") << "u@www.velmoro.example"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void onlyHttpsOrLoopback()
    {
        QFETCH(QString, server);
        QFETCH(QString, url);
        QCOMPARE(Http::serverUrl(server, "/a.asp?a=c").toString(), url);
        QVERIFY(!Http::isAllowed(QUrl("http://www.velmoro.example/a")));
        QVERIFY(!Http::isAllowed(QUrl("ftp://127.0.0.1/a")));
    }

    void statusReasonAndChunkedBody()
    {
        LoopbackServer server;
        LoopbackServer::Reply chunked;
        // The distinct tail shows that the last bytes arrived, and in their place.
        chunked.body = QByteArray(3000, 'a') + "fin";
        chunked.chunked = true;
        server.set("/grande", chunked);
        Http::Response r = Http::get(server.url("/grande"));
        QVERIFY(r.ok());
        QCOMPARE(r.body, chunked.body);

        r = Http::get(server.url("/falta"));
        // An error status is still a complete exchange: completed is true while ok() is false.
        QVERIFY(r.completed);
        QVERIFY(!r.ok());
        QCOMPARE(r.status, 404);
        QCOMPARE(r.reason, QString("Not Found"));
    }

    void cutOffSlowOversizedAndRedirects()
    {
        LoopbackServer server;
        LoopbackServer::Reply cut;
        cut.body = QByteArray(5000, 'b');
        cut.cutAfter = 1000;
        server.set("/cortado", cut);
        QVERIFY(!Http::get(server.url("/cortado")).ok());

        LoopbackServer::Reply slow;
        slow.body = "tarde";
        slow.delayMs = 2000;
        server.set("/lento", slow);
        Http::Limits quick;
        // The reply waits 2000 ms, well beyond the 300 ms allowed here, so the request fails
        // without the test sitting out a long default.
        quick.stallMs = 300;
        QVERIFY(!Http::get(server.url("/lento"), quick).ok());

        server.set("/mucho", QByteArray(4096, 'c'));
        Http::Limits small;
        small.maxBytes = 1024;
        QVERIFY(!Http::get(server.url("/mucho"), small).ok());

        LoopbackServer::Reply away;
        away.status = 302;
        away.reason = "Found";
        // Another loopback address, so the redirect is refused for leaving the server and not for
        // pointing at a remote host.
        away.location = "http://127.0.0.2:1/otro";
        server.set("/fuera", away);
        QVERIFY(!Http::get(server.url("/fuera")).ok());
        QVERIFY(!server.requests.contains("/otro"));

        // Copies the 302 reply and changes only its target, so the destination is the sole
        // difference between the refused redirect and the followed one.
        LoopbackServer::Reply here = away;
        here.location = server.url("/grande").toString().toLatin1();
        server.set("/aqui", here);
        server.set("/grande", "destino");
        const Http::Response r = Http::get(server.url("/aqui"));
        QVERIFY(r.ok());
        QCOMPARE(r.body, QByteArray("destino"));
    }

    // A body whose end the client cannot tell from the reply itself may have been cut short.
    void bodyEndMustBeKnown_data()
    {
        QTest::addColumn<bool>("noLength");
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<int>("cutAfter");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("length") << false << false << -1 << true;
        QTest::newRow("length, cut") << false << false << 5100 << false;
        // Even a chunked body that arrives whole is refused by a download.
        QTest::newRow("chunked") << false << true << -1 << false;
        QTest::newRow("chunked, cut") << false << true << 5100 << false;
        QTest::newRow("no length, closed early") << true << false << 5100 << false;
        QTest::newRow("no length, closed after all") << true << false << -1 << false;
    }
    void bodyEndMustBeKnown()
    {
        QFETCH(bool, noLength);
        QFETCH(bool, chunked);
        QFETCH(int, cutAfter);
        QFETCH(bool, accepted);
        LoopbackServer server;
        QTemporaryDir dir;
        const QString path = dir.filePath("Jquin.rar");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Earlier content that a refused download must leave untouched.
        old.write("antiguo");
        old.close();

        LoopbackServer::Reply reply;
        reply.body = QByteArray(9000, 'n');
        reply.noLength = noLength;
        reply.chunked = chunked;
        reply.cutAfter = cutAfter;
        server.set("/Jquin.rar", reply);
        const Http::Response r = Http::download(server.url("/Jquin.rar"), path);
        QCOMPARE(r.ok(), accepted);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), accepted ? reply.body : QByteArray("antiguo"));
        old.close();
        // Also catches a temporary file left beside the target, after success and failure alike.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Jquin.rar"});
        if (!accepted) {
            QCOMPARE(r.problem, Http::Problem::Incomplete);
            QCOMPARE(r.reason, QString("La respuesta del servidor ha llegado incompleta: la "
                                       "conexión se cortó antes del final."));
        }
        // A page may come chunked: its text ends with its own closing tag.
        if (!chunked)
            QCOMPARE(Http::get(server.url("/Jquin.rar")).ok(), accepted);
    }

    void untrustedServerInSpanish()
    {
        QSslServer server;
        server.setSslConfiguration(selfSignedServer());
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        const Http::Response r =
            Http::get(QUrl(QStringLiteral("https://127.0.0.1:%1/a").arg(server.serverPort())));
        QVERIFY(!r.ok());
        QCOMPARE(r.problem, Http::Problem::Certificate);
        QCOMPARE(r.reason, QString("El servidor no es de confianza: no se ha podido comprobar su "
                                   "certificado de seguridad."));
    }

    // A body announced larger than the cap is refused before it is read; one that never says its
    // length is cut at the cap, and the memory of the process stays near the read buffer
    // whatever the server sends.
    void oversizedBodiesKeepMemoryBounded()
    {
        LoopbackServer server;
        QTemporaryDir dir;
        const QString path = dir.filePath("grande");
        // The 64-bit type matters: 2048 * MiB is 2^31, one more than a 32-bit int can hold.
        constexpr qint64 MiB = 1024 * 1024;

        LoopbackServer::Reply announced;
        announced.generated = 2048 * MiB;
        server.set("/anunciado", announced);
        Http::Limits cap;
        cap.maxBytes = 64 * MiB;
        Http::Response r = Http::download(server.url("/anunciado"), path, cap);
        QCOMPARE(r.problem, Http::Problem::TooBig);
        QCOMPARE(r.reason, QString("La respuesta del servidor supera el tamaño admitido."));
        // The limit is not zero because the server may push some data into socket buffers before
        // the client drops the connection.
        QVERIFY2(server.bytesSent < 32 * MiB, qPrintable(QString::number(server.bytesSent)));
        QVERIFY(!QFile::exists(path));

        // The window thread busy three quarters of the time while the server sends at full speed.
        FastSender sender(1024 * MiB);
        cap.maxBytes = 128 * MiB;
        // Built right before the transfer, so that what the first download used does not count.
        MemoryGrowth growth;
        QTimer busy;
        // The timer lives in this thread, so it fires only while the download lets events run,
        // which places the samples inside the transfer.
        QObject::connect(&busy, &QTimer::timeout, [&growth] {
            growth.sample();
            QThread::msleep(15);
        });
        busy.start(5);
        r = Http::download(sender.url(), path, cap);
        busy.stop();
        const qint64 grown = growth.bytes();
        QCOMPARE(r.problem, Http::Problem::TooBig);
        QVERIFY(!QFile::exists(path));
        // Without this check a failed measurement, -1, would pass the upper bound below.
        QVERIFY(grown >= 0);
        // 48 MiB is well under the 128 MiB cap, so a client that held the body in memory up to the
        // cap would fail here.
        QVERIFY2(grown < 48 * MiB, qPrintable(QString("pico: %1 MiB más").arg(grown / MiB)));
    }

    // The caller's stop ends a request at once, and one already raised sends nothing.
    void cancelledByTheCaller()
    {
        LoopbackServer server;
        LoopbackServer::Reply hanging;
        hanging.body = QByteArray(1000, 'h');
        hanging.stallAfter = 10;
        server.set("/colgado", hanging);
        Http::Cancel cancel;
        Http::Limits limits;
        limits.cancel = &cancel;
        // Raises the stop once the request has reached the server, so the first get is cancelled
        // in flight.
        server.onRequest("/colgado", [&] { cancel.request(); });
        Http::Response r = Http::get(server.url("/colgado"), limits);
        QCOMPARE(r.problem, Http::Problem::Cancelled);
        QCOMPARE(r.reason, QString("Descarga cancelada."));
        // The same stop is still raised, so this get must end before sending anything.
        r = Http::get(server.url("/colgado"), limits);
        QCOMPARE(r.problem, Http::Problem::Cancelled);
        // Exactly one entry: the first get arrived and the second never did.
        QCOMPARE(server.requests, QStringList{"/colgado"});
    }

    void downloadReplacesOnlyWhenWhole()
    {
        LoopbackServer server;
        QTemporaryDir dir;
        const QString path = dir.filePath("Jquin.rar");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("antiguo");
        old.close();

        LoopbackServer::Reply shortReply;
        shortReply.body = QByteArray(100, 'x');
        // Announces 200 bytes and sends 100, so the shortfall shows against the length.
        shortReply.announcedLength = 200;
        server.set("/corto", shortReply);
        QVERIFY(!Http::download(server.url("/corto"), path).ok());
        QVERIFY(!Http::download(server.url("/nada"), path).ok());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("antiguo"));
        old.close();

        server.set("/bien", QByteArray(5000, 'y'));
        QVERIFY(Http::download(server.url("/bien"), path).ok());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray(5000, 'y'));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Jquin.rar"});
    }
};

// The moc output is included after this line because a class with Q_OBJECT is defined in a source
// file and not in a header.
CORVANTA_TEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
