#include "platform/http.h"
#include "support/loopbackserver.h"

#include <QTemporaryDir>
#include <QtTest>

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

QTEST_GUILESS_MAIN(TstHttp)
#include "tst_http.moc"
