/*
 * Checks how a table of marked signs per match becomes counts, possible ranges and refusals for
 * betting conditions. Short texts go through repetir and base to form the table, and the functions
 * under test read it or write their results into an EstadoCondiciones. There a limit whose name
 * ends in F is the chosen one, and its namesake without the F is what the table or group makes
 * possible. The state carries over between calls, so ranges are derived before chosen limits are
 * adjusted to them.
 */
#include "conditions/resumenbase.h"
#include "support/testregistry.h"

#include <QtTest>

namespace {

// One text per match: the signs marked, e.g. "1X".
MarcasBase base(const QStringList &partidos)
{
    // Signs are searched for, so their order in the text is free and an empty text leaves the
    // match without signs. The list must hold at least NumPartidos texts, because each index is
    // read unchecked.
    MarcasBase b;
    for (int m = 0; m < NumPartidos; ++m) {
        b(m, 0) = partidos[m].contains('1');
        b(m, 1) = partidos[m].contains('X');
        b(m, 2) = partidos[m].contains('2');
    }
    return b;
}

QStringList repetir(const QString &primero, const QString &resto)
{
    QStringList l{primero};
    while (l.size() < NumPartidos)
        l << resto;
    return l;
}

} // namespace

class TestResumenBase : public QObject
{
    Q_OBJECT
private slots:
    void cuentasYRangos()
    {
        const MarcasBase b = base(repetir("1", "1X"));
        const ResumenBase r = resumirBase(b, true);
        QVERIFY(r.completa);
        // The bets are the product of the signs marked per match: one sign in the first and two in
        // the other 13 gives 1 x 2^13 = 8192.
        QCOMPARE(r.apuestas, 8192);
        QCOMPARE(r.dobles, 13);
        QCOMPARE(r.triples, 0);

        EstadoCondiciones e;
        derivarGenerales(b, e);
        derivarSeguidos(b, e);
        const std::array<int, 14> obtenido = {e.MinX,  e.MaxX,  e.Min2,  e.Max2,  e.MinV,
                                              e.MaxV,  e.Max1S, e.Min1S, e.MaxXS, e.MinXS,
                                              e.Max2S, e.Min2S, e.MaxVS, e.MinVS};
        // Follows the order of the list above, where the run limits put the maximum first. Max1S
        // is 14 because every match can be "1", and Min1S is 1 because the first match has no
        // other sign.
        const std::array<int, 14> esperado = {0, 13, 0, 0, 0, 13, 14, 1, 13, 0, 0, 0, 13, 0};
        QCOMPARE(obtenido, esperado);

        // One triple and thirteen single signs give 3 x 1 = 3 bets. In the next line the triple is
        // counted apart from the doubles around it.
        QCOMPARE(resumirBase(base(repetir("1X2", "2")), true).apuestas, 3);
        QCOMPARE(resumirBase(base(repetir("1X2", "X2")), true).triples, 1);
    }

    void incompleta()
    {
        QStringList partidos = repetir("1", "1X");
        QVERIFY(!resumirBase(base(partidos), false).completa);
        // One match without a sign is enough to make the base incomplete, even when the second
        // argument is true.
        partidos[6] = "";
        QVERIFY(!resumirBase(base(partidos), true).completa);
    }

    void ajusteDeSeguidos()
    {
        EstadoCondiciones e;
        derivarSeguidos(base(repetir("X2", "X2")), e); // no "1"; "X" at most 14, never alone
        // Chosen: minimum run of "1" 3 (impossible), minimum run of "X" 2 (kept), a maximum of
        // "2" 20 (impossible), nothing else.
        const AjusteSeguidos a = ajustarSeguidos(e, {3, 0, 2, 0, 0, 20, 0, 0});
        QVERIFY(a.cambiado);
        // The texts keep the order of the chosen values, minimum then maximum for each sign. Here
        // -1 stands where nothing was chosen, while the limit itself still takes the possible
        // value, as MaxXSF does with 14.
        QCOMPARE(a.textos, (std::array<int, 8>{0, -1, 2, -1, -1, 14, -1, -1}));
        QCOMPARE(e.Min1SF, 0);
        QCOMPARE(e.MinXSF, 2);
        QCOMPARE(e.MaxXSF, 14);
        QCOMPARE(e.Max2SF, 14);

        EstadoCondiciones f;
        derivarSeguidos(base(repetir("1", "1X")), f);
        // Limits equal to the ends of the possible range count as inside it: "1" runs from 1 to 14
        // and "X" reaches 13, so nothing changes.
        QVERIFY(!ajustarSeguidos(f, {1, 14, 0, 13, 0, 0, 0, 0}).cambiado);
    }

