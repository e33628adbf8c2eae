/*
 * Checks the standings: the results of one jornada are added to the team counters, then the teams
 * of one división are ranked by points, head-to-head goal balance and overall goal difference.
 * Most tests call Clasifica on lists in memory and look at both of its outputs, the returned rows
 * and the team records it changes in place. The last test runs the file versions over real
 * results. Counting is cumulative, so jornadas must be passed in order and once each; a full
 * replay restores the totals after a repeat.
 */
#include "common/recordfile.h"
#include "platform/error.h"
#include "season/clasificacion.h"
#include "season/registros.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Points and goal difference can be preset to stand for earlier jornadas; the other counters stay
// at their defaults.
RegEquipo equipo(const QString &nombre, int division, int puntos = 0, int dg = 0)
{
    RegEquipo e;
    e.Temporada = u"15/16";
    e.Equipo = nombre;
    e.Division = quint8(division);
    e.Puntos = quint8(puntos);
    e.DiferenciaGoles = qint16(dg);
    return e;
}

RegPartidoLiga partido(int jornada, const QString &local, const QString &visitante, int gl, int gv,
                       int division = 1)
{
    RegPartidoLiga p;
    p.Jornada = quint8(jornada);
    p.Marca = u"15";
    p.Temporada = u"15/16";
    p.Division = quint8(division);
    p.EquipoLocal = local;
    p.EquipoVisitante = visitante;
    p.GolesLocal = quint8(gl);
    p.GolesVisitante = quint8(gv);
    return p;
}

QStringList nombres(const ResultadoClasifica &r)
{
    QStringList out;
    for (const FilaClasificacion &f : r.filas)
        out << f.nombre;
    return out;
}

// Rebuilds the ranking from the stored Posicion values, to compare it with the returned rows.
// Names go to slot Posicion - 1 and slots left empty are dropped, so teams of the other división
// leave no trace. If two teams shared a position the later would overwrite the earlier and the
// list would come out short, which the comparison then shows.
QStringList porPosicion(const QList<RegEquipo> &equipos, int division)
{
    QStringList out(equipos.size());
    for (const RegEquipo &e : equipos) {
        if (e.Division == division && e.Posicion > 0)
            out[e.Posicion - 1] = e.Equipo.trimmed();
    }
    out.removeAll(QString());
    return out;
}

