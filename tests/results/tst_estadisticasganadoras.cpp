/*
 * Checks the frequency bars that Frecuencias derives from the winning columns of a season, each
 * bar pairing a value with the number of jornadas that had it. Most cases pass a single jornada
 * and look at the bar values alone, through valores. The rest cover choosing seasons, blank
 * columns and the lists of patterns. The run measures are also compared with a slow, literal
 * version of their definition over random columns.
 */
#include "results/estadisticasganadoras.h"
#include "support/registroshistorico.h"
#include "support/testregistry.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace EstadisticasGanadoras;

namespace {

// Drops the count of each bar. With one jornada passed in, the values are what tells the cases
// apart.
QList<int> valores(const QList<Barra> &barras)
{
    QList<int> v;
    for (const Barra &b : barras)
        v.append(b.valor);
    return v;
}

// Measures 3 to 6 as they are defined, value by value: for 3 to 5, the first place where v
// signs t in a row begin, and whether the run ends there; for 6, v variants in a row with a "1"
// right after them.
bool pasaPorDefinicion(int medida, const QString &columna, int v)
{
    constexpr int n = 14;
    if (medida == 6) {
        // The strict bound leaves room for the "1" that must follow, so variants running to the
        // end of the column do not count. Windows may start inside a longer run, so "XX2X1" passes
        // for 4, 3 and 2.
        for (int j = 0; j + v < n; ++j) {
            bool variantes = true;
            for (int k = j; k < j + v; ++k)
                variantes = variantes && columna[k] != u'1';
            if (variantes && columna[j + v] == u'1')
                return true;
        }
        return false;
    }
    // Measures 3, 4 and 5 look at 1, X and 2 in that order.
    const QChar t = QStringLiteral("1X2")[medida - 3];
    for (int p = 0; p + v <= n; ++p) {
        // The first match settles the answer, even if an exact run comes later: in "111X11" length
        // 2 is first found at the start, where a third 1 follows, so 2 fails and 3 alone passes.
        // The end test comes first so that the sign past the column is not read.
        if (columna.mid(p, v) == QString(v, t))
            return p + v == n || columna[p + v] != t;
    }
    return false;
}

} // namespace

class TestEstadisticasGanadoras : public QObject
{
    Q_OBJECT

private slots:
    void measure_data();
    void measure();
    void seasonsAndTodas();
    void blankColumns();
    void barsOnlyWhereCounted();
    void seasonList();
    void runsAsDefined();
};

void TestEstadisticasGanadoras::measure_data()
{
    QTest::addColumn<int>("medida");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("patron");
    QTest::addColumn<int>("grupo");
    QTest::addColumn<QList<int>>("barras");

    QTest::newRow("unos seguidos 2 y 3") << 3 << "11X111XXXXXXXX"
                                         << "" << 2 << QList<int>{2, 3};
    QTest::newRow("unos seguidos solo 3") << 3 << "111X11XXXXXXXX"
                                          << "" << 2 << QList<int>{3};
    QTest::newRow("equis seguidas hasta el final") << 4 << "1111111111XXXX"
                                                   << "" << 2 << QList<int>{4};
    QTest::newRow("variantes seguidas acumulan") << 6 << "1XX2X111111111"
                                                 << "" << 2 << QList<int>{2, 3, 4};
    QTest::newRow("variantes hasta el final no cuentan") << 6 << "1111111111XX22"
                                                         << "" << 2 << QList<int>{};
    // Occurrences may overlap: XXX holds the pair XX twice.
    QTest::newRow("parejas XX solapadas") << 8 << "111XXX11111111"
                                          << "XX" << 2 << QList<int>{2};
    QTest::newRow("trios") << 9 << "1X21X21X211111"
                           << "1X2" << 2 << QList<int>{3};
    // Counts runs of exactly grupo signs: the two runs of 11 count and the 111 does not.
    QTest::newRow("unos repetidos 2") << 10 << "11X11X111XXXXX"
                                      << "" << 2 << QList<int>{2};
    // Having no such run still gives a bar, at value 0; the cases with an empty list give no bar
    // at all.
    QTest::newRow("unos repetidos al final") << 10 << "XXXXXXXXXXX111"
                                             << "" << 2 << QList<int>{0};
    QTest::newRow("variantes repetidas") << 13 << "1XX1221XX11111"
                                         << "" << 2 << QList<int>{3};
    QTest::newRow("variantes repetidas al final") << 13 << "11111111111XX2"
                                                  << "" << 2 << QList<int>{0};
    QTest::newRow("variantes cuentan X y 2") << 0 << "1X2X2111111111"
                                             << "" << 2 << QList<int>{4};
    QTest::newRow("doses") << 2 << "1X2X2111111111"
                           << "" << 2 << QList<int>{2};
    // An interruption is a change of sign between neighbours: 1 to X, X to 1 and 1 to X again make
    // 3.
    QTest::newRow("interrupciones") << 7 << "11X1111111111X"
                                    << "" << 2 << QList<int>{3};
    QTest::newRow("sin interrupciones") << 7 << "11111111111111"
                                        << "" << 2 << QList<int>{};
    // The longest chain of changes in a row counts: "1X1X1" has 4, and the 2 at the end do not add
    // to it.
    QTest::newRow("interr. consecutivas") << 14 << "1X1X111111112X"
                                          << "" << 2 << QList<int>{4};
    QTest::newRow("sin interr. consecutivas") << 14 << "XXXXXXXXXXXXXX"
                                              << "" << 2 << QList<int>{};
    // Blanks count as variants for the repeated groups, so the two blanks make one pair and XX the
    // other. The next row shows the reverse for measure 0, where blanks are not counted as X or 2.
    QTest::newRow("blancos son variantes") << 13 << "1  1XX1111111X"
                                           << "" << 2 << QList<int>{2};
    QTest::newRow("blancos no son signo") << 0 << "1  1XX11111111"
                                          << "" << 2 << QList<int>{2};
}