    void gruposDelPartido()
    {
        EstadoCondiciones e;
        for (int g : {2, 6}) {
            e.GrupoPartido(4, g) = e.GrupoPartido(5, g) = true;
            e.GrupoMax1F[g] = e.GrupoMaxXF[g] = 2;
            e.GrupoMin2F[g] = 0;
        }
        e.GrupoPartido(0, 6) = true;
        e.GrupoPartido(5, 9) = true; // does not hold match 5
        QStringList partidos = repetir("1X", "1X");
        partidos[4] = "X";
        partidos[0] = "2";
        // Match 5 has index 4, so groups 2 and 6 are derived again and group 9 is left alone.
        // Group 2 holds "X" and "1X": at most one "1", at least one "X" and at most two.
        const std::vector<int> grupos = derivarGruposDelPartido(base(partidos), e, 4);
        QCOMPARE(grupos, (std::vector<int>{2, 6}));
        QCOMPARE(e.NGrup, 6);
        QCOMPARE(e.GrupoMax1[2], 1);
        QCOMPARE(e.GrupoMax1F[2], 1); // lowered
        QCOMPARE(e.GrupoMaxXF[2], 2); // within the possible 2
        QCOMPARE(e.GrupoMinX[2], 1);
        QCOMPARE(e.GrupoMinXF[2], 1); // raised
        QCOMPARE(e.GrupoMin2[6], 1);
        QCOMPARE(e.GrupoMin2F[6], 1);
        // Group 6 also holds match 1. Its fixed "2" and the fixed "X" of match 5 make two,
        // whatever match 6 gives.
        QCOMPARE(e.GrupoMinV[6], 2);
        QCOMPARE(e.GrupoMaxV[9], 0); // untouched
    }

    void signoQuitadoDeAciertos()
    {
        EstadoCondiciones e;
        for (int m = 0; m < 4; ++m)
            e.AciertoSignos(m, 3) = {'1', 'X', ' '};
        e.AciertoSignos(0, 8) = {' ', 'X', ' '};
        e.AciertoSignos(0, 1) = {'1', ' ', ' '};
        e.AciertoMinF[3] = 1;
        e.AciertoMaxF[3] = 4;
        e.AciertoMinF[8] = 1;
        e.AciertoMaxF[8] = 1;

        // Takes "X", sign index 1, from match index 0. Only groups that named that sign there are
        // returned and recalculated.
        QCOMPARE(quitarSignoDeAciertos(e, 0, 1), (std::vector<int>{3, 8}));
        QCOMPARE(e.NAGrup, 8);
        QCOMPARE(e.AciertoSignos(0, 3), (std::array<char, 3>{'1', ' ', ' '}));
        // Group 3 keeps its four matches.
        QCOMPARE(e.AciertoMax[3], 4);
        // Misses mirror the chosen hits over the four matches: 4 - 4 = 0 at least and 4 - 1 = 3 at
        // most.
        QCOMPARE(e.FalloMinF[3], 0);
        QCOMPARE(e.FalloMaxF[3], 3);
        // Group 8 has no match left: every chosen limit comes to 0, none wraps round.
        QCOMPARE(e.AciertoMax[8], 0);
        QCOMPARE(e.FalloMax[8], 0);
        QCOMPARE(e.AciertoMinF[8], 0);
        QCOMPARE(e.AciertoMaxF[8], 0);
        QCOMPARE(e.FalloMinF[8], 0);
        QCOMPARE(e.FalloMaxF[8], 0);
        // Group 1 names "1", not "X", at match 1.
        QCOMPARE(e.AciertoSignos(0, 1), (std::array<char, 3>{'1', ' ', ' '}));
    }

