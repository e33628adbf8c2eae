// The 2015/16 season shipped beside the program, read back through the program's own code.
#include "common/oledate.h"
#include "common/recordfile.h"
#include "season/clasificacion.h"
#include "season/registros.h"
#include "season/resultadosliga.h"
#include "season/temporada.h"
#include "support/temporadaenviada.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <set>

namespace {

// One expected row of the final table. The position is not stored: it is the index in the list
// plus one, so the order of the rows below is part of what is checked.
struct Fila
{
    QString equipo;
    int puntos;
};

// The final table of 1ª División 2015/16.
const QList<Fila> primera1516 = {
    {"Barcelona", 91},     {"Real Madrid", 90},    {"Atlético", 88},   {"Villarreal", 64},
    {"Athletic", 62},      {"Celta", 60},          {"Sevilla", 52},    {"Málaga", 48},
    {"Real Sociedad", 48}, {"Betis", 45},          {"Las Palmas", 44}, {"Valencia", 44},
    {"Espanyol", 43},      {"Eibar", 43},          {"Deportivo", 42},  {"Granada", 39},
    {"Sporting", 39},      {"Rayo Vallecano", 38}, {"Getafe", 36},     {"Levante", 32},
};

// Returns a copy of one division's teams in order of Posicion. std::sort gives no fixed order to
// equal positions, so callers that go by index need the positions to be distinct.
QList<RegEquipo> porPosicion(const QList<RegEquipo> &equipos, int division)
{
    QList<RegEquipo> out;
    for (const RegEquipo &e : equipos) {
        if (e.Division == division)
            out.append(e);
    }
    std::sort(out.begin(), out.end(),
              [](const RegEquipo &a, const RegEquipo &b) { return a.Posicion < b.Posicion; });
    return out;
}

} // namespace

// The four lists are filled once by initTestCase() and only read afterwards, so the tests depend
// on that slot but not on each other. A test that has to change a file works on a copy.
class TestTemporadaIncluida : public QObject
{
    Q_OBJECT

    QList<RegEquipo> equipos;
    QList<RegPartidoLiga> liga;
    // Fifteen consecutive records for each entry of columnas: match k of column c, both counted
    // from zero, is at c * 15 + k.
    QList<RegPartidoQuiniela> quiniela;
    QList<RegJornada> columnas;

private slots:
    // Qt Test runs this before the other slots and skips them if it fails. The emptiness checks
    // matter because several loops below would pass over an empty list without checking anything.
    void initTestCase()
    {
        equipos = readRecords<RegEquipo>(enviado(ArchivoEquipos));
        liga = readRecords<RegPartidoLiga>(enviado(ArchivoLiga));
        quiniela = readRecords<RegPartidoQuiniela>(enviado(ArchivoQuiniela));
        columnas = readRecords<RegJornada>(enviado(ArchivoJornadas));
        QVERIFY(!equipos.isEmpty());
        QVERIFY(!liga.isEmpty());
        QVERIFY(!quiniela.isEmpty());
        QVERIFY(!columnas.isEmpty());
    }