void TestEstadisticasGanadoras::measure()
{
    QFETCH(int, medida);
    QFETCH(QString, columna);
    QFETCH(QString, patron);
    QFETCH(int, grupo);
    QFETCH(QList<int>, barras);
    Patrones p;
    if (medida == 8)
        p.pareja = patron;
    if (medida == 9)
        p.trio = patron;
    p.grupo = grupo;
    // The fifteenth character is appended to each column of 14 and must not affect any measure.
    QCOMPARE(valores(Frecuencias({jornada("15/16", 1, columna + u'A')}, "15/16", medida, p)),
             barras);
}

void TestEstadisticasGanadoras::seasonsAndTodas()
{
    // The two jornadas of 15/16 have 0 and 1 variants, and the one of 14/15 has 14, which may
    // appear just when the seasons are joined. An unknown season or a measure of -1 gives no bars.
    const QList<RegJornada> js{jornada("14/15", 1, "XXXXXXXXXXXXXX"),
                               jornada("15/16", 1, "11111111111111"),
                               jornada("15/16", 2, "1111111111111X")};
    const auto una = Frecuencias(js, "15/16", 0, {});
    QCOMPARE(una, (QList<Barra>{{0, 1}, {1, 1}}));
    const auto todas = Frecuencias(js, Todas, 0, {});
    QCOMPARE(todas, (QList<Barra>{{0, 1}, {1, 1}, {14, 1}}));
    QVERIFY(Frecuencias(js, "16/17", 0, {}).isEmpty());
    QVERIFY(Frecuencias(js, "15/16", -1, {}).isEmpty());
}

void TestEstadisticasGanadoras::blankColumns()
{
    // A wholly blank column is left out instead of adding a bar at 0, while a partly filled one is
    // measured by the signs it has.
    const QList<RegJornada> js{jornada("15/16", 1, ""), jornada("15/16", 2, "XX            ")};
    QCOMPARE(Frecuencias(js, "15/16", 1, {}), (QList<Barra>{{2, 1}}));
}

void TestEstadisticasGanadoras::barsOnlyWhereCounted()
{
    // The values are 3, 4, 6 and 6: the repeated 6 becomes one bar with count 2, and no empty bar
    // is put in at 5.
    const QList<RegJornada> js{
        jornada("15/16", 1, "XXX11111111111"), jornada("15/16", 2, "XXXX1111111111"),
        jornada("15/16", 3, "XXXXXX11111111"), jornada("15/16", 4, "XXXXXX11111111")};
    QCOMPARE(Frecuencias(js, "15/16", 1, {}), (QList<Barra>{{3, 1}, {4, 1}, {6, 2}}));
}

void TestEstadisticasGanadoras::seasonList()
{
    const QList<RegJornada> js{jornada("13/14", 1, ""), jornada("13/14", 2, ""),
                               jornada("14/15", 1, ""), jornada("13/14", 3, "")};
    // A season is added when it differs from the record before it, so 13/14 comes back a second
    // time; the list is neither sorted nor freed of repeats.
    QCOMPARE(ListaTemporadas(js), (QStringList{"13/14", "14/15", "13/14"}));
    QVERIFY(ListaTemporadas({}).isEmpty());
    // Three signs in three places give 27 trios, numbered in base 3 in the order 1, X, 2, with the
    // last place moving fastest. Pairs follow the same order: index 5 = 1 * 3 + 2 is X2.
    QCOMPARE(Trios().size(), 27);
    QCOMPARE(Trios()[1], QStringLiteral("11X"));
    QCOMPARE(Trios()[26], QStringLiteral("222"));
    QCOMPARE(Parejas()[5], QStringLiteral("X2"));
}

// Every column the fixed seed draws, blanks among the signs, counted by the measures of runs
// as their definition counts them.
void TestEstadisticasGanadoras::runsAsDefined()
{
    QRandomGenerator azar(47);
    const QString signos = QStringLiteral("1X2 ");
    for (int i = 0; i < 3000; ++i) {
        QString columna;
        // Few kinds of sign make long runs, many make short ones.
        const int tipos = 1 + int(azar.bounded(4));
        for (int k = 0; k < 14; ++k)
            columna += signos[int(azar.bounded(tipos))];
        for (int medida = 3; medida <= 6; ++medida) {
            QList<int> esperadas;
            // Each length in the measure's own range is tried, in rising order, so the list can be
            // compared directly with the bars.
            for (int v = valorMinimo(medida); v <= valorMaximo(medida); ++v) {
                if (pasaPorDefinicion(medida, columna, v))
                    esperadas.append(v);
            }
            const auto barras = Frecuencias({jornada("15/16", 1, columna)}, "15/16", medida, {});
            // Compared by hand so that a failure names the column and the measure, which the
            // random draw would otherwise hide.
            if (valores(barras) != esperadas)
                QFAIL(qPrintable(QStringLiteral("%1 en la medida %2").arg(columna).arg(medida)));
        }
    }
}

CORVANTA_TEST_GUILESS_MAIN(TestEstadisticasGanadoras)
#include "tst_estadisticasganadoras.moc"
