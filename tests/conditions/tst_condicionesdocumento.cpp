/*
 * Checks that a combination record turns into an editing state and back without changing a byte.
 * documentoCompleto builds an encoded record; the tests decode it, load it with cargarCondiciones,
 * save it with guardarCondiciones and compare the result. A table of cases sets a few values in a
 * default state and looks for one at a fixed byte offset, which pins the stored layout. The last
 * test feeds both directions out-of-range values and expects an Error with the target left as it
 * was.
 */
#include "conditions/condicionesdocumento.h"
#include "support/testregistry.h"

#include <QtTest>
#include <functional>
#include <random>

namespace {

// A document record with every condition kind set, as a save of this program leaves it:
// flags -1/0, boxes of kinds 5 and 6 at 0, comparison list elements above the count left
// over from an earlier save.
QByteArray documentoCompleto()
{
    std::mt19937 gen(5189);
    // Both ends are included. The draw is made in int because std::uniform_int_distribution does
    // not accept 8-bit types; the cast narrows it afterwards.
    auto byte = [&gen](int a, int b) {
        return static_cast<quint8>(std::uniform_int_distribution<int>(a, b)(gen));
    };
    RegCombinacion r;
    r.NombreComb = u"Completa";
    r.Jornada = 12;
    r.Juega = u"red";
    r.AlDirecto = 4782969;
    r.Pleno = u"2M";
    for (int i = 0; i < 11; ++i)
        r.Activas[i] = (i == 5 || i == 6) ? 0 : 1;
    for (quint8 *b :
         {&r.MaxV,   &r.MaxVF,  &r.MaxX,   &r.MaxXF,  &r.Max2,   &r.Max2F,  &r.MinV,    &r.MinVF,
          &r.MinX,   &r.MinXF,  &r.Min2,   &r.Min2F,  &r.Min1S,  &r.MinXS,  &r.Min2S,   &r.MinVS,
          &r.Min1SF, &r.MinXSF, &r.Min2SF, &r.MinVSF, &r.Max1S,  &r.MaxXS,  &r.Max2S,   &r.MaxVS,
          &r.Max1SF, &r.MaxXSF, &r.Max2SF, &r.MaxVSF, &r.MaxInt, &r.MinInt, &r.MaxIntC, &r.MinIntC,
          &r.N1R,    &r.NXR,    &r.N2R,    &r.NVR,    &r.Max1R,  &r.MaxXR,  &r.Max2R,   &r.MaxVR})
        *b = byte(0, 14);
    for (auto *a : {&r.MaxParejas, &r.MinParejas})
        for (quint8 &b : *a)
            b = byte(0, 13);
    for (auto *a : {&r.MinTrios, &r.MaxTrios})
        for (quint8 &b : *a)
            b = byte(0, 12);
    // Groups 0, 3, ..., 48 become active, 17 of them, and groups of hits 1, 5, ..., 49, 13 of
    // them. The count of conditions expected in idaYVueltaExacta depends on these two patterns.
    for (int g = 0; g < 50; ++g) {
        r.GrupoActivo[g] = g % 3 == 0;
        r.AciertoActivo[g] = g % 4 == 1;
        for (int m = 0; m < 14; ++m) {
            r.GrupoPartido(m, g) = byte(0, 1) == 1;
            const char *signos[] = {"   ", "1  ", " X ", "  2", "1X ", "1 2", " X2", "1X2"};
            r.AciertoSignos(m, g) = QString::fromLatin1(signos[byte(0, 7)]);
        }
    }
    r.MaxGrup = 48;
    r.TolGrupos = 3;
    r.MaxAGrup = 49;
    r.TolAciertos = 2;
    for (auto *a : {&r.GrupoMinV,  &r.GrupoMaxV,  &r.GrupoMin1,   &r.GrupoMax1,  &r.GrupoMinX,
                    &r.GrupoMaxX,  &r.GrupoMin2,  &r.GrupoMax2,   &r.GrupoMinVF, &r.GrupoMaxVF,
                    &r.GrupoMin1F, &r.GrupoMax1F, &r.GrupoMinXF,  &r.GrupoMaxXF, &r.GrupoMin2F,
                    &r.GrupoMax2F, &r.AciertoMax, &r.AciertoMinF, &r.FalloMinF,  &r.AciertoMaxF,
                    &r.FalloMaxF})
        for (quint8 &b : *a)
            b = byte(0, 14);
    for (quint8 &p : r.PorcSignos.items)
        p = byte(0, 100);
    r.SumaMax = 1234;
    r.SumaMin = 321;
    // The counts cover a full list, an empty one and two partly filled. The loop below fills 14
    // elements in each list regardless, so lists 0, 2 and 3 carry values above their counts.
    r.CompNum = {3, 14, 0, 5};
    for (int l = 0; l < 4; ++l)
        for (int i = 1; i <= 14; ++i)
            r.CompPartidos(i, l) = byte(1, 14);
    for (int k = 0; k < 8; ++k) {
        r.CompActiva[k] = k < 5 ? 1 : 0;
        r.CompSigno1[k] = byte(1, 3);
        r.CompCol1[k] = byte(1, 4);
        r.CompOperador[k] = byte(1, 5);
        r.CompSigno2[k] = byte(1, 3);
        r.CompCol2[k] = byte(1, 4);
    }
    r.Dobles = 2;
    r.Triples = 12;
    r.CombPorcentajes = 1;
    for (quint8 &p : r.PorcentajesQP.items)
        p = byte(0, 100);
    r.NumColPorcentajes = 77;
    return r.encode();
}

using Ajuste = std::function<void(EstadoCondiciones &)>;

} // namespace

