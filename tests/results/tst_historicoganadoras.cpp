/*
 * Checks the two lists built from past results: the winning columns of a season, and the matches
 * found by team, by pair of teams or by round. Matches come from two sources held in
 * Historico::Fuentes, historico for past seasons and liga for the current one, and temporadaActual
 * decides which of them counts. The match tests fill a Fuentes by hand, run the queries and
 * compare dates as text. The records come from the helpers jornada and partido, so no files are
 * needed.
 */
#include "common/oledate.h"
#include "results/columnasganadoras.h"
#include "results/historico.h"
#include "support/registroshistorico.h"
#include "support/testregistry.h"

#include <QtTest>

namespace {

// Keeps the order of the rows received, so one list comparison checks both which matches came back
// and how they are sorted.
QStringList fechas(const QList<Historico::Fila> &filas)
{
    QStringList l;
    for (const auto &f : filas)
        l.append(Historico::TextoFecha(f.fecha));
    return l;
}

} // namespace

class TestHistoricoGanadoras : public QObject
{
    Q_OBJECT

private slots:
    void winningRows_data();
    void winningRows();
    void winningOrderAndStretches();
    void teamNewestFirst();
    void currentSeasonOnlyWithResults();
    void matchBetweenTwoTeams();
    void roundMode();
    void dateBeyondAnyCalendar();
};

// The fifteenth character is read according to the season. In 15/16 it is a goals code, so L is
// written out as "/2-M"; in 12/13 and 98/99 it is a plain sign and stays as it is. The 98/99 row
// also shows that seasons can't be ranked by their two digits alone, since 98 is more than 15.
void TestHistoricoGanadoras::winningRows_data()
{
    QTest::addColumn<QString>("temporada");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("fila");
    QTest::newRow("goles") << "15/16"
                           << "1X21X21X21X21XL"
                           << "1X21X21X21X21X/2-M";
    QTest::newRow("pleno en blanco") << "15/16"
                                     << "1X21X21X21X21X "
                                     << "";
    QTest::newRow("sin resultado") << "13/14"
                                   << ""
                                   << "";
    QTest::newRow("antes del pleno") << "12/13"
                                     << "1X21X21X21X21X1"
                                     << "1X21X21X21X21X1";
    QTest::newRow("siglo pasado") << "98/99"
                                  << "1X21X21X21X21XX"
                                  << "1X21X21X21X21XX";
}

void TestHistoricoGanadoras::winningRows()
{
    QFETCH(QString, temporada);
    QFETCH(QString, columna);
    QFETCH(QString, fila);
    // A round with nothing to show still yields its row, with an empty text, so one entry for
    // round 4 is expected in all cases.
    const auto filas = ColumnasGanadoras({jornada(temporada, 4, columna)}, temporada);
    QCOMPARE(filas, (QList<FilaGanadora>{{4, fila}}));
}

void TestHistoricoGanadoras::winningOrderAndStretches()
{
    // Round 10 is stored before round 9 and must come out after it. 15/17 begins with the same
    // year as 15/16 and is still left out, so the whole season text has to match.
    const QList<RegJornada> js{jornada("15/16", 10, ""), jornada("14/15", 1, ""),
                               jornada("15/16", 9, ""), jornada("15/17", 2, "")};
    const auto filas = ColumnasGanadoras(js, "15/16");
    QCOMPARE(filas.size(), 2);
    QCOMPARE(filas[0].jornada, 9);
    QCOMPARE(filas[1].jornada, 10);
}

void TestHistoricoGanadoras::teamNewestFirst()
{
    Historico::Fuentes f;
    f.temporadaActual = "09/10";
    // The rows are out of date order, and the newest must lead the result. The name padded with
    // blanks still counts as Barcelona. The two Sevilla rows of 3 May differ just in a capital
    // letter, and one of them comes back. The 09/10 row is left out because that season is the
    // current one, whose matches are taken from liga.
    f.historico = {partido("08/09", 1, 30, {2009, 4, 28}, "Celta", "Barcelona"),
                   partido("08/09", 1, 32, {2009, 5, 10}, "Barcelona     ", "Osasuna"),
                   partido("08/09", 1, 31, {2009, 5, 3}, "Sevilla", "Barcelona"),
                   partido("08/09", 1, 31, {2009, 5, 3}, "Sevilla", "barcelona"),
                   partido("09/10", 1, 1, {2009, 8, 30}, "Barcelona", "Sevilla")};
    const auto filas = Historico::PorEquipo(f, "Barcelona");
    QCOMPARE(fechas(filas), (QStringList{"10/05/09", "03/05/09", "28/04/09"}));
    QCOMPARE(filas[0].local, QStringLiteral("Barcelona      "));
    QCOMPARE(filas[0].golesLocal, 1);
}

