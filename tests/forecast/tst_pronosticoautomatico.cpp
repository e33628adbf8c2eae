/*
 * Checks the automatic forecast: how club records and recent results become a score for each side,
 * and how the scores become signs or percentages for the fourteen rows. The small rules are tested
 * first with plain numbers, then PronosticoAutomatico and PorcentajesAutomaticos run over a
 * PronosticoBase filled by rellenar and a DatosTemporada built in memory. A row's margin is the
 * home score minus the away score, and a row without division gets a drawn sign or fixed
 * percentages instead. Draws come from a function passed in by the test, which keeps the results
 * fixed.
 */
#include "common/recordfile.h"
#include "forecast/pronosticoautomatico.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "support/testregistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Marcas = PronosticoBase::Marcas;

// Values are narrowed to quint8, so ratings and points must stay between 0 and 255. The division
// is fixed at 1.
RegEquipo club(const QString &nombre, int valoracion, int puntos, int casa = 0, int fuera = 0)
{
    RegEquipo r;
    r.Equipo = nombre;
    r.Division = 1;
    r.Valoracion = quint8(valoracion);
    r.Puntos = quint8(puntos);
    r.PuntosCasa = quint8(casa);
    r.PuntosFuera = quint8(fuera);
    return r;
}

RegPartidoLiga liga(int jornada, const QString &local, const QString &visitante, int g1, int g2,
                    int division = 1)
{
    RegPartidoLiga p;
    p.Jornada = quint8(jornada);
    p.Division = quint8(division);
    p.EquipoLocal = local;
    p.EquipoVisitante = visitante;
    p.GolesLocal = quint8(g1);
    p.GolesVisitante = quint8(g2);
    return p;
}

// Fourteen matches "L<i>" - "V<i>" of división 1, except those listed as 0.
void rellenar(PronosticoBase &base, QList<int> sinDivision = {})
{
    // The names follow the row index, L0 against V0 up to L13 against V13, so a test chooses which
    // rows have data by the club records it creates.
    std::array<std::optional<PronosticoBase::Partido>, PronosticoBase::Filas> filas{};
    for (int i = 0; i < PronosticoBase::Filas; ++i)
        filas[i] =
            PronosticoBase::Partido{QStringLiteral("L%1").arg(i), QStringLiteral("V%1").arg(i),
                                    sinDivision.contains(i) ? 0 : 1};
    base.setPartidos(filas);
}

QString signos(const std::array<bool, 3> &m)
{
    QString s;
    const char *const letras[] = {"1", "X", "2"};
    for (int k = 0; k < 3; ++k)
        if (m[k])
            s += QLatin1String(letras[k]);
    return s;
}

// Margins given straight by the home clubs' ratings (away clubs absent): H = rating + 8.
DatosTemporada conMargenes(const std::array<int, 14> &margenes)
{
    DatosTemporada d;
    for (int i = 0; i < 14; ++i)
        d.equipos << club(QStringLiteral("L%1").arg(i), 0, 0);
    // The rating is a quint8, so this route gives no negative margins; tests that need them call
    // signosSinLimites or colocarConLimites directly.
    for (int i = 0; i < 14; ++i)
        d.equipos[i].Valoracion = quint8(margenes[i]);
    return d;
}

} // namespace

class TestPronosticoAutomatico : public QObject
{
    Q_OBJECT

private slots:
    void sinLimites_data()
    {
        QTest::addColumn<int>("margen");
        QTest::addColumn<QString>("signos");
        QTest::newRow("31") << 31 << "1";
        QTest::newRow("30") << 30 << "1X";
        QTest::newRow("12") << 12 << "1X";
        QTest::newRow("11") << 11 << "1X2";
        QTest::newRow("-11") << -11 << "1X2";
        QTest::newRow("-12") << -12 << "X2";
        QTest::newRow("-30") << -30 << "X2";
        QTest::newRow("-31") << -31 << "2";
    }
    // The cases sit on both sides of each limit: above 30 a single sign, from 12 to 30 a double
    // with the X, and from -11 to 11 the triple, with negative margins as the mirror image.
    void sinLimites()
    {
        QFETCH(int, margen);
        QFETCH(QString, signos);
        // The leading :: is needed because the fetched variable hides the helper of the same name.
        QCOMPARE(::signos(signosSinLimites(margen)), signos);
    }

