/*
 * Checks the rows of text that Analisis produces for a column of fourteen signs, given a base and
 * a condition state. One test makes a single column break many conditions at once, fixing the
 * order of the rows and the number of callback calls, then varies the document on disk, which
 * decides the last row. The other test is table driven: a data row names an adjustment, which is
 * applied to a new state and a fully open base before the rows are compared.
 */
#include "common/recordfile.h"
#include "common/regcolumna.h"
#include "common/regcombinacion.h"
#include "conditions/analisis.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <map>

namespace {

// Opens the three signs at all matches, so the base adds no row unless an adjustment closes a
// sign.
MarcasBase triples()
{
    MarcasBase b;
    b.v.fill(true);
    return b;
}

// Puts both texts of a row in one string, so that a single QCOMPARE notices a wrong text, a wrong
// order and a wrong number of rows.
QStringList filas(const std::vector<FilaAnalisis> &v)
{
    QStringList l;
    for (const FilaAnalisis &f : v)
        l << f.condicion + QLatin1Char('|') + f.filtro;
    return l;
}

// signos must hold at least 14 characters, because copy_n reads that many without looking for a
// terminator.
RegColumna columna(const char *signos, char estado)
{
    RegColumna c;
    std::copy_n(signos, 14, c.Signos.data());
    c.Pleno = {'1', '0'};
    c.Estado = estado;
    return c;
}

using Ajuste = std::function<void(EstadoCondiciones &, MarcasBase &)>;

// The data rows carry a key instead of a function. A misspelt key makes at() throw
// std::out_of_range, so it can't quietly test an unchanged state.
const std::map<QString, Ajuste> &ajustes()
{
    static const std::map<QString, Ajuste> mapa = {
        {"nada", [](EstadoCondiciones &, MarcasBase &) {}},
        {"base 1X en 1 a 3",
         [](EstadoCondiciones &, MarcasBase &b) {
             // Closes the 2 at matches 1 to 3. The column 2222X21X21X21X fails at these three and
             // is inside again at match 4, yet one base row is expected for the whole column.
             for (int m = 0; m < 3; ++m)
                 b(m, 2) = false;
         }},
        {"V hasta 13",
         [](EstadoCondiciones &e, MarcasBase &) {
             e.activas[CondGenerales] = 1;
             e.MaxV = 14;
             e.MaxVF = 13;
         }},
        {"racha 1 desde 1",
         [](EstadoCondiciones &e, MarcasBase &) {
             e.activas[CondSeguidos] = 1;
             e.Max1S = e.Max1SF = 14;
             e.Min1SF = 1;
         }},
        {"racha V hasta 3",
         [](EstadoCondiciones &e, MarcasBase &) {
             // XXXX11X2X2X2X2 has V runs of 4 and 8, both above 3, and still gives one row.
             e.activas[CondSeguidos] = 1;
             e.MaxVS = 14;
             e.MaxVSF = 3;
         }},
        {"racha X hasta 14",
         [](EstadoCondiciones &e, MarcasBase &) {
             e.activas[CondSeguidos] = 1;
             e.MaxXS = 13;
             e.MaxXSF = 14;
         }},
        {"XX hasta 8",
         [](EstadoCondiciones &e, MarcasBase &) {
             e.activas[CondParejas] = 1;
             // The index is 3 * first + second, counting 1, X, 2 as 0, 1, 2, so 4 is XX and 8 is
             // 22. XXXXXXXXXX1122 has nine XX against 8 and one 22 against 0; the lower index is
             // the one reported.
             e.MaxPareja[4] = 8;
             e.MaxPareja[8] = 0;
         }},
        {"tres grupos tol 1",
         [](EstadoCondiciones &e, MarcasBase &) {
             for (int g : {0, 3, 6}) {
                 e.GrupoActivo[g] = true;
                 e.GrupoPartido(g, g) = true;
                 // The limit for X keeps its initial value, so one X at the group's single match
                 // breaks it. A column of X makes groups 0, 3 and 6 fail, three against a
                 // tolerance of 1.
                 e.GrupoMax1F[g] = e.GrupoMax2F[g] = e.GrupoMaxVF[g] = 1;
             }
             e.MaxGrup = 6;
             e.TolGrupos = 1;
         }},
        {"comparacion sin activar",
         [](EstadoCondiciones &e, MarcasBase &) {
             e.CompNum[0] = 1;
             e.CompPartidos[0][1] = 1;
             e.CompActiva[0] = 1;
             // The row asks for fewer 1 than 1 in the same list, which can't hold. It gives no row
             // because activas[CondComparaciones] stays unset.
             e.CompSigno1[0] = e.CompCol1[0] = e.CompSigno2[0] = e.CompCol2[0] = 1;
             e.CompOperador[0] = 1;
         }},
        {"rep 1 de 2",
         [](EstadoCondiciones &e, MarcasBase &) {
             e.activas[CondRepeticiones] = 1;
             e.N1R = 2;
             e.Max1R = 1;
         }},
        {"rep V de 2",
         [](EstadoCondiciones &e, MarcasBase &) {
             e.activas[CondRepeticiones] = 1;
             e.NVR = 2;
             // XX1111111111X2 has two V runs of length 2, XX and X2, against a limit of 1. XX is
             // the one X run of that length, so the X limit holds.
             e.MaxVR = 1;
             e.NXR = 2;
             e.MaxXR = 1;
         }},
        {"V hasta 0",
         [](EstadoCondiciones &e, MarcasBase &b) {
             e.activas[CondGenerales] = 1;
             e.MaxV = 14;
             b.v.fill(false);
             for (int m = 0; m < NumPartidos; ++m)
                 b(m, 0) = true;
         }},
    };
    return mapa;
}

} // namespace