void TestHistoricoGanadoras::currentSeasonOnlyWithResults()
{
    Historico::Fuentes f;
    f.temporadaActual = "15/16";
    f.historico = {partido("15/16", 1, 1, {2015, 8, 23}, "Celta", "Levante")};
    f.liga = {partido("15/16", 1, 1, {2015, 8, 23}, "Celta", "Levante"),
              partido("15/16", 1, 2, {2015, 8, 30}, "Levante", "Celta"),
              partido("15/16", 2, 1, {2015, 8, 22}, "Celta", "Lugo")};
    // With the round limits at their defaults the current season gives nothing: its copy in
    // historico is passed over, and the rows of liga wait until their round is within the limit.
    QVERIFY(Historico::PorEquipo(f, "Celta").isEmpty());
    QVERIFY(Historico::PorJornada(f, "15/16", 1, 1).isEmpty());
    // maxJor1 limits the rows whose second argument is 1, and maxJor2 those with 2. With both at 1
    // the two first rounds appear, while round 2, of 30 August, stays out.
    f.maxJor1 = 1;
    QCOMPARE(fechas(Historico::PorEquipo(f, "Celta")), QStringList{"23/08/15"});
    f.maxJor2 = 1;
    QCOMPARE(fechas(Historico::PorEquipo(f, "Celta")), (QStringList{"23/08/15", "22/08/15"}));
    QVERIFY(Historico::PorJornada(f, "15/16", 1, 2).isEmpty());
    QCOMPARE(Historico::PorJornada(f, " 15/16 ", 2, 1).size(), 1);
}

void TestHistoricoGanadoras::matchBetweenTwoTeams()
{
    Historico::Fuentes f;
    f.temporadaActual = "15/16";
    f.historico = {partido("13/14", 1, 1, {2013, 9, 1}, "Celta", "Levante"),
                   partido("13/14", 1, 20, {2014, 2, 1}, "Levante", "Celta"),
                   partido("13/14", 1, 21, {2014, 2, 8}, "Levante", "Elche")};
    // Either team may be at home, so both matches count, newest first; the one against Elche
    // doesn't.
    QCOMPARE(fechas(Historico::PorPartido(f, "Celta", "Levante")),
             (QStringList{"01/02/14", "01/09/13"}));
    QVERIFY(Historico::PorPartido(f, "Celta", "Celta").isEmpty());
}

void TestHistoricoGanadoras::roundMode()
{
    Historico::Fuentes f;
    f.temporadaActual = "15/16";
    f.maxJor1 = 38;
    f.historico = {partido("14/15", 1, 3, {2014, 9, 14}, "Celta", "Levante"),
                   partido("14/15", 1, 3, {2014, 9, 13}, "Elche", "Lugo"),
                   partido("14/15", 2, 3, {2014, 9, 13}, "Huesca", "Jaén"),
                   partido("15/16", 1, 3, {2015, 9, 13}, "Elche", "Lugo")};
    f.liga = {partido("15/16", 1, 3, {2015, 9, 12}, "Celta", "Levante")};
    // Season, second argument and round all have to agree, which drops the Huesca match although
    // it has the same round and day.
    QCOMPARE(fechas(Historico::PorJornada(f, "14/15", 1, 3)),
             (QStringList{"14/09/14", "13/09/14"}));
    // The current season comes from its own file only.
    QCOMPARE(fechas(Historico::PorJornada(f, "15/16", 1, 3)), QStringList{"12/09/15"});
}

void TestHistoricoGanadoras::dateBeyondAnyCalendar()
{
    // A damaged "Hist.rar" can hold any double as a date: such a match sorts as day 0.
    Historico::Fuentes f;
    f.temporadaActual = "09/10";
    f.historico = {partido("08/09", 1, 30, {2009, 4, 28}, "Celta", "Barcelona"),
                   partido("08/09", 1, 31, {2009, 5, 3}, "Sevilla", "Barcelona"),
                   partido("08/09", 1, 32, {2009, 5, 10}, "Barcelona", "Osasuna")};
    // C++ leaves undefined the conversion of a double that doesn't fit the integer type, so such
    // values have to be caught before it. As day 0 they sort after the real date in a newest-first
    // list and show an empty date, but their rows are kept.
    f.historico[1].Fecha = -6.7e153;
    f.historico[2].Fecha = std::numeric_limits<double>::infinity();
    QCOMPARE(Historico::DiaFecha(f.historico[1].Fecha), 0);
    QCOMPARE(Historico::DiaFecha(1e300), 0);
    const auto filas = Historico::PorEquipo(f, "Barcelona");
    QCOMPARE(fechas(filas), (QStringList{"28/04/09", "", ""}));
}

CORVANTA_TEST_GUILESS_MAIN(TestHistoricoGanadoras)
#include "tst_historicoganadoras.moc"
