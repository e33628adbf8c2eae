/*
 * Checks the table of reduced systems from both ends. Each entry is first passed through the
 * verifier, where an empty string means sound, and counted by level. A fixed set of bases, given
 * as a level with numbers of triples and doubles, is then looked up and compared with the expected
 * system. A sweep over the bases of up to 14 matches confirms that one system or none serves each.
 * Since the first test relies on the verifier, the last one damages copies of a good system and
 * expects a complaint each time.
 */
#include "generation/sistemasreducidos.h"
#include "support/testregistry.h"

#include <QTest>
#include <set>
#include <tuple>
#include <utility>

using namespace corvanta;

class TestSistemasReducidos : public QObject
{
    Q_OBJECT

private slots:
    void todosLosSistemasCumplenSusInvariantes();
    // Qt Test pairs this slot with busqueda by the _data suffix: it fills the rows first, then the
    // test runs once per row. Renaming one without the other breaks the pair.
    void busqueda_data();
    void busqueda();
    void cadaBaseTieneComoMucho1Sistema();
    void verificadorRechazaSistemasDefectuosos_data();
    void verificadorRechazaSistemasDefectuosos();
};

void TestSistemasReducidos::todosLosSistemasCumplenSusInvariantes()
{
    // No covering with the table's row count is known for these: they carry the smallest covering
    // found instead, so a system can't grow past its count without this list changing.
    const std::set<std::tuple<int, int, int>> ampliados = {{12, 6, 3}, {11, 2, 9},  {11, 9, 0},
                                                           {11, 4, 8}, {11, 5, 7},  {11, 6, 6},
                                                           {11, 8, 3}, {11, 10, 0}, {11, 9, 2}};
    // Indexed by the level itself, so 14 slots are needed to reach index 13.
    int porNivel[14] = {};
    for (const auto &s : SistemasReducidos()) {
        ++porNivel[s.nivel];
        QVERIFY(!s.filas.empty());
        // Compared in both directions: a listed system without the mark fails, and so does a
        // marked system that is not listed.
        QCOMPARE(s.ampliado, ampliados.count({s.nivel, s.tp, s.dp}) == 1);
        const std::string error = VerificarSistemaReducido(s);
        QVERIFY2(error.empty(), error.c_str());
    }
    QCOMPARE(porNivel[13], 12);
    QCOMPARE(porNivel[12], 22);
    QCOMPARE(porNivel[11], 39);
}