class TestAnalisis : public QObject
{
    Q_OBJECT
private slots:
    // The column has three 1, ten X and one 2, so 11 variants, and four interruptions, three of
    // them in a row. The limits are chosen around these counts.
    void variasCondiciones()
    {
        MarcasBase base;
        for (int m = 0; m < NumPartidos; ++m)
            base(m, 0) = base(m, 1) = true;
        base(2, 1) = false;

        EstadoCondiciones e;
        for (int i : {CondInterrupciones, CondIntConsecutivas, CondGenerales, CondSeguidos,
                      CondParejas, CondTrios, CondSumas, CondComparaciones})
            e.activas[i] = 1;
        e.MaxInt = 2;
        e.MinIntC = 4;
        e.MaxX = e.Max2 = e.MaxV = 14;
        e.MaxXF = 8;
        e.Min2F = 2;
        e.Max2F = 14;
        // The minimum lies above the maximum on purpose of the count: 11 variants is below 12 and
        // above 5, so one count gives two rows.
        e.MinVF = 12;
        e.MaxVF = 5;
        e.MaxXS = e.Max2S = 14;
        e.MaxXSF = 5;
        e.Min2SF = 2;
        e.Max2SF = 14;
        e.MinPareja[0] = 2; // "11"
        e.MaxPareja[1] = 0; // "1X", also broken but after "11"
        e.MinTrio[3] = 1;   // "1X1"
        e.MaxTrio[13] = 5;  // "XXX", also broken but after "1X1"
        e.PorcSignos.v.fill(10);
        e.SumaMin = 150;
        e.SumaMax = 1400;
        e.GrupoActivo[0] = e.GrupoActivo[4] = true;
        for (int m : {0, 1, 2, 3})
            e.GrupoPartido(m, 0) = true;
        e.GrupoPartido(12, 4) = e.GrupoPartido(13, 4) = true;
        // The wide limits must come before the narrower ones below, or this loop would overwrite
        // them. Group 0 sees 1, X, 2, X and group 4 sees 1, 1.
        for (int g : {0, 4})
            e.GrupoMax1F[g] = e.GrupoMaxXF[g] = e.GrupoMax2F[g] = e.GrupoMaxVF[g] = 14;
        e.GrupoMin1F[0] = 2;
        e.GrupoMaxXF[0] = 1;
        e.GrupoMax1F[4] = 1;
        // Has to follow the activations, since the highest active group is worked out from them;
        // here it is 4.
        MaxGr(e);
        for (int g : {0, 1, 2}) {
            e.AciertoActivo[g] = true;
            // The groups want X, 1 and 1 at matches 1, 2 and 3, where the column has 1, X and 2.
            // All three fail, which exceeds the tolerance and gives one total row.
            e.AciertoSignos(g, g) =
                g == 0 ? std::array<char, 3>{' ', 'X', ' '} : std::array<char, 3>{'1', ' ', ' '};
        }
        MaxAGr(e);
        e.TolAciertos = 1;
        e.CompNum[0] = 2;
        e.CompPartidos[0][1] = 1;
        e.CompPartidos[0][2] = 2;
        // List 1 covers matches 1 and 2, with one 1 and one X. Both rows need 1 < 1 and fail, but
        // a single row is expected.
        for (int r : {0, 1}) {
            e.CompActiva[r] = 1;
            e.CompSigno1[r] = 1;
            e.CompCol1[r] = 1;
            e.CompOperador[r] = 1;
            e.CompSigno2[r] = 2;
            e.CompCol2[r] = 1;
        }

        QTemporaryDir dir;
        const QString doc = dir.filePath("prueba.tqr");
        // Juega selects which set beside the document is consulted. The column is in prueba.cnd
        // while prueba.red is empty, so changing Juega to red later removes just the last row.
        EscribirCombinacion(doc, [](RegCombinacion &r) { r.Juega = u"cnd"; });
        const char *apu = "1X2XXXXXXXXX11";
        writeRecords<RegColumna>(
            dir.filePath("prueba.cnd"),
            {columna("11111111111111", '1'), columna(apu, '0'), columna(apu, '1')});
        writeRecords<RegColumna>(dir.filePath("prueba.red"), {});

        std::vector<FilaAnalisis> v;
        int pasadas = 0;
        Analisis(e, base, apu, doc, v, [&pasadas] { ++pasadas; });
        const QStringList esperado = {
            "Quiniela Base|Fallo en pronóstico",
            "Interrupciones totales|Más de 2 Interrupciones",
            "Interrupciones consecutivas|Menos de 4 Interrupciones seguidas",
            "Cond. Generales|Más de 8 Equis",
            "Cond. Generales|Menos de 2 Doses",
            "Cond. Generales|Menos de 12 Variantes",
            "Cond. Generales|Más de 5 Variantes",
            "Seguidos|Más de 5 Equis seguidas",
            "Seguidos|No hay 2 Doses seguidos",
            "Parejas|Menos de 2 Parejas  11",
            "Tríos|Menos de 1 Tríos  1X1",
            "Sumas|La Suma es inferior a 150",
            "Grupo nº 1|Menos de 2 Unos",
            "Grupo nº 1|Más de 1 Equis",
            "Grupo nº 5|Más de 1 Unos",
            "Grupos de Aciertos|Más de 1 Grupos fallados",
            "Comparaciones|No se cumple",
            "Eliminadas|Apuesta eliminada manualmente",
        };
        QCOMPARE(filas(v), esperado);
        QCOMPARE(pasadas, 5);

        // Excluded only in the set that is not played, or no document: no "Eliminadas" row.
        EscribirCombinacion(doc, [](RegCombinacion &r) { r.Juega = u"red"; });
        v.clear();
        Analisis(e, base, apu, doc, v);
        QCOMPARE(filas(v), esperado.mid(0, esperado.size() - 1));
        v.clear();
        Analisis(e, base, apu, QString(), v);
        QCOMPARE(filas(v).size(), esperado.size() - 1);
        v.clear();
        Analisis(e, base, apu, dir.filePath("falta.tqr"), v);
        QCOMPARE(filas(v).size(), esperado.size() - 1);
        // Looking up a document that doesn't exist must not create it as a side effect.
        QVERIFY(!QFile::exists(dir.filePath("falta.tqr")));
    }

