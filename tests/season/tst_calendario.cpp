/*
 * Checks the league calendar functions: how many matches and jornadas a number of teams needs,
 * where a team goes in the grid of a jornada, how a typed date is read, and how a jornada is
 * appended, loaded and updated. The grid is a list of home/away rows, while the stored side is a
 * flat list of match records in which jornadas and divisiones are mixed. The append test writes to
 * a temporary folder; the other tests work on values built in memory, so no slot relies on another
 * having run first.
 */
#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/error.h"
#include "season/calendario.h"
#include "season/celdasjornada.h"
#include "season/registros.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace calendario;

namespace {

// The date follows from the match number, so a test can tell which record a date was taken from:
// match 1 falls on 21 August 2014, match 2 on the 22nd. Numbers above 11 would run past 31 August
// and give an invalid QDate.
RegPartidoLiga partido(int jornada, int division, int num, const QString &local,
                       const QString &visitante, const QString &marca = "15")
{
    RegPartidoLiga p;
    p.Jornada = quint8(jornada);
    p.Division = quint8(division);
    p.Partido = quint8(num);
    p.Marca = marca;
    p.Temporada = QStringLiteral("14/15");
    p.Fecha = toOleDate(QDate(2014, 8, 20 + num));
    p.EquipoLocal = local;
    p.EquipoVisitante = visitante;
    return p;
}

} // namespace

class TestCalendario : public QObject
{
    Q_OBJECT
private slots:
    void sizes_data()
    {
        QTest::addColumn<int>("equipos");
        QTest::addColumn<int>("partidos");
        QTest::addColumn<int>("jornadas");

        QTest::newRow("20") << 20 << 10 << 38;
        // Half of 21 is 10.5 and half of 23 is 11.5; both go to the even neighbour, 10 and 12. The
        // jornadas come from the unrounded team count as 2 * (n - 1), so 21 teams give 40 and 23
        // give 44.
        QTest::newRow("21 rounds down to even") << 21 << 10 << 40;
        QTest::newRow("22") << 22 << 11 << 42;
        QTest::newRow("23 rounds up to even") << 23 << 12 << 44;
        // Must be 0 jornadas, not the -2 that 2 * (n - 1) would give.
        QTest::newRow("no teams") << 0 << 0 << 0;
    }
    void sizes()
    {
        QFETCH(int, equipos);
        QFETCH(int, partidos);
        QFETCH(int, jornadas);
        QCOMPARE(calendario::partidosPorJornada(equipos), partidos);
        QCOMPARE(calendario::jornadasDeLiga(equipos), jornadas);
    }

    void completando_data()
    {
        QTest::addColumn<QStringList>("celdas"); // row-major, two a row
        QTest::addColumn<QString>("equipo");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");

        // The result column is a plain int, so the enum values are cast here and the actual result
        // is cast again in completando().
        const int colocado = int(ResultadoAgregar::Colocado);
        const int duplicado = int(ResultadoAgregar::Duplicado);
        const int lleno = int(ResultadoAgregar::Lleno);
        QTest::newRow("empty grid") << QStringList{"", "", "", ""} << "A" << colocado << 0 << 0;
        QTest::newRow("away cell next")
            << QStringList{"B", "", "", ""} << "A" << colocado << 0 << 1;
        QTest::newRow("already in") << QStringList{"B", "A", "", ""} << "A" << duplicado << 0 << 1;
        // The search runs row by row and ends at the first cell that is either empty or holds the
        // team. The gap at 0,0 is met before the "A" at 1,0, so the answer is a placement and not
        // a duplicate.
        QTest::newRow("gap before the duplicate")
            << QStringList{"", "B", "A", ""} << "A" << colocado << 0 << 0;
        // With neither a gap nor the team there is no cell to report, and both coordinates are -1.
        QTest::newRow("full without it")
            << QStringList{"B", "C", "D", "E"} << "A" << lleno << -1 << -1;
        QTest::newRow("case differs") << QStringList{"a", "", "", ""} << "A" << colocado << 0 << 1;
    }
    void completando()
    {
        QFETCH(QStringList, celdas);
        QFETCH(QString, equipo);
        QFETCH(int, resultado);
        QFETCH(int, fila);
        QFETCH(int, columna);
        CeldasJornada rejilla;
        // Cells are taken in pairs, so a data row needs an even number of them.
        for (int i = 0; i < celdas.size(); i += 2)
            rejilla.push_back({celdas[i], celdas[i + 1]});
        const Agregado a = buscarHuecoCompletando(rejilla, equipo);
        QCOMPARE(int(a.resultado), resultado);
        QCOMPARE(a.fila, fila);
        QCOMPARE(a.columna, columna);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("texto");
        // An invalid QDate in this column means that the text must be refused with an Error.
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("dd/mm/aa") << "24/08/14" << QDate(2014, 8, 24);
        QTest::newRow("short parts") << "1/9/14" << QDate(2014, 9, 1);
        QTest::newRow("no day 31") << "31/09/14" << QDate();
        QTest::newRow("placeholder") << "Fecha" << QDate();
        QTest::newRow("slashes only") << "//" << QDate();
    }
    void dates()
    {
        QFETCH(QString, texto);
        QFETCH(QDate, fecha);
        if (fecha.isValid())
            QCOMPARE(leerFechaJornada(texto), fecha);
        else
            QVERIFY_THROWS_EXCEPTION(Error, leerFechaJornada(texto));
    }

