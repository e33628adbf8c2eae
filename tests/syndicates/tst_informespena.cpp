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
        QTest::addColumn<double>("resultado");
        QTest::addColumn<double>("invertido");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("rentabilidad");
        QTest::addColumn<quint32>("color");
        QTest::newRow("nothing") << 0.0 << 0.0 << "0,00 "
                                 << "" << ColorPerdida;
        QTest::newRow("loss") << -10.0 << 60.0 << "-10,00 "
                              << "-16,67% " << ColorPerdida;
        QTest::newRow("gain") << 1234.5 << 100.0 << "1.234,50 "
                              << "1.234,50% " << ColorGanancia;
        QTest::newRow("loss, nothing invested") << -5.0 << 0.0 << "-5,00 "
                                                << "" << ColorPerdida;
    }

    void texts()
    {
        QFETCH(double, resultado);
        QFETCH(double, invertido);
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
        EscribirJornada(raiz, 2, jugada(2, 8, 52.5f, 100, 30));
        EscribirJornada(raiz, 5, jugada(5, 0, 0, 500, 0));
        const InformePena i = CalcularInformePena(raiz);
        QCOMPARE(i.jornadas, 2);
        QCOMPARE(i.invertido, 60.0);
        QCOMPARE(i.obtenido, 100.0);
        QCOMPARE(i.gastos, 50.0);
        QCOMPARE(i.resultado(), -10.0);
        QCOMPARE(TextoRentabilidad(i.resultado(), i.invertido), QStringLiteral("-16,67% "));
        QCOMPARE(i.filas.size(), 2);
        QCOMPARE(i.filas[0].jornada, 2);
        QCOMPARE(i.filas[0].resultado, 17.5f);
        QCOMPARE(i.filas[1].jornada, 9);
        QCOMPARE(i.filas[1].resultado, -27.5f);
    }

    void missingFileReadsAsNothingPlayedACutOneIsRefused()
    {
        const QString raiz = m_dir.filePath(QStringLiteral("nada"));
        QCOMPARE(CalcularInformePena(raiz).jornadas, 0);
        QVERIFY(!QFile::exists(ArchivoJornadas(raiz)));
        QCOMPARE(CalcularInformeApostante(raiz, QStringLiteral("ANA")).encontrado, false);
        QVERIFY(!QFile::exists(ArchivoParticipes(raiz)));

        QFile f(ArchivoJornadas(raiz));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(jugada(1, 4, 3, 0, 0).encode());
        f.write(jugada(2, 4, 3, 0, 0).encode().left(40));
        f.close();
        QVERIFY_THROWS_EXCEPTION(Error, CalcularInformePena(raiz));
    }

    void memberTotalsCoverPlayedJornadasOnly()
    {
        const QString raiz = nueva();
        for (int j = 1; j <= 5; ++j)
            EscribirJornada(raiz, j, jugada(j, 10, 7.5f, 0, 0));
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
        QCOMPARE(i.jornadas, 5);
        QCOMPARE(i.invertido, 10.0f);
        QCOMPARE(i.obtenido, 7.25f);
        QCOMPARE(i.resultado(), -2.75f);
        QCOMPARE(i.filas.size(), 10);
        for (int j = 1; j <= 10; ++j) {
            QCOMPARE(i.filas[j - 1].jornada, j);
            QCOMPARE(i.filas[j - 1].jugado, 2.0f);
        }
        QCOMPARE(i.filas[2].resultado, 5.25f);
        QCOMPARE(i.filas[7].obtenido, 0.0f);
        QCOMPARE(i.filas[7].resultado, -2.0f);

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
        QCOMPARE(i.invertido, 0.0f);
        QVERIFY(i.filas.isEmpty());
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestInformesPena)
#include "tst_informespena.moc"