    // The standings window's recount over the shipped files gives the real final table, and the
    // counters shipped in "Nomeq.rar" are that recount.
    void clasificacionFinalReal()
    {
        // The recount writes its counters back into the teams file, so it is given copies in a
        // temporary folder and the shipped files stay as they are.
        QTemporaryDir dir;
        for (const QString &archivo : {ArchivoEquipos, ArchivoLiga})
            QVERIFY(QFile::copy(enviado(archivo), dir.filePath(archivo)));
        // Each division is recounted up to its last jornada: 2 * (20 - 1) = 38 for 1ª and 2 * (22
        // - 1) = 42 for 2ª.
        ReclasificaArchivos(dir.path(), 1, 38);
        ReclasificaArchivos(dir.path(), 2, 42);
        const auto recontados = readRecords<RegEquipo>(dir.filePath(ArchivoEquipos));
        // The lists are compared whole, so the recount also has to leave the records in their
        // original order.
        QCOMPARE(recontados, equipos);

        const QList<RegEquipo> tabla = porPosicion(recontados, 1);
        QCOMPARE(tabla.size(), primera1516.size());
        for (qsizetype i = 0; i < tabla.size(); ++i) {
            // Positions must run 1, 2, 3... with neither gap nor tie, which also makes the sorted
            // order unambiguous.
            QCOMPARE(int(tabla[i].Posicion), int(i + 1));
            // Comparing names checks how ties on points are settled: Málaga and Real Sociedad both
            // have 48, and only the name shows which one comes first.
            QCOMPARE(tabla[i].Equipo.trimmed(), primera1516[i].equipo);
            QCOMPARE(int(tabla[i].Puntos), primera1516[i].puntos);
            QCOMPARE(int(tabla[i].Jugados), 38);
            // PosJornada counts from zero, so index 37 is jornada 38, where the position has to
            // equal the final one.
            QCOMPARE(int(tabla[i].PosJornada[37]), int(i + 1));
        }
        QCOMPARE(int(tabla[0].GolesFavor), 112);
        QCOMPARE(int(tabla[0].GolesContra), 29);
        QCOMPARE(int(tabla[2].GolesContra), 18);

        const QList<RegEquipo> segunda = porPosicion(recontados, 2);
        QCOMPARE(segunda.size(), 22);
        QCOMPARE(segunda[0].Equipo.trimmed(), QString("Alavés"));
        QCOMPARE(int(segunda[0].Puntos), 75);
        QCOMPARE(segunda[1].Equipo.trimmed(), QString("Leganés"));
        QCOMPARE(int(segunda[1].Puntos), 74);
        QCOMPARE(int(segunda[21].Jugados), 42);
    }

    // Every jornada of each división holds each team once, on one date, and the season has been
    // played to its end.
    void calendarioCompleto_data()
    {
        QTest::addColumn<int>("division");
        QTest::addColumn<int>("numeroEquipos");
        QTest::newRow("1ª") << 1 << 20;
        QTest::newRow("2ª") << 2 << 22;
    }

    // Reads the league once, grouping teams, dates and match numbers by jornada, and then checks
    // the groups against the division's set of names.
    void calendarioCompleto()
    {
        QFETCH(int, division);
        QFETCH(int, numeroEquipos);
        std::set<QString> nombres;
        for (const RegEquipo &e : equipos) {
            // This stands before the division filter, so both data rows check the season of all
            // the teams.
            QCOMPARE(e.Temporada.text(), QString("15/16"));
            if (e.Division == division)
                nombres.insert(e.Equipo.trimmed());
        }
        QCOMPARE(int(nombres.size()), numeroEquipos);

        // Everyone meets everyone twice: 20 teams give 38 jornadas and 22 give 42.
        const int jornadas = 2 * (numeroEquipos - 1);
        // A multiset keeps repeats. With a plain set, a team entered twice in a jornada would go
        // unnoticed in the count.
        std::map<int, std::multiset<QString>> porJornada;
        std::map<int, std::set<double>> fechas;
        std::map<int, std::set<int>> numeros;
        // The pairs are ordered, home team first, so A-B and B-A are two matches while a second
        // A-B makes the insertion fail.
        std::set<std::pair<QString, QString>> emparejamientos;
        for (const RegPartidoLiga &p : liga) {
            if (p.Division != division)
                continue;
            QCOMPARE(p.Marca.text(), QString("15"));
            QCOMPARE(p.Temporada.text(), QString("15/16"));
            QVERIFY(p.Jornada >= 1 && p.Jornada <= jornadas);
            porJornada[p.Jornada].insert(p.EquipoLocal.trimmed());
            porJornada[p.Jornada].insert(p.EquipoVisitante.trimmed());
            fechas[p.Jornada].insert(p.Fecha);
            numeros[p.Jornada].insert(p.Partido);
            QVERIFY(emparejamientos.insert({p.EquipoLocal.trimmed(), p.EquipoVisitante.trimmed()})
                        .second);
        }
        QCOMPARE(int(porJornada.size()), jornadas);
        // A null QDate sorts before any valid one, so the first jornada passes the comparison
        // without a special case.
        QDate anterior;
        // std::map goes through the jornadas in ascending order, which is what makes each date
        // comparison one between neighbours.
        for (const auto &[jornada, equiposJornada] : porJornada) {
            // Equal sets show that nobody is missing or foreign; the size of the multiset then
            // shows that nobody is repeated.
            QCOMPARE(std::set<QString>(equiposJornada.begin(), equiposJornada.end()), nombres);
            QCOMPARE(int(equiposJornada.size()), numeroEquipos);
            QCOMPARE(int(fechas[jornada].size()), 1);
            QCOMPARE(int(numeros[jornada].size()), numeroEquipos / 2);
            // The set is ordered, so its last element is the highest match number: 10 for 20
            // teams, 11 for 22.
            QCOMPARE(*numeros[jornada].rbegin(), numeroEquipos / 2);
            const QDate fecha = fromOleDate(*fechas[jornada].begin());
            QVERIFY2(fecha > anterior, qPrintable(QString::number(jornada)));
            anterior = fecha;
        }
        const MaxJornadas maximas = CalculaMaxJornada(liga);
        QCOMPARE(division == 1 ? maximas.primera : maximas.segunda, jornadas);
    }