    void newJornadaAppendsItsMatches()
    {
        QTemporaryDir dir;
        const QString archivo = dir.path() + "/Jlig2.rar";
        writeRecords<RegPartidoLiga>(archivo, {partido(1, 1, 1, "A", "B")});
        const CeldasJornada celdas{{" Betis ", "Elche"}, {"Getafe", "Málaga"}};
        agregarJornadaLiga(dir.path(), "14/15", 3, 2, QDate(2014, 9, 14), celdas);

        const QList<RegPartidoLiga> todos = readRecords<RegPartidoLiga>(archivo);
        QCOMPARE(todos.size(), 3);
        // Index 0 is the record that was there before; the new ones follow it, and their index is
        // also the match number expected, since numbering starts at 1 for the jornada.
        for (int i = 1; i <= 2; ++i) {
            const RegPartidoLiga &p = todos[i];
            QCOMPARE(p.Jornada, quint8(3));
            QCOMPARE(p.Division, quint8(2));
            QCOMPARE(p.Partido, quint8(i));
            QCOMPARE(p.Marca.text(), QStringLiteral("15"));
            QCOMPARE(p.Temporada.text(), QStringLiteral("14/15"));
            QCOMPARE(fromOleDate(p.Fecha), QDate(2014, 9, 14));
            QCOMPARE(p.GolesLocal, quint8(0));
            QCOMPARE(p.GolesVisitante, quint8(0));
            QCOMPARE(encodeRecord(p).at(50), '\0'); // no sign yet: NUL, not a blank
        }
        // The typed " Betis " is trimmed and then padded to the 15 characters of the field: 5
        // letters and 10 blanks.
        QCOMPARE(todos[1].EquipoLocal.text(), QStringLiteral("Betis          "));
        QCOMPARE(todos[2].EquipoVisitante.trimmed(), QStringLiteral("Málaga"));
    }

    void loadsAStoredJornada()
    {
        const QList<RegPartidoLiga> file{
            partido(4, 1, 1, "A", "B"),       partido(4, 2, 1, "X", "Y"),
            partido(4, 1, 2, "C", "D", "00"), // not a calendar record
            partido(5, 1, 1, "E", "F"),       partido(4, 1, 2, "G", "H"),
            partido(4, 1, 3, "I", "J")};
        const JornadaLiga completa = cargarJornadaLiga(file, 4, 1, 2);
        QVERIFY(completa.sust);
        QCOMPARE(completa.celdas, (CeldasJornada{{"A", "B"}, {"G", "H"}}));
        QCOMPARE(completa.fecha, QDate(2014, 8, 22)); // of the record that filled the last row

        // Three records fit but four rows are asked for: row 3 stays empty, and since the last row
        // was never filled no date is taken.
        const JornadaLiga corta = cargarJornadaLiga(file, 4, 1, 4);
        QCOMPARE(corta.celdas[2], (FilaPartido{"I", "J"}));
        QCOMPARE(corta.celdas[3], FilaPartido());
        QVERIFY(!corta.fecha.isValid());

        // A jornada without records still gives a grid of the requested size, with sust false to
        // tell it from a stored one.
        const JornadaLiga nueva = cargarJornadaLiga(file, 6, 1, 2);
        QVERIFY(!nueva.sust);
        QCOMPARE(nueva.celdas.size(), std::size_t(2));
        QVERIFY(!nueva.fecha.isValid());
    }

    void updatesAStoredJornada_data()
    {
        QTest::addColumn<bool>("parejas");
        QTest::addColumn<bool>("fechaCambiada");
        QTest::newRow("date only") << false << true;
        QTest::newRow("pairings only") << true << false;
        QTest::newRow("both") << true << true;
    }
    void updatesAStoredJornada()
    {
        QFETCH(bool, parejas);
        QFETCH(bool, fechaCambiada);
        // Records 0, 2 and 3 belong to jornada 4 of división 1. Unlike loading, updating does not
        // filter on the mark, so the "00" record is changed too and keeps its mark.
        QList<RegPartidoLiga> file{partido(4, 1, 1, "A", "B"), partido(4, 2, 1, "X", "Y"),
                                   partido(4, 1, 2, "C", "D", "00"), partido(4, 1, 3, "E", "F")};
        file[0].GolesLocal = 2;
        file[0].Signo = QStringLiteral("1");
        const QList<RegPartidoLiga> antes = file;
        const CeldasJornada celdas{{"B", "A"}, {"D", "C"}, {"F", "E"}};
        const QDate fecha(2015, 1, 4);
        // A null grid means that the pairings stay as they are.
        actualizarJornadaLiga(file, 4, 1, fecha, parejas ? &celdas : nullptr, fechaCambiada);

        QCOMPARE(file[1], antes[1]); // the other división
        QCOMPARE(file[0].GolesLocal, quint8(2));
        QCOMPARE(file[0].Signo.text(), QStringLiteral("1"));
        QCOMPARE(file[2].Marca.text(), QStringLiteral("00"));
        for (int i : {0, 2, 3}) {
            // The grid row is chosen by the stored match number, not by the position in the file:
            // match 3 takes row 2, so "E" becomes "F".
            QCOMPARE(file[i].EquipoLocal.trimmed(),
                     parejas ? celdas[std::size_t(file[i].Partido - 1)][0]
                             : antes[i].EquipoLocal.trimmed());
            // New pairings carry the date with them even when fechaCambiada is false.
            QCOMPARE(fromOleDate(file[i].Fecha),
                     parejas || fechaCambiada ? fecha : fromOleDate(antes[i].Fecha));
        }
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestCalendario)
#include "tst_calendario.moc"