class TestCondicionesDocumento : public QObject
{
    Q_OBJECT
private slots:
    void idaYVueltaExacta()
    {
        const QByteArray bytes = documentoCompleto();
        const RegCombinacion leido = RegCombinacion::decode(bytes);
        EstadoCondiciones e;
        cargarCondiciones(leido, e);
        // Saving starts from a copy of the record because the state does not carry everything in
        // it: element 4 of list A loads as 0, yet its old nonzero byte has to come back for the
        // bytes to match.
        RegCombinacion escrito = leido;
        guardarCondiciones(e, escrito);
        QCOMPARE(escrito.encode(), bytes);

        // The loading rules.
        QCOMPARE(e.FalloMax, e.AciertoMax);
        QCOMPARE(e.AciertoMin, (std::array<quint8, NumGrupos>{}));
        QCOMPARE(e.PorcSignos, e.PorcSignosRejilla);
        QCOMPARE(e.activas[CondGrupos], 1);   // group 0 is active
        QCOMPARE(e.activas[CondAciertos], 0); // group of hits 0 is not
        QCOMPARE(e.activas[CondComparaciones], 1);
        QCOMPARE(e.CompPartidos[0][4], 0); // above the count of list A
        // Nine of the eleven Activas are set, plus 17 groups and 13 groups of hits, which makes
        // 39.
        QCOMPARE(NumeroDeCondiciones(e), 9 + 17 + 13);

        // A state saved into a new document and read back is the same state.
        RegCombinacion nuevo;
        guardarCondiciones(e, nuevo);
        EstadoCondiciones otra;
        cargarCondiciones(nuevo, otra);
        // States are compared here instead of bytes: nuevo lacks the name and the leftover list
        // elements of the first record.
        QVERIFY(otra == e);
    }