    void grupoCompuesto()
    {
        const MarcasBase b = base(repetir("1", "1X2").replaceInStrings("1X2", "X2"));
        EstadoCondiciones e;
        for (int m : {0, 1, 2})
            e.GrupoPartido(m, 7) = true;
        MarcasBase tres = b;
        tres(1, 0) = true; // match 2 "1X2"
        // The group holds "1", "1X2" and "X2". The first fixes one "1" and the last rules it out,
        // so "1" ranges from 1 to 2, and the chosen limits start at that same range.
        componerGrupo(tres, e, 7);
        QCOMPARE(e.GrupoMin1[7], quint8(1));
        QCOMPARE(e.GrupoMax1[7], quint8(2));
        QCOMPARE(e.GrupoMinX[7], quint8(0));
        QCOMPARE(e.GrupoMaxX[7], quint8(2));
        QCOMPARE(e.GrupoMinV[7], quint8(1));
        QCOMPARE(e.GrupoMaxV[7], quint8(2));
        QCOMPARE(e.GrupoMaxVF[7], quint8(2));
        QCOMPARE(e.GrupoMin1F[7], quint8(1));

        e.AciertoSignos(0, 3) = {'1', 'X', ' '};
        e.AciertoSignos(4, 3) = {' ', ' ', '2'};
        e.AciertoMinF[3] = 1;
        componerGrupoAciertos(e, 3);
        QCOMPARE(partidosAciertos(e, 3), 2);
        QCOMPARE(e.AciertoMaxF[3], quint8(2));
        // Composing the group replaces the minimum of 1 set above with 0, so limits chosen earlier
        // do not survive this call.
        QCOMPARE(e.AciertoMinF[3], quint8(0));
        QCOMPARE(e.FalloMax[3], quint8(2));
    }

    void comparacionRechazada_data()
    {
        QTest::addColumn<QList<int>>("codigos");
        QTest::addColumn<QString>("mensaje");
        const QString faltan =
            QStringLiteral("Tiene que consignar todos los datos de la Comparación.");
        // The five codes are sign, list, operator, sign and list, counted from 1. An empty message
        // means the comparison is accepted.
        QTest::newRow("X in A") << QList<int>{2, 1, 3, 1, 2} << QString();
        QTest::newRow("2 not in A")
            << QList<int>{3, 1, 3, 1, 2} << QStringLiteral("En la columna A no hay '2'.");
        QTest::newRow("second side unchecked") << QList<int>{1, 1, 5, 3, 4} << QString();
        // List B is empty here, yet the message is about equal lists, so that check comes before
        // the search for the sign.
        QTest::newRow("same list") << QList<int>{1, 2, 1, 2, 2}
                                   << QStringLiteral("Las comparaciones deben hacerse entre "
                                                     "distintas columnas.");
        QTest::newRow("no operator") << QList<int>{1, 1, 0, 1, 2} << faltan;
        QTest::newRow("code out of range") << QList<int>{1, 1, 6, 1, 2} << faltan;
        QTest::newRow("empty first list")
            << QList<int>{1, 3, 1, 1, 1} << QStringLiteral("En la columna C no hay '1'.");
    }

    void comparacionRechazada()
    {
        QFETCH(QList<int>, codigos);
        QFETCH(QString, mensaje);
        MarcasBase marcas = base(repetir("1", "1"));
        marcas(2, 0) = true; // match 3 "1X"
        marcas(2, 1) = true;
        EstadoCondiciones e;
        e.CompNum[0] = 1;
        // List A holds only match 3, stored by its number and from position 1. That match is "1X",
        // which is why "1" and "X" are found in A but "2" is not.
        e.CompPartidos[0][1] = 3;
        std::array<int, 5> c{};
        std::copy(codigos.begin(), codigos.end(), c.begin());
        QCOMPARE(rechazoComparacion(e, marcas, c), mensaje);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestResumenBase)
#include "tst_resumenbase.moc"
