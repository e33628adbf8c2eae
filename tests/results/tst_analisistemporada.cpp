/*
 * Feeds hand-built season records to Analizar and compares the returned texts: one column of cells
 * per jornada and a summary row. No file is read; each test starts from registro's neutral record
 * and changes just the fields it is about. Expected strings are exact, so the trailing blank of
 * the summary texts, the decimal comma and the thousands point are part of what is checked.
 */
#include "results/analisistemporada.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace AnalisisTemporada;

namespace {

// Neutral record: the thirteen blocks read "No jugado" and no hit counts are set here, so whatever
// a test sees beyond that comes from the fields it changed itself.
RegAnalisis registro(int jornada, int columnas = 10)
{
    RegAnalisis r;
    r.Jornada = qint16(jornada);
    r.Columnas = columnas;
    for (int b = 0; b < 13; ++b)
        r.Resultado[std::size_t(b)] = QStringLiteral("No jugado");
    return r;
}

// Summary indices.
constexpr int Jornadas = 0, Media = 1, Maximo = 2, Minimo = 3, Condicionadas = 4, Reducidas = 5,
              Con14 = 7, FalloBase = 12, FalloGenerales = 13, FalloEliminadas = 24;

} // namespace

class TestAnalisisTemporada : public QObject
{
    Q_OBJECT

private slots:
    void columnsInJornadaOrder();
    void averageExtremes();
    void prizeColours();
    void failureRates();
    void conditionedAndReduced();
    void emptyFileShowsNothing();
    void valuesThatCannotBeComputed();
};

void TestAnalisisTemporada::columnsInJornadaOrder()
{
    // Jornadas 0 and 71 lie outside 1 to 70 and are dropped; 12, 3 and 7 come back sorted as 3, 7,
    // 12. The summary therefore counts 3 jornadas although five records went in.
    const auto res = Analizar({registro(12), registro(0), registro(3), registro(71), registro(7)});
    QCOMPARE(res.columnas.size(), 3);
    QCOMPARE(res.columnas[0].celdas[0], QStringLiteral("Jorn. 3"));
    QCOMPARE(res.columnas[1].jornada, 7);
    QCOMPARE(res.columnas[2].jornada, 12);
    QCOMPARE(res.resumen[Jornadas], QStringLiteral("3 "));
}

void TestAnalisisTemporada::averageExtremes()
{
    // Sizes 10 and 1296 give a mean of (10 + 1296) / 2 = 653, and 1296 is large enough to need the
    // thousands point in both the summary and the cell.
    auto a = registro(1, 10);
    auto b = registro(2, 1296);
    b.Dobles = 4;
    b.Resultado[6] = QStringLiteral("Acertado");
    const auto res = Analizar({a, b});
    QCOMPARE(res.resumen[Media], QStringLiteral("653 "));
    QCOMPARE(res.resumen[Maximo], QStringLiteral("1.296 "));
    QCOMPARE(res.resumen[Minimo], QStringLiteral("10 "));
    const auto &c = res.columnas[1].celdas;
    QCOMPARE(c[1], QStringLiteral("1.296"));
    QCOMPARE(c[2], QStringLiteral("4"));
    // Row 8 shows block 6 with its stored blanks.
    QCOMPARE(c[8], QStringLiteral("Acertado  "));
    // An untouched block is also shown ten characters wide: "No jugado" plus one blank, as
    // "Acertado" takes two.
    QCOMPARE(c[6], QStringLiteral("No jugado "));

    // The mean of 10 and 11 is 10.5 and has to show as "10 ", not as 11 or with decimals.
    const auto res2 = Analizar({registro(1, 10), registro(2, 11)});
    QCOMPARE(res2.resumen[Media], QStringLiteral("10 "));
    QCOMPARE(res2.resumen[Maximo], QStringLiteral("11 "));
    QCOMPARE(res2.resumen[Minimo], QStringLiteral("10 "));
}

