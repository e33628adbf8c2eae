/*
 * Checks the arithmetic and the texts of the season reports by writing record files in a temporary
 * folder and calculating from them. Stakes and prizes go in as euros in floats and come out as
 * whole cents, so 7.5f is expected as 750. The syndicate's figures come from the jornada file,
 * while a member's combine the member file with the jornadas the syndicate played. Tests that need
 * an existing syndicate create a fresh one through nueva(), so none sees another's records.
 */
#include "common/recordfile.h"
#include "support/registrospena.h"
#include "support/testregistry.h"
#include "syndicates/hojajornada.h"
#include "syndicates/informes.h"
#include "syndicates/pena.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace pena;

// The season's figures of a syndicate and of a member, without windows.
class TestInformesPena : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Raised before each use, so the folders are p1, p2 and so on, and no two tests share one.
    int m_n = 0;

    QString nueva()
    {
        const QString raiz = m_dir.filePath(QStringLiteral("p%1").arg(++m_n));
        TextosCabecera t;
        t[0] = QStringLiteral("PEÑA");
        t[1] = QStringLiteral("p");
        CrearPena(raiz, CabeceraDe(t, QStringLiteral("14-15")));
        return raiz;
    }

private slots:
    void texts_data()
    {
        QTest::addColumn<qint64>("resultado");
        QTest::addColumn<qint64>("invertido");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("rentabilidad");
        QTest::addColumn<quint32>("color");
        // Amounts are in cents and the blank at the end belongs to the text. A result of zero
        // takes the loss colour, and with nothing invested the percentage is empty, which avoids
        // dividing by zero.
        QTest::newRow("nothing") << qint64(0) << qint64(0) << "0,00 "
                                 << "" << ColorPerdida;
        // -1000 over 6000 is -0.16666..., shown rounded as -16,67%.
        QTest::newRow("loss") << qint64(-1000) << qint64(6000) << "-10,00 "
                              << "-16,67% " << ColorPerdida;
        QTest::newRow("gain") << qint64(123450) << qint64(10000) << "1.234,50 "
                              << "1.234,50% " << ColorGanancia;
        QTest::newRow("loss, nothing invested") << qint64(-500) << qint64(0) << "-5,00 "
                                                << "" << ColorPerdida;
        // 1500000150 needs more digits than a float holds: the nearest float is 1500000128, which
        // would read 15.000.001,28. The percentage is 1500000150 * 100 / 7500 = 20000002.
        QTest::newRow("a cent of a fortune")
            << qint64(1500000150) << qint64(7500) << "15.000.001,50 "
            << "20.000.002,00% " << ColorGanancia;
    }

    void texts()
    {
        QFETCH(qint64, resultado);
        QFETCH(qint64, invertido);
        QFETCH(QString, valor);
        QFETCH(QString, rentabilidad);
        QFETCH(quint32, color);
        QCOMPARE(TextoValorInforme(resultado), valor);
        QCOMPARE(TextoRentabilidad(resultado, invertido), rentabilidad);
        QCOMPARE(ColorResultado(resultado), color);
        QCOMPARE(TextoJornadasJugadas(0), QStringLiteral("0 "));
    }

    void syndicateCountsJornadasWithColumnsInOrder()
    {
        const QString raiz = nueva();
        QCOMPARE(CalcularInformePena(raiz).jornadas, 0);
        QVERIFY(CalcularInformePena(raiz).filas.isEmpty());

        // Entered out of order; jornada 5 saved with no columns but money collected.
        EscribirJornada(raiz, 9, jugada(9, 10, 7.5f, 0, 20));
        EscribirJornada(raiz, 2, cobrada(2, 8, 52.5f, 100, 30));
        EscribirJornada(raiz, 5, cobrada(5, 0, 0, 500, 0));
        const InformePena i = CalcularInformePena(raiz);
        // Jornada 5 has no columns, so it is left out whole, its 500 collected included. The other
        // two give 52,50 + 7,50 = 60,00 invested, 100,00 obtained and 30,00 + 20,00 = 50,00 of
        // expenses, hence 100 - 60 - 50 = -10,00.
        QCOMPARE(i.jornadas, 2);
        QCOMPARE(i.invertido, qint64(6000));
        QCOMPARE(i.obtenido, qint64(10000));
        QCOMPARE(i.gastos, qint64(5000));
        QCOMPARE(i.resultado(), qint64(-1000));
        QCOMPARE(TextoRentabilidad(i.resultado(), i.invertido), QStringLiteral("-16,67% "));
        QCOMPARE(i.filas.size(), 2);
        QCOMPARE(i.filas[0].jornada, 2);
        // Rows come sorted by jornada and each subtracts its own expenses: 100 - 52,50 - 30 =
        // 17,50 here and 0 - 7,50 - 20 = -27,50 for jornada 9.
        QCOMPARE(i.filas[0].resultado, qint64(1750));
        QCOMPARE(i.filas[1].jornada, 9);
        QCOMPARE(i.filas[1].resultado, qint64(-2750));
    }

    void missingFileReadsAsNothingPlayedACutOneIsRefused()
    {
        const QString raiz = m_dir.filePath(QStringLiteral("nada"));
        QCOMPARE(CalcularInformePena(raiz).jornadas, 0);
        // Calculating a report only reads: asking about a syndicate without files must not leave
        // an empty file behind.
        QVERIFY(!QFile::exists(ArchivoJornadas(raiz)));
        QCOMPARE(CalcularInformeApostante(raiz, QStringLiteral("ANA")).encontrado, false);
        QVERIFY(!QFile::exists(ArchivoParticipes(raiz)));

        QFile f(ArchivoJornadas(raiz));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(jugada(1, 4, 3, 0, 0).encode());
        // The second record is cut to 40 bytes after a whole one. The read must throw and not
        // return the first jornada as if it were the full season.
        f.write(jugada(2, 4, 3, 0, 0).encode().left(40));
        f.close();
        QVERIFY_THROWS_EXCEPTION(Error, CalcularInformePena(raiz));
    }

    void memberTotalsCoverPlayedJornadasOnly()
    {
        const QString raiz = nueva();
        for (int j = 1; j <= 5; ++j)
            EscribirJornada(raiz, j, jugada(j, 10, 7.5f, 0, 0));
        // A different member goes first in the file with a large stake, so taking the wrong record
        // or adding up both would show in the totals.
        RegParticipe otro;
        otro.Apostante = QStringLiteral("ANA");
        otro.Jugado[1] = 50;
        RegParticipe p;
        p.Apostante = QStringLiteral("  LUIS PÉREZ ");
        p.DNI = QStringLiteral(" 1234567X");
        for (int j = 1; j <= 10; ++j)
            p.Jugado[j] = 2;
        p.Obtenido[3] = 7.25f;
        writeRecords(ArchivoParticipes(raiz), QList<RegParticipe>{otro, p});

        const InformeApostante i = CalcularInformeApostante(raiz, QStringLiteral("LUIS PÉREZ"));
        QVERIFY(i.encontrado);
        QCOMPARE(i.dni, QStringLiteral("1234567X"));
        // The syndicate played 1 to 5 and the member staked 2,00 in 1 to 10. The totals count five
        // jornadas, 5 * 2,00 = 10,00, and 7,25 - 10,00 = -2,75, yet the rows list all ten staked
        // jornadas.
        QCOMPARE(i.jornadas, 5);
        QCOMPARE(i.invertido, qint64(1000));
        QCOMPARE(i.obtenido, qint64(725));
        QCOMPARE(i.resultado(), qint64(-275));
        QCOMPARE(i.filas.size(), 10);
        for (int j = 1; j <= 10; ++j) {
            QCOMPARE(i.filas[j - 1].jornada, j);
            QCOMPARE(i.filas[j - 1].jugado, qint64(200));
        }
        // Index 2 is jornada 3, 7,25 - 2,00 = 5,25. Index 7 is jornada 8, which the syndicate did
        // not play; its row still shows the stake as lost.
        QCOMPARE(i.filas[2].resultado, qint64(525));
        QCOMPARE(i.filas[7].obtenido, qint64(0));
        QCOMPARE(i.filas[7].resultado, qint64(-200));

        // Case counts.
        const InformeApostante otraCaja =
            CalcularInformeApostante(raiz, QStringLiteral("Luis Pérez"));
        QVERIFY(!otraCaja.encontrado);
        QCOMPARE(otraCaja.jornadas, 0);
        QVERIFY(otraCaja.filas.isEmpty());
    }

    void memberWithStakesOnlyInUnplayedJornadasHasAnEmptyGrid()
    {
        const QString raiz = nueva();
        EscribirJornada(raiz, 1, jugada(1, 10, 7.5f, 0, 0));
        RegParticipe p;
        p.Apostante = QStringLiteral("EVA");
        p.Jugado[4] = 3;
        writeRecords(ArchivoParticipes(raiz), QList<RegParticipe>{p});
        const InformeApostante i = CalcularInformeApostante(raiz, QStringLiteral("EVA"));
        QVERIFY(i.encontrado);
        QCOMPARE(i.jornadas, 0);
        QCOMPARE(i.invertido, qint64(0));
        // The only stake is in jornada 4 and only jornada 1 was played. With no jornada counted
        // the rows are dropped too, unlike the mixed case above, though the member is still found.
        QVERIFY(i.filas.isEmpty());
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestInformesPena)
#include "tst_informespena.moc"