    void posiciones_data()
    {
        // caso is an index into the ajustes array of posiciones, so the order there must match
        // these rows; posicion is a zero-based offset into the encoded record.
        QTest::addColumn<int>("caso");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<int>("valor");
        QTest::newRow("box of the pairs") << 0 << 99 + 3 << 1;
        QTest::newRow("MaxInt") << 1 << 140 << 9;
        QTest::newRow("MinInt") << 1 << 141 << 2;
        QTest::newRow("Max1X") << 2 << 143 << 5;
        QTest::newRow("Min1X") << 2 << 152 << 1;
        QTest::newRow("Min11X") << 3 << 161 << 2;
        QTest::newRow("Max11X") << 3 << 188 << 4;
        QTest::newRow("GrupoMin1F of group 7") << 4 << 2216 + 7 << 3;
        QTest::newRow("FalloMaxF of group 2") << 5 << 4918 + 2 << 6;
        // Percentages are stored sign by sign, 14 matches each: match 2 of sign 1 lies at 2 + 14 *
        // 1 = 16 bytes from 4968.
        QTest::newRow("grid percentage of X at match 3") << 6 << 4968 + 2 + 14 << 45;
        QTest::newRow("list B element 2") << 7 << 5033 + 2 << 11;
        QTest::newRow("MinIntC") << 8 << 5141 << 4;
        QTest::newRow("NVR") << 9 << 5129 << 3;
    }

    void posiciones()
    {
        QFETCH(int, caso);
        QFETCH(int, posicion);
        QFETCH(int, valor);
        const Ajuste ajustes[] = {
            [](EstadoCondiciones &e) { e.activas[CondParejas] = 1; },
            [](EstadoCondiciones &e) {
                e.MaxInt = 9;
                e.MinInt = 2;
            },
            [](EstadoCondiciones &e) {
                e.MaxPareja[1] = 5;
                e.MinPareja[1] = 1;
            },
            [](EstadoCondiciones &e) {
                e.MinTrio[1] = 2;
                e.MaxTrio[1] = 4;
            },
            [](EstadoCondiciones &e) { e.GrupoMin1F[7] = 3; },
            [](EstadoCondiciones &e) { e.FalloMaxF[2] = 6; },
            [](EstadoCondiciones &e) {
                // The two tables get different numbers: finding 45 and not 99 shows that saving
                // reads PorcSignosRejilla.
                e.PorcSignosRejilla(2, 1) = 45;
                e.PorcSignos(2, 1) = 99;
            },
            [](EstadoCondiciones &e) {
                e.CompNum[1] = 2;
                e.CompPartidos[1][2] = 11;
            },
            [](EstadoCondiciones &e) { e.MinIntC = 4; },
            [](EstadoCondiciones &e) { e.NVR = 3; },
        };
        EstadoCondiciones e;
        ajustes[caso](e);
        RegCombinacion r;
        guardarCondiciones(e, r);
        QCOMPARE(int(quint8(r.encode().at(posicion))), valor);
    }

    void valoresFueraDeRango()
    {
        RegCombinacion r = RegCombinacion::decode(documentoCompleto());
        const RegCombinacion antes = r;
        EstadoCondiciones e;
        // 256 is the first value that no longer fits the byte MaxInt is stored in. The whole
        // record must be unchanged after the throw, not just this field.
        e.MaxInt = 256;
        QVERIFY_THROWS_EXCEPTION(Error, guardarCondiciones(e, r));
        QVERIFY(r == antes);

        const EstadoCondiciones vacio;
        // Each lambda spoils one field of a valid record: a group index past 49, a flag of 7, a
        // count above 14 elements, match number 0, column 9 where 1 to 4 are used.
        for (const auto &estropear : std::vector<std::function<void(RegCombinacion &)>>{
                 [](RegCombinacion &x) { x.MaxGrup = 50; },
                 [](RegCombinacion &x) { x.Activas[2] = 7; },
                 [](RegCombinacion &x) { x.CompNum[2] = 15; },
                 [](RegCombinacion &x) { x.CompPartidos(1, 0) = 0; },
                 [](RegCombinacion &x) { x.CompCol2[0] = 9; }}) {
            RegCombinacion malo = antes;
            estropear(malo);
            EstadoCondiciones destino;
            QVERIFY_THROWS_EXCEPTION(Error, cargarCondiciones(malo, destino));
            QVERIFY(destino == vacio);
        }
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestCondicionesDocumento)
#include "tst_condicionesdocumento.moc"