    void conLimites_data()
    {
        QTest::addColumn<QList<int>>("margenes");
        QTest::addColumn<int>("dobles");
        QTest::addColumn<int>("triples");
        QTest::addColumn<int>("sorpresas");
        QTest::addColumn<QStringList>("esperado");
        const QList<int> orden{40, -39, 38, -37, 36, 35, -34, 33, 5, -4, 3, 2, 1, -1};
        // 14 - 4 - 2 leaves eight singles for the largest margins in absolute value, 40 down to
        // 33. The next four, 5, -4, 3 and 2, take the doubles, and the two margins of size 1 take
        // the triples.
        QTest::newRow("D4 T2 S0") << orden << 4 << 2 << 0
                                  << QStringList{"1", "2",  "1",  "2",  "1",  "1",   "2",
                                                 "1", "1X", "X2", "1X", "1X", "1X2", "1X2"};
        QTest::newRow("T14") << orden << 0 << 14 << 0 << QStringList(14, QStringLiteral("1X2"));
        // The surprise lands on the largest margin: a triple, one triple less at the end.
        QTest::newRow("S1 D0 T1") << orden << 0 << 1 << 1
                                  << QStringList{"1X2", "2", "1", "2", "1", "1", "2",
                                                 "1",   "X", "X", "X", "X", "X", "X"};
        // Equal margins go to the lower row first; margin 0 after every non-zero one.
        QTest::newRow("empates") << QList<int>{0, 20, -20, 20, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1} << 1
                                 << 0 << 0 << QStringList{"X2", "1", "2", "1", "X", "X", "X",
                                                          "X",  "X", "X", "X", "X", "X", "X"};
        // The surprise uses up one of the two doubles on row 0, where it becomes 12. The other
        // goes to the last row in order, margin -1, as X2, and the twelve rows between get
        // singles.
        QTest::newRow("sorpresa en doble")
            << orden << 2 << 0 << 1
            << QStringList{"12", "2", "1", "2", "1", "1", "2", "1", "X", "X", "X", "X", "X", "X2"};
    }
    // Calls colocarConLimites with the margins alone, without clubs or draws. Small margins make a
    // single an X: with no doubles left, even 5 gives X while 33 gives 1.
    void conLimites()
    {
        QFETCH(QList<int>, margenes);
        QFETCH(int, dobles);
        QFETCH(int, triples);
        QFETCH(int, sorpresas);
        QFETCH(QStringList, esperado);
        std::array<double, 14> m{};
        for (int i = 0; i < 14; ++i)
            m[i] = margenes[i];
        Marcas marcas{};
        colocarConLimites(m, dobles, triples, sorpresas, marcas);
        QStringList obtenido;
        for (const auto &f : marcas)
            obtenido << signos(f);
        QCOMPARE(obtenido, esperado);
    }

    void maximoSorpresas_data()
    {
        QTest::addColumn<int>("dobles");
        QTest::addColumn<int>("triples");
        QTest::addColumn<int>("maximo");
        QTest::newRow("0 0") << 0 << 0 << 0;
        QTest::newRow("1 0") << 1 << 0 << 1;
        QTest::newRow("4 2") << 4 << 2 << 3;
        QTest::newRow("12 1") << 12 << 1 << 1;
        QTest::newRow("10 5") << 10 << 5 << 0;
    }
    // Surprises are bounded by the multiple signs and by the singles left. 12 doubles and 1 triple
    // leave one row for a single and allow one surprise, while 10 and 5 ask for 15 rows out of 14
    // and allow none.
    void maximoSorpresas()
    {
        QFETCH(int, dobles);
        QFETCH(int, triples);
        QFETCH(int, maximo);
        QCOMPARE(::maximoSorpresas(dobles, triples), maximo);
    }

    void ajusteRival_data()
    {
        QTest::addColumn<int>("propios");
        QTest::addColumn<int>("contrario");
        QTest::addColumn<int>("ajuste");
        QTest::newRow("-16") << 14 << 30 << 2;
        QTest::newRow("-15") << 15 << 30 << 1;
        QTest::newRow("-8") << 22 << 30 << 1;
        QTest::newRow("-7") << 23 << 30 << 0;
        QTest::newRow("+7") << 37 << 30 << 0;
        QTest::newRow("+8") << 38 << 30 << -1;
        QTest::newRow("+15") << 45 << 30 << -1;
        QTest::newRow("+16") << 46 << 30 << -2;
    }
    // The adjustment depends on own points minus the rival's. Up to 7 either way it is 0, from 8
    // to 15 it is 1, and from 16 on it is 2; it adds when the rival has more points and subtracts
    // when it has fewer.
    void ajusteRival()
    {
        QFETCH(int, propios);
        QFETCH(int, contrario);
        QFETCH(int, ajuste);
        QCOMPARE(::ajusteRival(propios, contrario), ajuste);
    }