    // Each pools jornada has fifteen matches of league jornadas it names, dated like its 1ª
    // División jornada, and its winning column is the signs of those matches' results.
    void columnaGanadoraDeLosResultados()
    {
        // The c * 15 + k indexing below relies on this exact size.
        QCOMPARE(quiniela.size(), columnas.size() * 15);
        for (qsizetype c = 0; c < columnas.size(); ++c) {
            const RegJornada &columna = columnas[c];
            QCOMPARE(columna.Temporada.text(), QString("15/16"));
            QCOMPARE(int(columna.Jornada), int(c + 1));
            QString esperada;
            std::set<QString> equiposJornada;
            for (int k = 0; k < 15; ++k) {
                const RegPartidoQuiniela &q = quiniela[c * 15 + k];
                QCOMPARE(int(q.Jornada), int(c + 1));
                QCOMPARE(int(q.Partido), k + 1);
                QCOMPARE(q.Marca.text(), QString("14"));
                QCOMPARE(q.Temporada.text(), QString("15/16"));
                // With k from zero, matches 1 to 9 and match 15 are of 1ª, and matches 10 to 14
                // are of 2ª.
                QCOMPARE(int(q.Division), k < 9 || k == 14 ? 1 : 2);
                // A pools record names one league jornada for each division, and its own division
                // decides which of them applies.
                const int jornadaLiga = q.Division == 1 ? q.JornadaLiga1 : q.JornadaLiga2;
                const RegPartidoLiga *partido = nullptr;
                for (const RegPartidoLiga &p : liga) {
                    if (p.Division == q.Division && p.Jornada == jornadaLiga &&
                        p.EquipoLocal == q.EquipoLocal && p.EquipoVisitante == q.EquipoVisitante)
                        partido = &p;
                }
                // Stops the test before the null pointer is used, and names the match that the
                // league file lacks.
                QVERIFY2(partido != nullptr,
                         qPrintable(QString("jornada %1 partido %2").arg(c + 1).arg(k + 1)));
                // One match is enough to tie the column to its date. The first is always of 1ª, so
                // JornadaLiga1 is the jornada that the date must lead back to.
                if (k == 0) {
                    QCOMPARE(q.Fecha, partido->Fecha);
                    QVERIFY(resultadosliga::jornadaDeFecha(liga, fromOleDate(q.Fecha)) ==
                            std::optional<int>(q.JornadaLiga1));
                }
                // The first fourteen matches give an ordinary sign; the fifteenth is coded from
                // both scores by letraPleno().
                const QString signo =
                    k < 14
                        ? resultadosliga::signo(partido->GolesLocal, partido->GolesVisitante)
                        : resultadosliga::letraPleno(partido->GolesLocal, partido->GolesVisitante);
                QCOMPARE(q.Signo.text(), signo);
                esperada += signo;
                equiposJornada.insert(q.EquipoLocal.trimmed());
                equiposJornada.insert(q.EquipoVisitante.trimmed());
            }
            // Fifteen matches with two teams each make 30 names only if no team appears twice in
            // the column.
            QCOMPARE(int(equiposJornada.size()), 30);
            QCOMPARE(columna.Columna.text(), esperada);
        }
    }
};

// The class carries Q_OBJECT inside a .cpp, so its moc output has to be included here, after the
// class.
CORVANTA_TEST_GUILESS_MAIN(TestTemporadaIncluida)
#include "tst_temporadaincluida.moc"
