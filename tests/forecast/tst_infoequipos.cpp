/*
 * Checks the data behind a comparison of two clubs: their standings rows, the lines of their
 * position by round, their latest matches and their past meetings. The helpers build club and
 * match records in memory, and the tests pass them to the InfoEquipos functions either as plain
 * lists or inside a DatosTemporada. No files or windows are involved. Names are compared without
 * outer blanks but with exact case, and league matches beyond the last played round are ignored.
 */
#include "common/oledate.h"
#include "forecast/infoequipos.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace InfoEquipos;

namespace {

RegEquipo club(const QString &nombre, int jornadas, int puesto = 5)
{
    RegEquipo r;
    r.Equipo = nombre;
    r.Posicion = 3;
    r.Puntos = 30;
    r.DiferenciaGoles = -4;
    r.PerdidosFuera = 7;
    for (int e = 0; e < jornadas; ++e)
        r.PosJornada[e] = quint8(puesto);
    return r;
}

// Without a valid date Fecha is 0. Tests that depend on date order must therefore pass one.
RegPartidoLiga partido(int jornada, const QString &local, const QString &visitante, int g1, int g2,
                       QDate fecha = {}, int division = 1, const char *temporada = "15/16")
{
    RegPartidoLiga p;
    p.Jornada = quint8(jornada);
    p.Division = quint8(division);
    p.Temporada = QString::fromLatin1(temporada);
    p.Fecha = fecha.isValid() ? toOleDate(fecha) : 0;
    p.EquipoLocal = local;
    p.EquipoVisitante = visitante;
    p.GolesLocal = quint8(g1);
    p.GolesVisitante = quint8(g2);
    return p;
}

// Index of the last visible segment, -1 for none.
int ultimoVisible(const Linea &l)
{
    int u = -1;
    for (int k = 0; k < Segmentos; ++k)
        if (l[k].visible)
            u = k;
    return u;
}

// Fills a name with blanks up to 15 characters, the width the functions return; a longer name is
// not cut.
QString pad(const QString &s)
{
    return s.leftJustified(15);
}

} // namespace

class TestInfoEquipos : public QObject
{
    Q_OBJECT

private slots:
    // Both " B " and "b" are present, and the visitor's row must show B, so blanks are trimmed but
    // case counts. For the same reason "a" finds no record at the end, although A exists.
    void clasificacion()
    {
        QList<RegEquipo> equipos{club("A", 0), club(" B ", 0), club("b", 0), club("A", 0)};
        equipos[3].Posicion = 9;
        const auto [l, v] = filasClasificacion(equipos, "A", "B");
        QVERIFY(l && v);
        QCOMPARE((*l)[0], QStringLiteral("9")); // the later record wins
        QCOMPARE((*l)[1], QStringLiteral("A"));
        QCOMPARE((*v)[1], QStringLiteral("B"));
        QCOMPARE((*l)[2], QStringLiteral("30"));
        QCOMPARE((*l)[9], QStringLiteral("-4"));
        QCOMPARE((*l)[17], QStringLiteral("7"));
        QVERIFY(!filasClasificacion(equipos, "C", "a").second);
    }

    void lineas_data()
    {
        QTest::addColumn<int>("clubs");
        QTest::addColumn<int>("jornadas");
        QTest::addColumn<int>("ultimo");
        // 38 rounds: the last segment shown joins rounds 37 and 38.
        QTest::newRow("20 clubes") << 20 << 38 << 36;
        QTest::newRow("22 clubes") << 22 << 45 << 39;
        QTest::newRow("a mitad") << 20 << 10 << 8;
    }
    // Segment k joins rounds k + 1 and k + 2, so 10 rounds end at segment 8. With 22 clubs the
    // last one shown is 39 although 45 positions are filled. Heights grow by PasoY per position:
    // club A in position 1 lies one step below YPosicionCero, club B in position 4 lies four.
    void lineas()
    {
        QFETCH(int, clubs);
        QFETCH(int, jornadas);
        QFETCH(int, ultimo);
        DatosTemporada d;
        d.nEq1 = clubs;
        d.equipos << club("A", jornadas, 1) << club("B", jornadas, 4);
        Linea l{}, v{};
        QVERIFY(dibujarLineas(l, v, d, "A", "B", 1));
        QCOMPARE(ultimoVisible(l), ultimo);
        QCOMPARE(ultimoVisible(v), ultimo);
        QCOMPARE(l[0].y1, YPosicionCero + PasoY);
        QCOMPARE(v[0].y2, YPosicionCero + 4 * PasoY);
        QCOMPARE(l[3].x1(3), 480 + 3 * 140);
    }