    void casos_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QStringList>("esperado");

        QTest::newRow("inside the base, no condition") << "nada"
                                                       << "1X21X21X21X21X" << QStringList{};
        QTest::newRow("outside the base at three matches")
            << "base 1X en 1 a 3"
            << "2222X21X21X21X" << QStringList{"Quiniela Base|Fallo en pronóstico"};
        QTest::newRow("V of a column without 1")
            << "V hasta 13"
            << "XXXXXXX2222222" << QStringList{"Cond. Generales|Más de 13 Variantes"};
        QTest::newRow("run of 1 missing")
            << "racha 1 desde 1"
            << "XXXXXXX2222222" << QStringList{"Seguidos|No hay 1 Unos seguidos"};
        QTest::newRow("run of 14 within a maximum of 14") << "racha X hasta 14"
                                                          << "XXXXXXXXXXXXXX" << QStringList{};
        QTest::newRow("V runs: one row for the longest")
            << "racha V hasta 3"
            << "XXXX11X2X2X2X2" << QStringList{"Seguidos|Más de 3 Variantes seguidas"};
        QTest::newRow("two pairs broken, first reported")
            << "XX hasta 8"
            << "XXXXXXXXXX1122" << QStringList{"Parejas|Más de 8 Parejas  XX"};
        QTest::newRow("three groups failing, tolerance 1")
            << "tres grupos tol 1"
            << "XXXXXXXXXXXXXX" << QStringList{"Grupos|Más de 1 Grupos fallados"};
        QTest::newRow("comparison rows without the box") << "comparacion sin activar"
                                                         << "XXXXXXXXXXXXXX" << QStringList{};
        QTest::newRow("run of three is no repetition of 2") << "rep 1 de 2"
                                                            << "11XXXXXXXXX111" << QStringList{};
        QTest::newRow("two repetitions of 2")
            << "rep 1 de 2"
            << "11XXXXXXXXXX11" << QStringList{"Repeticiones|Unos repetidos no se cumple"};
        QTest::newRow("V repetitions at both ends")
            << "rep V de 2"
            << "XX1111111111X2" << QStringList{"Repeticiones|Variantes repetidas no se cumple"};
        QTest::newRow("blank position counts as V, skipped by the base")
            << "V hasta 0"
            << "1111111111111 " << QStringList{"Cond. Generales|Más de 0 Variantes"};
    }

    // Runs once per row of casos_data with a new state and base, so no adjustment reaches the next
    // row. The empty document path keeps the eliminated columns out.
    void casos()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, columna);
        QFETCH(QStringList, esperado);
        EstadoCondiciones e;
        MarcasBase base = triples();
        ajustes().at(ajuste)(e, base);
        std::vector<FilaAnalisis> v;
        Analisis(e, base, columna.toStdString(), QString(), v);
        QCOMPARE(filas(v), esperado);
    }
};

// Q_OBJECT sits in a .cpp file, so the moc output has to be included after the class definition.
CORVANTA_TEST_GUILESS_MAIN(TestAnalisis)
#include "tst_analisis.moc"
