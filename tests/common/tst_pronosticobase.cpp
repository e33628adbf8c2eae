/*
 * Checks the key filter of PronosticoBase and its state: two goals, and marks addressed by two
 * indices. The second test is one long sequence on a single object, so each check depends on the
 * steps before it, and the spy is attached first to count the cambiado signals from the start.
 */
#include "common/pronosticobase.h"
#include "support/testregistry.h"

#include <QSignalSpy>
#include <QtTest>

class TestPronosticoBase : public QObject
{
    Q_OBJECT
private slots:
    void golDeTecla_data()
    {
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<QString>("gol");
        QTest::newRow("0") << "0"
                           << "0";
        QTest::newRow("1") << "1"
                           << "1";
        QTest::newRow("2") << "2"
                           << "2";
        QTest::newRow("m") << "m"
                           << "M";
        QTest::newRow("M") << "M"
                           << "M";
        QTest::newRow("3 vacía") << "3"
                                 << "";
        QTest::newRow("letra vacía") << "a"
                                     << "";
        QTest::newRow("retroceso vacía") << "\b"
                                         << "";
    }

    void golDeTecla()
    {
        QFETCH(QString, tecla);
        QFETCH(QString, gol);
        const QChar c = PronosticoBase::golDeTecla(tecla);
        // A null QChar means a key that is no goal. It is turned into an empty string by hand,
        // because QString(QChar()) would hold one NUL character and differ from "".
        QCOMPARE(c.isNull() ? QString() : QString(c), gol);
    }

    void golesYMarcas()
    {
        PronosticoBase b;
        QSignalSpy cambios(&b, &PronosticoBase::cambiado);
        b.setGol(0, u'1');
        QVERIFY(!b.golesDados());
        QCOMPARE(b.goles(), QString("1"));
        b.setGol(1, u'M');
        QVERIFY(b.golesDados());
        QCOMPARE(b.goles(), QString("1M"));
        // X is no goal, so the second place ends up empty; setting both still signals once.
        b.setGoles(QStringLiteral("2X"));
        QCOMPARE(b.goles(), QString("2"));

        b.alternar(3, 1);
        b.alternar(3, 2);
        QCOMPARE(b.signosMarcados(3), 2);
        b.alternar(3, 1);
        QVERIFY(!b.marcado(3, 1));
        b.setMarcado(3, 2, true); // no change, no signal
        // Two setGol, one setGoles and three alternar calls make six.
        QCOMPARE(cambios.count(), 6);

        b.marcarTodo();
        QCOMPARE(b.signosMarcados(13), 3);
        b.quitarMarcas();
        QCOMPARE(b.signosMarcados(13), 0);
        // Taking the marks away leaves the goals; vaciar below clears them.
        QCOMPARE(b.goles(), QString("2"));

        b.vaciar();
        QCOMPARE(b.goles(), QString());
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestPronosticoBase)
#include "tst_pronosticobase.moc"