    // Opponent strength counts only for clubs at most 9 points apart.
    void fuerzaDelRival_data()
    {
        QTest::addColumn<int>("puntosVisitante");
        QTest::addColumn<int>("formaLocal");
        QTest::newRow("9 aparte") << 31 << 3 - 2;
        QTest::newRow("10 aparte") << 30 << 3;
    }
    // Club A's one result in the window is a win over Debil, worth 3. With B 9 points behind, the
    // adjustment applies: A has 20 points more than Debil, so 2 is taken off and 1 remains. At 10
    // points apart the 3 stays, as it does when the last argument is false. The window of four
    // rounds ending at 5 starts at round 2.
    void fuerzaDelRival()
    {
        QFETCH(int, puntosVisitante);
        QFETCH(int, formaLocal);
        DatosTemporada d;
        d.maxJor1 = 5;
        d.equipos << club("A", 0, 40) << club("B", 0, puntosVisitante) << club("Debil", 0, 20);
        d.liga << liga(5, "Debil", "A", 0, 1) << liga(1, "A", "Debil", 0, 0) // round 1 too old
               << liga(6, "A", "B", 3, 0);                                   // not played yet
        const auto [vl, vv] = valoresPartido(d.equipos, "A", "B");
        QCOMPARE(formaPartido(d, "A", "B", vl, vv, 5, 4, true).first, formaLocal);
        QCOMPARE(formaPartido(d, "A", "B", vl, vv, 5, 4, false).first, 3);
    }

    // Follows one pairing through form and score. A's form of 0 is a sum that cancels out, 1 + 1 -
    // 2, and not a sign of missing results.
    void marcador()
    {
        DatosTemporada d;
        d.maxJor1 = 4;
        // Trimmed names, exact case, a later record wins.
        d.equipos << club(" A ", 99, 99) << club("a", 50, 50) << club("A", 10, 20, 12, 8)
                  << club("B", 5, 20, 4, 10) << club("C", 0, 0);
        d.liga << liga(4, "A", "B", 2, 2) << liga(3, "C", "A", 0, 1) << liga(2, "B", "C", 1, 0)
               << liga(1, "A", "C", 0, 3);
        // The meeting of the two counts for the home club only. A: draw 1, win 3 - 2 and
        // loss - 2 against C (20 points below); B: win 3 - 2 against C.
        const auto [vl, vv] = valoresPartido(d.equipos, "A", "B");
        const auto [fl, fv] = formaPartido(d, "A", "B", vl, vv, 4, 4, true);
        QCOMPARE(fl, 0);
        QCOMPARE(fv, 1);
        // H = 0.9*20 + 10 + 5*0 + 5*12/8 + 8 = 43.5 -> 44 (half to even); A = 18 + 5 + 5 + 25.
        const auto [h, a] = marcadorPronostico(d, "A", "B", 1);
        QCOMPARE(h, 44);
        QCOMPARE(a, 53);
        // A club with no record counts 0 and the home constant only.
        QCOMPARE(marcadorPronostico(DatosTemporada(), "X", "Y", 1), std::make_pair(8, 0));
    }

    // With a margin of 48, a local weighting of -30 leaves 18 and a visitor weighting of 8 leaves
    // 40. Row 5 has no division, so its sign comes from the draw: 2 picks the third sign. One draw
    // is expected in total, and sinDivision stays false in this mode.
    void automaticoSinLimites()
    {
        PronosticoBase base;
        rellenar(base, {5});
        std::array<int, 14> m{};
        m.fill(40); // H = 48
        const DatosTemporada d = conMargenes(m);
        OpcionesAutomatico o;
        o.ponderacionLocal[2] = -30;   // 18: "1X"
        o.ponderacionVisitante[3] = 8; // 40: "1"
        int sorteos = 0;
        const auto r = PronosticoAutomatico(base, d, o, [&] { return ++sorteos, 2; });
        QCOMPARE(sorteos, 1);
        QVERIFY(!r.sinDivision);
        QCOMPARE(signos(r.marcas[0]), QStringLiteral("1"));
        QCOMPARE(signos(r.marcas[2]), QStringLiteral("1X"));
        QCOMPARE(signos(r.marcas[3]), QStringLiteral("1"));
        QCOMPARE(signos(r.marcas[5]), QStringLiteral("2"));
    }

    // With limits, rows without division still take part in the placement, with margin 0 and
    // therefore last. Their drawn sign then replaces what was placed: row 7 had the triple but
    // shows the single 1 it drew.
    void automaticoConLimitesSinDivision()
    {
        PronosticoBase base;
        rellenar(base, {0, 7});
        std::array<int, 14> m{};
        for (int i = 0; i < 14; ++i)
            m[i] = 100 - 5 * i;
        const DatosTemporada d = conMargenes(m);
        OpcionesAutomatico o;
        o.conLimites = true;
        o.triples = 1;
        // Draws are used in row order, so row 0 gets the 1, which means X, and row 7 the 0, which
        // means 1. The array holds exactly two values; a third draw would read past its end.
        const char sorteo[] = {1, 0};
        int n = 0;
        const auto r = PronosticoAutomatico(base, d, o, [&] { return int(sorteo[n++]); });
        QVERIFY(r.sinDivision);
        // 13 singles go to the 12 rows with margins, then row 0; row 7 is left for the triple.
        QCOMPARE(signos(r.marcas[0]), QStringLiteral("X"));
        QCOMPARE(signos(r.marcas[7]), QStringLiteral("1"));
        QCOMPARE(signos(r.marcas[1]), QStringLiteral("1"));
    }