void TestAnalisisTemporada::prizeColours()
{
    // Two 12-hit bets out of 8 columns give the 25,00% of cell 27. The second record has hits of
    // 14 and of 12, and the 14 decides its colour. The third has five bets of 9 hits, which are
    // shown in cell 26 but do not make it a prize.
    auto doce = registro(1, 8);
    doce.Aciertos12 = 2;
    auto catorce = registro(2);
    catorce.Aciertos14 = 1;
    catorce.Aciertos12 = 3;
    auto nueves = registro(3);
    nueves.Aciertos9 = 5;
    const auto res = Analizar({doce, catorce, nueves});
    QCOMPARE(res.columnas[0].celdas[19], QStringLiteral("SI"));
    QCOMPARE(res.columnas[0].fondo, Fondo::Premio);
    QCOMPARE(res.columnas[0].celdas[27], QStringLiteral("25,00%"));
    QCOMPARE(res.columnas[1].fondo, Fondo::Catorce);
    QCOMPARE(res.columnas[2].celdas[19], QStringLiteral("NO"));
    QCOMPARE(res.columnas[2].celdas[26], QStringLiteral("5"));
    QCOMPARE(res.columnas[2].fondo, Fondo::SinPremio);
    // The summary counts jornadas, not bets: 2 and 3 bets with 12 hits in two jornadas give "2 ",
    // not 5.
    QCOMPARE(res.resumen[Con14], QStringLiteral("1 "));
    QCOMPARE(res.resumen[9], QStringLiteral("2 ")); // with 12 hits
}

void TestAnalisisTemporada::failureRates()
{
    QList<RegAnalisis> regs;
    // Over four jornadas, block 0 fails just in the second and block 12 just in the third, so each
    // rate is 1 / 4 = 25,00%. Block 0 is worded in the feminine ("Fallada") and the other in the
    // masculine, and both wordings must count as failures.
    for (int j = 1; j <= 4; ++j) {
        auto r = registro(j);
        r.Resultado[0] = j == 2 ? QStringLiteral("Fallada") : QStringLiteral("Acertada");
        r.Resultado[12] = j == 3 ? QStringLiteral("Fallado") : QStringLiteral("Jugado");
        regs.append(r);
    }
    const auto res = Analizar(regs);
    QCOMPARE(res.resumen[FalloBase], QStringLiteral("25,00% "));
    QCOMPARE(res.resumen[FalloEliminadas], QStringLiteral("25,00% "));
    // Block 1 stays "No jugado" in the four records, so there is nothing to divide by and the rate
    // shows a dash rather than 0%.
    QCOMPARE(res.resumen[FalloGenerales], QStringLiteral("- "));
}

void TestAnalisisTemporada::conditionedAndReduced()
{
    // With both Al12 and Al10 set, the cell names the 12. The second record is neither conditioned
    // nor reduced, so each share is 1 of 2, 50,00%.
    auto a = registro(1);
    a.Condicionada = true;
    a.Al12 = true;
    a.Al10 = true;
    const auto res = Analizar({a, registro(2)});
    QCOMPARE(res.columnas[0].celdas[4], QStringLiteral("SI"));
    QCOMPARE(res.columnas[0].celdas[5], QStringLiteral("Al 12"));
    QCOMPARE(res.columnas[1].celdas[5], QStringLiteral("NO"));
    QCOMPARE(res.resumen[Condicionadas], QStringLiteral("50,00% "));
    QCOMPARE(res.resumen[Reducidas], QStringLiteral("50,00% "));
}

void TestAnalisisTemporada::emptyFileShowsNothing()
{
    // No records at all leaves the summary texts empty, which differs from having records outside
    // the range: those give "0 " and dashes.
    const auto res = Analizar({});
    QVERIFY(res.columnas.isEmpty());
    for (const QString &v : res.resumen)
        QVERIFY(v.isEmpty());
}

void TestAnalisisTemporada::valuesThatCannotBeComputed()
{
    // Records but none of jornadas 1 to 70: nothing divides by zero.
    const auto fuera = Analizar({registro(0), registro(90)});
    QVERIFY(fuera.columnas.isEmpty());
    QCOMPARE(fuera.resumen[Jornadas], QStringLiteral("0 "));
    QCOMPARE(fuera.resumen[Media], QStringLiteral("- "));
    QCOMPARE(fuera.resumen[Condicionadas], QStringLiteral("- "));
    QCOMPARE(fuera.resumen[Con14], QStringLiteral("0 "));

    // A jornada with zero columns still counts as a jornada, so mean and minimum are 0 / 1 = 0,
    // while the percentage over its columns would be 0 / 0 and shows a dash.
    auto cero = registro(5, 0);
    const auto res = Analizar({cero});
    QCOMPARE(res.columnas[0].celdas[27], QStringLiteral("- "));
    QCOMPARE(res.resumen[Media], QStringLiteral("0 "));
    QCOMPARE(res.resumen[Minimo], QStringLiteral("0 "));
}

CORVANTA_TEST_GUILESS_MAIN(TestAnalisisTemporada)
#include "tst_analisistemporada.moc"