void TestSistemasReducidos::busqueda_data()
{
    QTest::addColumn<int>("nivel");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("filas"); // 0: no system
    QTest::addColumn<int>("tp");
    QTest::addColumn<int>("dp");
    // Qt Test checks the type of each streamed value against its column, hence the LL on the bet
    // counts below.
    QTest::addColumn<qlonglong>("apuestas");

    // The bets are the rows times 3 for each triple beyond tp and 2 for each double beyond dp.
    // Here 9 rows cover 4 triples and the other 10 are played in full: 9 * 3^10 = 531441.
    QTest::newRow("13: 14 triples") << 13 << 14 << 0 << 9 << 4 << 0 << 531441LL;
    QTest::newRow("13: 4 triples 3 doubles") << 13 << 4 << 3 << 9 << 4 << 0 << 72LL;
    QTest::newRow("13: 3 triples 2 doubles") << 13 << 3 << 2 << 5 << 3 << 0 << 20LL;
    QTest::newRow("13: 2 triples 8 doubles") << 13 << 2 << 8 << 128 << 2 << 7 << 256LL;
    QTest::newRow("13: 14 doubles") << 13 << 0 << 14 << 16 << 0 << 7 << 2048LL;
    QTest::newRow("13: 3 doubles") << 13 << 0 << 3 << 2 << 0 << 3 << 2LL;
    QTest::newRow("12: 10 triples") << 12 << 10 << 0 << 81 << 8 << 0 << 729LL;
    // The eleventh triple costs nothing extra: ten triples expand 81 rows by 3^2 to 729, and this
    // system has 729 rows with nothing left to expand.
    QTest::newRow("12: 11 triples") << 12 << 11 << 0 << 729 << 11 << 0 << 729LL;
    QTest::newRow("12: 12 triples") << 12 << 12 << 0 << 729 << 11 << 0 << 2187LL;
    QTest::newRow("12: 5 triples 7 doubles") << 12 << 5 << 7 << 144 << 4 << 7 << 432LL;
    QTest::newRow("12: 2 triples 8 doubles") << 12 << 2 << 8 << 19 << 2 << 6 << 76LL;
    QTest::newRow("12: 6 triples 4 doubles") << 12 << 6 << 4 << 76 << 6 << 3 << 152LL;
    QTest::newRow("11: 2 triples 5 doubles") << 11 << 2 << 5 << 3 << 2 << 4 << 6LL;
    QTest::newRow("11: 4 triples 2 doubles") << 11 << 4 << 2 << 3 << 4 << 1 << 6LL;
    QTest::newRow("11: 14 triples") << 11 << 14 << 0 << 144 << 10 << 0 << 11664LL;
    QTest::newRow("11: 5 triples 9 doubles") << 11 << 5 << 9 << 96 << 5 << 7 << 384LL;
    QTest::newRow("11: 9 triples 2 doubles") << 11 << 9 << 2 << 165 << 9 << 2 << 165LL;
    QTest::newRow("11: 7 triples 4 doubles") << 11 << 7 << 4 << 54 << 7 << 3 << 108LL;
    QTest::newRow("11: 8 triples 2 doubles") << 11 << 8 << 2 << 72 << 8 << 2 << 72LL;
    QTest::newRow("11: 3 triples 11 doubles") << 11 << 3 << 11 << 32 << 3 << 8 << 256LL;
    QTest::newRow("11: 6 triples 4 doubles") << 11 << 6 << 4 << 24 << 6 << 3 << 48LL;
    QTest::newRow("11: 9 triples 1 double") << 11 << 9 << 1 << 63 << 9 << 0 << 126LL;
    // From here on no system is expected, so the zeros after the base are only fillers.
    QTest::newRow("13: 2 triples 1 double") << 13 << 2 << 1 << 0 << 0 << 0 << 0LL;
    QTest::newRow("12: 3 triples") << 12 << 3 << 0 << 0 << 0 << 0 << 0LL;
    QTest::newRow("11: 4 triples") << 11 << 4 << 0 << 0 << 0 << 0 << 0LL;
    QTest::newRow("10: 14 triples") << 10 << 14 << 0 << 0 << 0 << 0 << 0LL;
    QTest::newRow("10: 5 triples 5 doubles") << 10 << 5 << 5 << 0 << 0 << 0 << 0LL;
    QTest::newRow("13: singles only") << 13 << 0 << 0 << 0 << 0 << 0 << 0LL;
    QTest::newRow("13: more than 14 matches") << 13 << 10 << 5 << 0 << 0 << 0 << 0LL;
}

void TestSistemasReducidos::busqueda()
{
    QFETCH(int, nivel);
    QFETCH(int, t);
    QFETCH(int, d);
    QFETCH(int, filas);
    QFETCH(int, tp);
    QFETCH(int, dp);
    QFETCH(qlonglong, apuestas);

    const SistemaReducido *s = BuscarSistemaReducido(nivel, t, d);
    if (filas == 0) {
        QVERIFY(s == nullptr);
        return;
    }
    // QVERIFY leaves the function on failure, so a null pointer never reaches the comparisons
    // below.
    QVERIFY(s != nullptr);
    QCOMPARE(s->nivel, nivel);
    QCOMPARE(static_cast<int>(s->filas.size()), filas);
    QCOMPARE(s->tp, tp);
    QCOMPARE(s->dp, dp);
    QCOMPARE(s->apuestas(t, d), apuestas);
}