    void porcentajes_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("a");
        QTest::addColumn<QList<int>>("esperado");
        QTest::newRow("60/40") << 60 << 40 << QList<int>{39, 35, 26};
        QTest::newRow("50/30") << 50 << 30 << QList<int>{43, 32, 25};
        QTest::newRow("5/0") << 5 << 0 << QList<int>{100, 0, 0};
        QTest::newRow("iguales") << 40 << 40 << QList<int>{28, 43, 29};
        // 100 x H beyond 16 bits.
        QTest::newRow("grande") << 400 << 100 << QList<int>{66, 17, 17};
    }
    // The three percentages add up to 100 in each case, as in 39 + 35 + 26. The last row matters
    // for the arithmetic: 100 x 400 is 40000, more than a signed 16-bit integer can hold.
    void porcentajes()
    {
        QFETCH(int, h);
        QFETCH(int, a);
        QFETCH(QList<int>, esperado);
        const Porcentajes p = porcentajesDeMarcador(h, a);
        QCOMPARE((QList<int>{p.uno, p.equis, p.dos}), esperado);
    }

    // Checks the scores first and then the rows that use them. Row 0 must equal
    // porcentajesDeMarcador(65, 35), row 1 has no division and gets the fixed 50, 30 and 20, and
    // row 2 has a division but no club records, which leads to 5 against 0 and so to 100, 0 and 0.
    void porcentajesAutomaticos()
    {
        PronosticoBase base;
        rellenar(base, {1});
        DatosTemporada d;
        d.maxJor1 = 3;
        // H = 0.5*20 + 30 + 3*(3+1) + 8 + 5 = 65 (round 0 skipped, round 4 ahead); A = 0.5*10 +
        // 20 + 3*0 + 2*5 = 35.
        d.equipos << club("L0", 30, 20, 8, 0) << club("V0", 20, 10, 50, 5);
        // L0's form is 3 for the win in round 3 plus 1 for the draw in round 2. V0's 5-0 win in
        // round 1 adds nothing to its own form, which stays 0, because a meeting of the two counts
        // for the home club of the forecast alone.
        d.liga << liga(3, "L0", "Z", 1, 0) << liga(2, "Z", "L0", 1, 1) << liga(1, "V0", "L0", 5, 0)
               << liga(4, "L0", "V0", 9, 0) << liga(3, "V0", "W", 0, 2);
        const auto [h, a] = marcadorPorcentajes(d, "L0", "V0", 1);
        QCOMPARE(h, 65);
        QCOMPARE(a, 35);
        const auto p = PorcentajesAutomaticos(base, d);
        QCOMPARE(p[0], porcentajesDeMarcador(65, 35));
        QCOMPARE(p[1], (Porcentajes{50, 30, 20}));
        // Missing clubs: H 5, A 0.
        QCOMPARE(p[2], (Porcentajes{100, 0, 0}));
    }

    // Goes through the three states a data file can be in: absent, readable and unreadable.
    // Counters come from the settings, and one that was not saved here, such as the last round of
    // division 3, reads as 0.
    void leerDatos()
    {
        QTemporaryDir dir;
        Settings::save(Settings::kMainApp, "Valores", "MaxJor1ª", "7");
        Settings::save(Settings::kMainApp, "Valores", "NEq2", "22");
        // Missing files read as empty.
        DatosTemporada d = leerDatosTemporada(dir.path());
        QVERIFY(d.equipos.isEmpty() && d.liga.isEmpty());
        QCOMPARE(d.maxJor(1), 7);
        QCOMPARE(d.nEq(2), 22);
        QCOMPARE(d.maxJor(3), 0);
        writeRecords<RegEquipo>(joinPath(dir.path(), ArchivoEquipos), {club("A", 1, 2)});
        QCOMPARE(leerDatosTemporada(dir.path()).equipos.size(), 1);
        // A file that exists but is not readable stops the caller.
        QDir(dir.path()).mkdir(ArchivoLiga);
        // The league path is now a directory, so it exists but cannot be read as a record file.
        // The readable clubs file does not save the call: one bad file is enough to raise the
        // Error.
        QVERIFY_THROWS_EXCEPTION(Error, leerDatosTemporada(dir.path()));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestPronosticoAutomatico)
#include "tst_pronosticoautomatico.moc"
