#include "platform/http.h"
#include "support/loopbackserver.h"
#include "support/testregistry.h"

#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {

QByteArray pemOf(const std::function<int(BIO *)> &write)
{
    BIO *bio = BIO_new(BIO_s_mem());
    QByteArray pem;
    if (write(bio) == 1) {
        char *data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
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
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME *name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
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
    configuration.setPrivateKey(QSslKey(keyPem, QSsl::Ec));
    return configuration;
}

} // namespace

class TstHttp : public QObject
{
    Q_OBJECT

private slots:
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
        chunked.body = QByteArray(3000, 'a') + "fin";
        chunked.chunked = true;
        server.set("/grande", chunked);
        Http::Response r = Http::get(server.url("/grande"));
        QVERIFY(r.ok());
        QCOMPARE(r.body, chunked.body);

        r = Http::get(server.url("/falta"));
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
        quick.timeoutMs = 300;
        QVERIFY(!Http::get(server.url("/lento"), quick).ok());

        server.set("/mucho", QByteArray(4096, 'c'));
        Http::Limits small;
        small.maxBytes = 1024;
        QVERIFY(!Http::get(server.url("/mucho"), small).ok());

        LoopbackServer::Reply away;
        away.status = 302;
        away.reason = "Found";
        away.location = "http://127.0.0.2:1/otro";
        server.set("/fuera", away);
        QVERIFY(!Http::get(server.url("/fuera")).ok());
        QVERIFY(!server.requests.contains("/otro"));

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

CORVANTA_TEST_GUILESS_MAIN(TstHttp)
#include "tst_http.moc"