// Every base with at least one double or triple has exactly one system, except the bases listed
// as having none; no two systems of a level serve the same base.
void TestSistemasReducidos::cadaBaseTieneComoMucho1Sistema()
{
    // (level, T) -> highest D without a system
    const std::set<std::pair<int, int>> sinSistema = [] {
        std::set<std::pair<int, int>> r;
        // Rows are levels 13, 12 and 11; columns are 0 to 4 triples. A -1 adds nothing, as the
        // loop over d does not run. The first 2 means that at level 13 with no triples, 0 to 2
        // doubles have no system and 3 is the first served.
        const int hasta[3][5] = {{2, 1, 1, -1, -1}, {4, 3, 1, 0, -1}, {6, 5, 3, 2, 0}};
        for (int nivel = 13; nivel >= 11; --nivel)
            for (int t = 0; t < 5; ++t)
                for (int d = 0; d <= hasta[13 - nivel][t]; ++d)
                    r.insert({nivel * 100 + t, d});
        // Each pair packs level and triples into its first number, so level 13 with 2 triples and
        // 1 double is {1302, 1}.
        return r;
    }();
    for (int nivel = 13; nivel >= 11; --nivel)
        for (int t = 0; t <= 14; ++t)
            for (int d = 0; t + d <= 14; ++d) {
                int servidores = 0;
                // Walks the whole table instead of using the lookup, which returns a single system
                // and could not reveal a second one serving the same base.
                for (const auto &s : SistemasReducidos())
                    if (s.nivel == nivel && s.sirve(t, d)) {
                        ++servidores;
                        QVERIFY(t >= s.tp && d >= s.dp);
                    }
                const int esperados = sinSistema.count({nivel * 100 + t, d}) ? 0 : 1;
                QVERIFY2(servidores == esperados,
                         qPrintable(QStringLiteral("al %1, T %2, D %3: %4 systems")
                                        .arg(nivel)
                                        .arg(t)
                                        .arg(d)
                                        .arg(servidores)));
            }
}

void TestSistemasReducidos::verificadorRechazaSistemasDefectuosos_data()
{
    QTest::addColumn<int>("caso");
    QTest::newRow("row missing") << 0;
    QTest::newRow("row repeated") << 1;
    QTest::newRow("\"2\" at a double") << 2;
    QTest::newRow("wrong length") << 3;
    QTest::newRow("stated count differs") << 4;
    QTest::newRow("enlarged but not above the count") << 7;
    QTest::newRow("serves too few triples") << 5;
    QTest::newRow("level out of range") << 6;
}

void TestSistemasReducidos::verificadorRechazaSistemasDefectuosos()
{
    QFETCH(int, caso);
    // al 13 with 1 triple and 2 doubles: "21X", "1X1", "XX1"
    SistemaReducido s = *BuscarSistemaReducido(13, 1, 2);
    // The untouched copy must pass first, or the rejection at the end would prove nothing about
    // the damage.
    QVERIFY(VerificarSistemaReducido(s).empty());
    switch (caso) {
    case 0:
        s.filas.pop_back();
        // Lowered along with the rows, so the stated count still agrees and the lost covering is
        // what remains to be noticed.
        s.numFilas = 2;
        break;
    case 1:
        // Still three rows, so the count alone can't give the repetition away.
        s.filas.back() = s.filas.front();
        break;
    case 2:
        s.filas[1] = "1X2";
        break;
    case 3:
        s.filas[1] = "1X11";
        break;
    case 4:
        s.numFilas = 4;
        break;
    case 5:
        s.bases = {{0, 1, 2, 3}};
        break;
    case 6:
        s.nivel = 14;
        break;
    case 7:
        s.ampliado = true;
        break;
    }
    // Only the rejection is checked, not its text, so a new case should break a single rule.
    QVERIFY(!VerificarSistemaReducido(s).empty());
}

CORVANTA_TEST_GUILESS_MAIN(TestSistemasReducidos)
#include "tst_sistemasreducidos.moc"