    // Reuses the same two lines across calls, so the order matters: the call with "Nadie" must
    // find l visible, and the final call with division 0 must return false and hide it.
    void lineasSinLiga()
    {
        DatosTemporada d;
        d.nEq1 = 20;
        d.equipos << club("A", 10, 2) << club("B", 10, 25); // 25: beyond the club count
        Linea l{}, v{};
        dibujarLineas(l, v, d, "A", "B", 1);
        QCOMPARE(ultimoVisible(v), -1);
        // A club without a record keeps its last drawing.
        dibujarLineas(l, v, d, "A", "Nadie", 1);
        QCOMPARE(ultimoVisible(l), 8);
        QVERIFY(!dibujarLineas(l, v, d, "A", "B", 0));
        QCOMPARE(ultimoVisible(l), -1);
    }

    // Row 0 is the last played round, 5, and the rows below go back one round at a time. Columns
    // from 0 describe the home club's match and columns from 5 the visitor's: in row 1 E receives
    // A on the left, while C receives B on the right and B's 3 goals are in column 8. Round 6 lies
    // beyond maxJor1 and is left out.
    void ultimos()
    {
        DatosTemporada d;
        d.maxJor1 = 5;
        d.liga << partido(5, "A", "B", 2, 1) << partido(5, "C", "D", 0, 0)
               << partido(4, "C", "B", 1, 3) << partido(4, "E", "A", 0, 0)
               << partido(3, "B", "F", 4, 4) << partido(3, "B", "G", 9, 9) // nearer start wins
               << partido(6, "A", "B", 0, 0);
        const UltimosPartidos u = ultimosPartidos(d, "A", "B", 1);
        // The meeting of the two shows on the home club's side only.
        QCOMPARE(u[0][0], QStringLiteral("5"));
        QCOMPARE(u[0][1], pad("A"));
        QCOMPARE(u[0][3], QStringLiteral("2"));
        QVERIFY(u[0][5].isEmpty());
        QCOMPARE(u[1][1], pad("E"));
        QCOMPARE(u[1][5], pad("C"));
        QCOMPARE(u[1][8], QStringLiteral("3"));
        // Column 0 only when the home club played.
        QVERIFY(u[2][0].isEmpty());
        QCOMPARE(u[2][6], pad("F"));
        QVERIFY(u[3][5].isEmpty());
        QCOMPARE(ultimosPartidos(d, "A", "B", 0), UltimosPartidos{});
        d.maxJor1 = 0;
        QCOMPARE(ultimosPartidos(d, "A", "B", 1), UltimosPartidos{});
    }

    // Old seasons and the current league merge into one list, newest first. The limits 10 and 2
    // are the last rounds played in divisions 1 and 2, so round 20 is dropped while round 2 of
    // division 2 stays and comes first. The 7-7 record of 15/16 must not appear, which is why h[1]
    // has 3 goals.
    void historialOrden()
    {
        const QList<RegPartidoLiga> hist{
            partido(3, "A", "B", 1, 0, QDate(2010, 1, 3), 1, "09/10"),
            partido(8, "B", "A", 2, 2, QDate(2012, 5, 1), 2, "11/12"),
            partido(1, "A", "B", 7, 7, QDate(2015, 8, 30), 1, "15/16"), // this season: skipped
            partido(1, "A", "C", 7, 7, QDate(2013, 8, 30), 1, "12/13")};
        const QList<RegPartidoLiga> liga{
            partido(1, "A", "B", 3, 1, QDate(2015, 8, 30)),
            partido(20, "B", "A", 0, 0, QDate(2016, 1, 30)), // not played yet
            partido(2, " B", "A ", 0, 1, QDate(2015, 9, 6), 2)};
        const QList<Encuentro> h = historial(hist, liga, "15/16", 10, 2, "A", "B");
        QCOMPARE(h.size(), 4);
        QCOMPARE(h[0].fecha, toOleDate(QDate(2015, 9, 6)));
        QCOMPARE(h[1].golesLocal, 3);
        QCOMPARE(h[2].local, pad("B"));
        QCOMPARE(h[3].fecha, toOleDate(QDate(2010, 1, 3)));
        QCOMPARE(filaEncuentro(h[3]).section(u'\t', 0, 4),
                 QStringLiteral("03/01/10\t") + pad("A") + u'\t' + pad("B") + "\t1\t0");
        QVERIFY(historial(hist, liga, "15/16", 10, 2, "A", "Z").isEmpty());
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestInfoEquipos)
#include "tst_infoequipos.moc"