QList<RegPartidoLiga> ligaReal()
{
    QFile f(QStringLiteral(CORVANTA_TEST_DATA_DIR "/liga-2015-16-primera-j1-4.csv"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture");
    QList<RegPartidoLiga> out;
    // The first line holds the column titles. The data lines are jornada, home team, away team,
    // home goals and away goals.
    f.readLine();
    while (!f.atEnd()) {
        const QStringList c = QString::fromUtf8(f.readLine()).trimmed().split(u',');
        out << partido(c[0].toInt(), c[1], c[2], c[3].toInt(), c[4].toInt());
    }
    return out;
}

} // namespace

class TestClasificacion : public QObject
{
    Q_OBJECT
private slots:
    void headToHeadBeatsGoalDifference()
    {
        // A, B and C reach 10 points; their matches of other jornadas decide.
        QList<RegEquipo> equipos{equipo("A", 1, 9, 5), equipo("B", 1, 9, 10), equipo("C", 1, 9, 0),
                                 equipo("D", 1, 0, 0)};
        // Balance among the three tied teams: A gets +2 - 2 = 0, B gets -2 + 1 = -1, C gets -1 + 2
        // = +1, and the two draws add nothing. The order is thus C, A, B, although the preset goal
        // differences 5, 10 and 0 would have put B first and C third.
        const QList<RegPartidoLiga> partidos{
            partido(1, "A", "B", 2, 0), partido(2, "B", "C", 1, 0), partido(3, "C", "A", 3, 1),
            partido(4, "B", "A", 1, 1), partido(5, "A", "D", 1, 1), partido(5, "B", "C", 0, 0)};
        const ResultadoClasifica r = Clasifica(equipos, partidos, 5, 1);
        QVERIFY(r.jugada);
        QCOMPARE(nombres(r), (QStringList{"C", "A", "B", "D"}));
        QCOMPARE(r.filas[0].enfrentamientos, 1);
        QCOMPARE(r.filas[1].enfrentamientos, 0);
        QCOMPARE(r.filas[2].enfrentamientos, -1);
        QCOMPARE(porPosicion(equipos, 1), (QStringList{"C", "A", "B", "D"}));
        // PosJornada is indexed from 0, so jornada 5 is slot 4.
        QCOMPARE(equipos[2].PosJornada[4], quint8(1));
        QCOMPARE(equipos[1].Puntos, quint8(10));
        QCOMPARE(equipos[2].EmpatadosFuera, quint8(1));
        QCOMPARE(equipos[0].EmpatadosCasa, quint8(1));
    }

    void levelOnHeadToHeadFallsToGoalDifference()
    {
        QList<RegEquipo> equipos{equipo("A", 1), equipo("B", 1), equipo("C", 1), equipo("D", 1)};
        // A and B both have 3 points and never met, so their balance is level and the goal
        // difference decides, 4 against 1. C and D are split the same way, -1 against -4.
        const QList<RegPartidoLiga> partidos{partido(1, "A", "C", 1, 0),
                                             partido(1, "B", "D", 4, 0)};
        const ResultadoClasifica r = Clasifica(equipos, partidos, 1, 1);
        QCOMPARE(nombres(r), (QStringList{"B", "A", "C", "D"}));
        QCOMPARE(equipos[1].GanadosCasa, quint8(1));
        QCOMPARE(equipos[3].PerdidosFuera, quint8(1));
        QCOMPARE(equipos[3].DiferenciaGoles, qint16(-4));
        QCOMPARE(equipos[3].GolesContra, quint8(4));
    }

    void allLevelUsesEveryMatchOfTheFile()
    {
        // after a jornada of draws everybody has 1 point: head-to-head takes later jornadas
        // and matches filed under the other división too
        QList<RegEquipo> equipos{equipo("A", 1), equipo("B", 1), equipo("C", 1), equipo("D", 1)};
        // Z is not among the tied teams, so the 9-0 must not count; it would lift A from 1 to 10
        // and above D. The blanks in " C " must not keep that match from being found.
        const QList<RegPartidoLiga> partidos{
            partido(1, "A", "B", 1, 1),      partido(1, "C", "D", 0, 0),
            partido(2, "D", "A", 2, 0),      partido(2, "B", "C", 0, 1),
            partido(9, " C ", "A", 0, 3, 2), partido(3, "A", "Z", 9, 0)};
        const ResultadoClasifica r = Clasifica(equipos, partidos, 1, 1);
        QVERIFY(r.jugada);
        // A: -2 + 3 = 1, B: -1, C: +1 - 3 = -2, D: +2
        QCOMPARE(nombres(r), (QStringList{"D", "A", "B", "C"}));
        // Later jornadas help to break the tie but do not enter the counters.
        for (const RegEquipo &e : equipos) {
            QCOMPARE(e.Jugados, quint8(1));
            QCOMPARE(e.Empatados, quint8(1));
        }
    }

    void unplayedJornadaChangesNothing()
    {
        QList<RegEquipo> equipos{equipo("A", 1, 3), equipo("B", 1), equipo("C", 2)};
        const QList<RegEquipo> before = equipos;
        // A jornada whose matches in the división are all 0-0 is taken as not played yet. The 1-0
        // of división 2 must not change that for división 1.
        const QList<RegPartidoLiga> partidos{partido(2, "A", "B", 0, 0),
                                             partido(2, "C", "X", 1, 0, 2)};
        const ResultadoClasifica r = Clasifica(equipos, partidos, 2, 1);
        QVERIFY(!r.jugada);
        QVERIFY(r.filas.isEmpty());
        QCOMPARE(equipos, before);
    }

    void oneResultCountsTheWholeJornada()
    {
        QList<RegEquipo> equipos{equipo("A", 1), equipo("B", 1), equipo("C", 1),
                                 equipo("D", 1), equipo("E", 1), equipo("F", 2)};
        equipos[4].PosJornada[0] = 9;
        // The 2-0 shows that the jornada was played, so the 0-0 beside it now counts as a draw
        // worth a point each. The 5-0 against A is filed under división 2 and must not reach A's
        // counters.
        const QList<RegPartidoLiga> partidos{partido(1, "A", "B", 0, 0), partido(1, "C", "D", 2, 0),
                                             partido(1, "F", "A", 5, 0, 2)};
        const ResultadoClasifica r = Clasifica(equipos, partidos, 1, 1);
        QCOMPARE(nombres(r), (QStringList{"C", "A", "B", "E", "D"}));
        QCOMPARE(equipos[0].Jugados, quint8(1));
        QCOMPARE(equipos[0].Puntos, quint8(1));
        // E had no match: counters unchanged, still ranked
        QCOMPARE(equipos[4].Jugados, quint8(0));
        // The preset 9 is overwritten. E and D both have 0 points, but E's goal difference of 0
        // beats D's -2, which makes E fourth.
        QCOMPARE(equipos[4].PosJornada[0], quint8(4));
        // the other división is untouched
        QCOMPARE(equipos[5], equipo("F", 2));
    }

    void rankingHoldsOnlyTheDivision()
    {
        QList<RegEquipo> equipos{equipo("A", 2), equipo("B", 1), equipo("C", 2), equipo("D", 1)};
        const QList<RegPartidoLiga> partidos{partido(1, "B", "D", 1, 0),
                                             partido(1, "A", "C", 0, 2, 2)};
        // Both calls work on the same list, so the second must leave the positions set by the
        // first alone; each división has its own position 1.
        QCOMPARE(nombres(Clasifica(equipos, partidos, 1, 2)), (QStringList{"C", "A"}));
        QCOMPARE(nombres(Clasifica(equipos, partidos, 1, 1)), (QStringList{"B", "D"}));
        QCOMPARE(equipos[2].Posicion, quint8(1));
        QCOMPARE(equipos[1].Posicion, quint8(1));
    }

    void refusedWithoutChanges_data()
    {
        QTest::addColumn<int>("jornada");
        QTest::addColumn<int>("golesFavor");
        QTest::newRow("jornada 46") << 46 << 0;
        QTest::newRow("jornada 0") << 0 << 0;
        // B starts with 254 goals and scores 3 more; 257 does not fit in the 8-bit counter.
        QTest::newRow("goals overflow") << 1 << 254;
    }
    void refusedWithoutChanges()
    {
        QFETCH(int, jornada);
        QFETCH(int, golesFavor);
        QList<RegEquipo> equipos{equipo("A", 1), equipo("B", 1)};
        equipos[1].GolesFavor = quint8(golesFavor);
        const QList<RegEquipo> before = equipos;
        const QList<RegPartidoLiga> partidos{partido(jornada, "A", "B", 1, 3)};
        QVERIFY_THROWS_EXCEPTION(Error, Clasifica(equipos, partidos, jornada, 1));
        // A's own sums would have fitted, yet A must be unchanged too: a refusal may not leave
        // half of the jornada counted.
        QCOMPARE(equipos, before);
    }

    void realLeagueAndReplay()
    {
        const QList<RegPartidoLiga> partidos = ligaReal();
        QTemporaryDir dir;
        QStringList orden;
        QList<RegEquipo> equipos;
        for (const RegPartidoLiga &p : partidos) {
            for (const QString &n : {p.EquipoLocal.trimmed(), p.EquipoVisitante.trimmed()}) {
                if (!orden.contains(n)) {
                    orden << n;
                    equipos << equipo(n, 1);
                }
            }
        }
        // A team of the other división in the middle of the file shows whether foreign records
        // keep their place and content.
        equipos.insert(3, equipo("Alcorcon", 2));
        writeRecords(dir.filePath(ArchivoEquipos), equipos);
        writeRecords(dir.filePath(ArchivoLiga), partidos);

        ResultadoClasifica r;
        // Each pass reads the totals stored by the one before, so the jornadas have to run from 1
        // upwards.
        for (int j = 1; j <= 4; ++j)
            r = ClasificaArchivos(dir.path(), j, 1);
        const QStringList expected{"Barcelona",  "Real Madrid", "Villarreal", "Celta",
                                   "Ath Madrid", "Eibar",       "Valencia",   "Espanol",
                                   "Sp Gijon",   "Betis",       "La Coruna",  "Vallecano",
                                   "Ath Bilbao", "Granada",     "Getafe",     "Malaga",
                                   "Las Palmas", "Sociedad",    "Sevilla",    "Levante"};
        QCOMPARE(nombres(r), expected);
        const QList<RegEquipo> stored = readRecords<RegEquipo>(dir.filePath(ArchivoEquipos));
        QCOMPARE(porPosicion(stored, 1), expected);
        QCOMPARE(stored[3], equipo("Alcorcon", 2));

        // The raw bytes are kept because the replay must rebuild the file exactly, not just give
        // the same ranking.
        QFile nomeq(dir.filePath(ArchivoEquipos));
        QVERIFY(nomeq.open(QIODevice::ReadOnly));
        const QByteArray afterFour = nomeq.readAll();
        nomeq.close();

        // counting jornada 4 again is the caller's fault; the replay from 1 mends it
        ClasificaArchivos(dir.path(), 4, 1);
        // The first team had played 4 matches and now counts a fifth.
        QCOMPARE(readRecords<RegEquipo>(dir.filePath(ArchivoEquipos))[0].Jugados, quint8(5));
        ReclasificaArchivos(dir.path(), 1, 4);
        QVERIFY(nomeq.open(QIODevice::ReadOnly));
        QCOMPARE(nomeq.readAll(), afterFour);
        // No working file may remain beside the two data files.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 (QStringList{ArchivoLiga, ArchivoEquipos}));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestClasificacion)
#include "tst_clasificacion.moc"
