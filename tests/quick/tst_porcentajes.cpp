/*
 * Checks the reduction table and the generator of columns by percentages. The first tests hold a
 * table written out here against TablaReducciones and the systems found by BuscarSistemaReducido.
 * The later ones build marks from a string with marcasDe, and those that generate columns start
 * from the shares of uniformes and use a seeded draw, so that a run can be repeated exactly. The
 * last test runs the generator twice on the same input, in memory and through files, and expects
 * the same bytes from both.
 */
#include "common/numberformat.h"
#include "common/pronosticobase.h"
#include "generation/sistemasreducidos.h"
#include "quick/porcentajes.h"
#include "quick/tablareducciones.h"
#include "referencias/porcentajesenarchivo.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <random>

namespace {

// One row as printed: label, triples, doubles and the cells al 13, al 12 and al 11, in that order.
// The position of a row in the array counts too, as FilaDe must return that same index.
struct FilaImpresa
{
    const char *etiqueta;
    int t;
    int d;
    const char *celdas[3]; // "B" marks bold, "-" no system
};

// The table as the program has always printed it.
const FilaImpresa impresa[] = {
    {"3 Dobles", 0, 3, {"B2", "-", "-"}},
    {"5 Dobles", 0, 5, {"8", "B2", "-"}},
    {"6 Dobles", 0, 6, {"B12", "4", "-"}},
    {"7 Dobles", 0, 7, {"B16", "8", "B2"}},
    {"8 Dobles", 0, 8, {"32", "16", "4"}},
    {"9 Dobles", 0, 9, {"64", "B16", "B7"}},
    {"10 Dobles", 0, 10, {"128", "32", "14"}},
    {"11 Dobles", 0, 11, {"256", "64", "B16"}},
    {"1 Triple y 2 Dobles", 1, 2, {"B3", "-", "-"}},
    {"1 Triple y 3 Dobles", 1, 3, {"6", "-", "-"}},
    {"1 Triple y 4 Dobles", 1, 4, {"B8", "B3", "-"}},
    {"1 Triple y 5 Dobles", 1, 5, {"16", "6", "-"}},
    {"1 Triple y 6 Dobles", 1, 6, {"B24", "8", "B3"}},
    {"1 Triple y 7 Dobles", 1, 7, {"48", "16", "6"}},
    {"1 Triple y 8 Dobles", 1, 8, {"96", "B24", "B8"}},
    {"1 Triple y 9 Dobles", 1, 9, {"192", "48", "16"}},
    {"1 Triple y 10 Dobles", 1, 10, {"384", "96", "B20"}},
    {"2 Triples y 2 Dobles", 2, 2, {"B6", "B3", "-"}},
    {"2 Triples y 3 Dobles", 2, 3, {"12", "B4", "-"}},
    {"2 Triples y 4 Dobles", 2, 4, {"24", "8", "B3"}},
    {"2 Triples y 5 Dobles", 2, 5, {"B36", "B12", "-"}},
    {"2 Triples y 6 Dobles", 2, 6, {"72", "B19", "B6"}},
    {"2 Triples y 7 Dobles", 2, 7, {"B128", "38", "12"}},
    {"2 Triples y 8 Dobles", 2, 8, {"256", "76", "B16"}},
    {"2 Triples y 9 Dobles", 2, 9, {"512", "152", "B24"}},
    {"3 Triples", 3, 0, {"B5", "-", "-"}},
    {"3 Triples y 1 Doble", 3, 1, {"10", "B3", "-"}},
    {"3 Triples y 2 Dobles", 3, 2, {"20", "6", "-"}},
    {"3 Triples y 3 Dobles", 3, 3, {"B24", "12", "B3"}},
    {"3 Triples y 4 Dobles", 3, 4, {"48", "B13", "6"}},
    {"3 Triples y 5 Dobles", 3, 5, {"96", "26", "B8"}},
    {"3 Triples y 6 Dobles", 3, 6, {"192", "52", "B12"}},
    {"3 Triples y 7 Dobles", 3, 7, {"384", "B60", "24"}},
    {"3 Triples y 8 Dobles", 3, 8, {"768", "120", "B32"}},
    {"4 Triples", 4, 0, {"B9", "3", "-"}},
    {"4 Triples y 1 Doble", 4, 1, {"18", "6", "B3"}},
    {"4 Triples y 2 Dobles", 4, 2, {"36", "12", "-"}},
    {"4 Triples y 3 Dobles", 4, 3, {"72", "B18", "B6"}},
    {"4 Triples y 4 Dobles", 4, 4, {"144", "B24", "12"}},
    {"4 Triples y 5 Dobles", 4, 5, {"288", "48", "B16"}},
    {"4 Triples y 6 Dobles", 4, 6, {"576", "96", "B24"}},
    {"4 Triples y 7 Dobles", 4, 7, {"1152", "B144", "48"}},
    {"4 Triples y 8 Dobles", 4, 8, {"2304", "288", "B68"}},
    {"5 Triples", 5, 0, {"27", "9", "B3"}},
    {"5 Triples y 1 Doble", 5, 1, {"54", "18", "6"}},
    {"5 Triples y 2 Dobles", 5, 2, {"108", "36", "B7"}},
    {"5 Triples y 3 Dobles", 5, 3, {"216", "54", "B12"}},
    {"5 Triples y 4 Dobles", 5, 4, {"432", "72", "24"}},
    {"5 Triples y 5 Dobles", 5, 5, {"864", "144", "B32"}},
    {"5 Triples y 6 dobles", 5, 6, {"1728", "288", "64"}},
    {"5 Triples y 7 Dobles", 5, 7, {"3456", "432", "B90"}},
    {"6 Triples", 6, 0, {"81", "B18", "B6"}},
    {"6 Triples y 1 Doble", 6, 1, {"162", "36", "12"}},
    {"6 Triples y 2 Dobles", 6, 2, {"324", "B48", "B16"}},
    {"6 Triples y 3 Dobles", 6, 3, {"648", "B72", "B24"}},
    {"6 Triples y 4 Dobles", 6, 4, {"1296", "144", "48"}},
    {"6 Triples y 5 Dobles", 6, 5, {"2592", "288", "B72"}},
    {"6 Triples y 6 Dobles", 6, 6, {"5184", "576", "B96"}},
    {"7 Triples", 7, 0, {"243", "B45", "B12"}},
    {"7 Triples y 1 Doble", 7, 1, {"486", "90", "B18"}},
    {"7 Triples y 2 Dobles", 7, 2, {"972", "144", "36"}},
    {"7 Triples y 3 Dobles", 7, 3, {"1944", "216", "B54"}},
    {"7 Triples y 4 Dobles", 7, 4, {"3888", "432", "108"}},
    {"7 Triples y 5 Dobles", 7, 5, {"7776", "864", "B144"}},
    {"8 Triples", 8, 0, {"729", "B81", "B27"}},
    {"8 Triples y 1 Doble", 8, 1, {"1458", "162", "54"}},
    {"8 Triples y 2 Dobles", 8, 2, {"2916", "324", "B72"}},
    {"8 Triples y 3 Dobles", 8, 3, {"5832", "648", "B108"}},
    {"9 Triples", 9, 0, {"2187", "243", "B54"}},
    {"9 Triples y 1 Doble", 9, 1, {"4374", "486", "108"}},
    {"9 Triples y 2 Dobles", 9, 2, {"8748", "972", "B144"}},
    {"10 Triples", 10, 0, {"6561", "-", "B108"}},
    {"11 Triples", 11, 0, {"19683", "B729", "324"}},
};

// Turns fourteen letters into marks: 1, X and 2 are singles, a is 1 and X, b is 1 and 2, c is X
// and 2, and T reaches the default, which marks the three signs. The string must have at least
// fourteen characters, as no terminator is looked for.
PronosticoBase::Marcas marcasDe(const char *signos)
{
    PronosticoBase::Marcas m{};
    for (int i = 0; i < 14; ++i) {
        switch (signos[i]) {
        case '1':
            m[i] = {true, false, false};
            break;
        case 'X':
            m[i] = {false, true, false};
            break;
        case '2':
            m[i] = {false, false, true};
            break;
        case 'a':
            m[i] = {true, true, false};
            break;
        case 'b':
            m[i] = {true, false, true};
            break;
        case 'c':
            m[i] = {false, true, true};
            break;
        default:
            m[i] = {true, true, true};
            break;
        }
    }
    return m;
}

// Shares 100 evenly among the marked signs of each match. Integer division leaves a remainder,
// which goes to the last marked sign, so the sum is exactly 100: a triple gets 33, 33, 34, a
// double 50 and 50, a single 100.
PorcentajesQuiniela uniformes(const PronosticoBase::Marcas &m)
{
    PorcentajesQuiniela p{};
    for (int i = 0; i < 14; ++i) {
        const int n = int(m[i][0]) + int(m[i][1]) + int(m[i][2]);
        int resto = 100;
        for (int s = 0; s < 3; ++s)
            if (m[i][s]) {
                p[i][s] = 100 / n;
                resto -= 100 / n;
            }
        for (int s = 2; s >= 0; --s)
            if (m[i][s]) {
                p[i][s] += resto;
                break;
            }
    }
    return p;
}

} // namespace

class TestQuick : public QObject
{
    Q_OBJECT

private slots:
    void tablaIgualALaImpresaSalvoSusSistemas();
    void tablaSinFilaParaOtrasBases();
    void cuotas_data();
    void cuotas();
    void sumaCien_data();
    void sumaCien();
    void cuotasCumplidasEnUnPartido();
    void cuatroTriplesIgualesDan15RondasY1Columna();
    void enMemoriaIgualQueEnArchivo();
};

void TestQuick::tablaIgualALaImpresaSalvoSusSistemas()
{
    using namespace TablaReducciones;
    QCOMPARE(int(std::size(impresa)), NumFilas);
    int distintas = 0;
    int ampliadas = 0;
    for (int f = 0; f < NumFilas; ++f) {
        const FilaImpresa &p = impresa[f];
        // Labels are compared to the letter, so the small d of "5 Triples y 6 dobles" has to be in
        // both tables.
        QCOMPARE(QString::fromUtf8(Filas()[f].etiqueta), QString::fromUtf8(p.etiqueta));
        QCOMPARE(Filas()[f].triples, p.t);
        QCOMPARE(Filas()[f].dobles, p.d);
        QCOMPARE(FilaDe(p.t, p.d), f);
        for (int k = 0; k < 3; ++k) {
            QString celda = QString::fromLatin1(p.celdas[k]);
            const bool negrita = celda.startsWith('B');
            celda.remove('B');
            // Cell k stands for the reduction al 13 - k: 0 is al 13, 1 is al 12 and 2 is al 11.
            const auto *sistema = corvanta::BuscarSistemaReducido(13 - k, p.t, p.d);
            // Counted before the early continue, so that it covers the cells that match as well.
            ampliadas += sistema && sistema->ampliado;
            const QString impreso = celda == "-" ? celda : formatNumber(celda.toDouble(), u"#,###");
            if (TextoApuestas(f, k) == impreso && Negrita(f, k) == negrita)
                continue;
            // The checks below allow at most three differences on a dash and one per enlarged
            // cell, so the total compared after the loop is reached only if every one of them does
            // differ.
            ++distintas;
            const auto *s = corvanta::BuscarSistemaReducido(13 - k, p.t, p.d);
            QVERIFY(s);
            // A cell that departs from the printed one must be in plain type, whatever the printed
            // one was.
            QVERIFY(!Negrita(f, k));
            if (celda == "-") {
                // Systems shipped for bases the printed table left without one.
                QVERIFY((13 - k == 11 && p.t == 2 && p.d == 5) ||
                        (13 - k == 11 && p.t == 4 && p.d == 2) ||
                        (13 - k == 12 && p.t == 10 && p.d == 0));
            } else {
                QVERIFY(s->ampliado);
                QVERIFY(*Apuestas(f, k) > celda.toLongLong());
            }
        }
    }
    // Every cell of a system shipped larger than its stated size, plus the three above.
    QCOMPARE(distintas, ampliadas + 3);
    QCOMPARE(TextoApuestas(72, 0), QStringLiteral("19.683"));
}

// Asks for a gap within the rows without triples (4 doubles) and for bases one double past the end
// of their block, such as 0 and 12 after 0 and 11.
void TestQuick::tablaSinFilaParaOtrasBases()
{
    QCOMPARE(TablaReducciones::FilaDe(0, 4), -1);
    QCOMPARE(TablaReducciones::FilaDe(0, 12), -1);
    QCOMPARE(TablaReducciones::FilaDe(1, 11), -1);
    QCOMPARE(TablaReducciones::FilaDe(10, 1), -1);
}

void TestQuick::cuotas_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("p");
    QTest::addColumn<QList<int>>("esperadas");
    QTest::newRow("50/30/20") << 10 << QList<int>{50, 30, 20} << QList<int>{5, 3, 2};
    QTest::newRow("33/33/34") << 10 << QList<int>{33, 33, 34} << QList<int>{3, 3, 4};
    // Eleven columns at 50 % are 5.5 for each sign; the quotas stay whole and still add up to 11,
    // as 5 and 6.
    QTest::newRow("1X 50/50") << 11 << QList<int>{50, 50, 0} << QList<int>{5, 6, 0};
    // Shares of 9.5 and 0.5 become 10 and 0, so a sign with a small percentage may get no column.
    QTest::newRow("95/5/0") << 10 << QList<int>{95, 5, 0} << QList<int>{10, 0, 0};
}

void TestQuick::cuotas()
{
    QFETCH(int, n);
    QFETCH(QList<int>, p);
    QFETCH(QList<int>, esperadas);
    const Cuotas q = CalcularCuotas(n, p[0], p[1], p[2]);
    QCOMPARE((QList<int>{q.N1, q.NX, q.N2}), esperadas);
}

void TestQuick::sumaCien_data()
{
    QTest::addColumn<QString>("signos");
    QTest::addColumn<QList<int>>("antes");
    QTest::addColumn<int>("columna");
    QTest::addColumn<QList<int>>("despues");
    // The sign just typed keeps its 70 and the excess of 30 is taken from the others in order, so
    // X falls to 0 before 2 is touched.
    QTest::newRow("exceso justo") << "T" << QList<int>{70, 30, 30} << 0 << QList<int>{70, 0, 30};
    // The excess is 50: X gives its 10 and 2 gives the other 40.
    QTest::newRow("exceso mayor") << "T" << QList<int>{90, 10, 50} << 0 << QList<int>{90, 0, 10};
    // Too little is made up as well: in the double 1X a typed 0 lifts X from 40 to 100.
    QTest::newRow("doble a cero") << "a" << QList<int>{0, 40, 0} << 0 << QList<int>{0, 100, 0};
    QTest::newRow("suma 100") << "T" << QList<int>{50, 30, 20} << 1 << QList<int>{50, 30, 20};
}

void TestQuick::sumaCien()
{
    QFETCH(QString, signos);
    QFETCH(QList<int>, antes);
    QFETCH(int, columna);
    QFETCH(QList<int>, despues);
    const QByteArray s = (signos + QString(13, '1')).toLatin1();
    const auto m = marcasDe(s.constData());
    PorcentajesQuiniela p{};
    p[0] = {antes[0], antes[1], antes[2]};
    SumaCien(p, m, 0, columna);
    QCOMPARE((QList<int>{p[0][0], p[0][1], p[0][2]}), despues);
}

void TestQuick::cuotasCumplidasEnUnPartido()
{
    const auto m = marcasDe("TTTT1111111111");
    PorcentajesQuiniela p = uniformes(m);
    // Uneven shares in one match, so that ten columns must split into 5, 3 and 2; the other
    // triples keep 33, 33, 34.
    p[0] = {50, 30, 20};
    const auto r = GenerarPorcentajes(m, p, 10, {'0', '0'}, SorteoConSemilla(7));
    QCOMPARE(int(r.columnas.size()), 10);
    int cuenta[3] = {};
    for (const RegColumna &c : r.columnas) {
        cuenta[c.Signos[0] == '1' ? 0 : c.Signos[0] == 'X' ? 1 : 2]++;
        QCOMPARE(c.Estado, '0');
        QCOMPARE(c.Signos[5], '1');
    }
    QCOMPARE(cuenta[0], 5);
    QCOMPARE(cuenta[1], 3);
    QCOMPARE(cuenta[2], 2);
}

// With 100 % on sign 1 in the four triples, just one distinct column can come out, though twelve
// are asked for. The run has to end by itself, after 15 rounds, with that column kept once.
void TestQuick::cuatroTriplesIgualesDan15RondasY1Columna()
{
    const auto m = marcasDe("TTTT1111111111");
    PorcentajesQuiniela p = uniformes(m);
    for (int i = 0; i < 4; ++i)
        p[i] = {100, 0, 0};
    const auto r = GenerarPorcentajes(m, p, 12, {'1', 'M'}, SorteoConSemilla(1));
    QCOMPARE(r.rondas, 15);
    QCOMPARE(int(r.columnas.size()), 1);
}

void TestQuick::enMemoriaIgualQueEnArchivo()
{
    QTemporaryDir dir;
    const QString cmb = dir.filePath("Cmb.tmp"), cmb2 = dir.filePath("Cmb2.tmp");
    // The fixed seed, together with the standard sequence of mt19937, makes the twelve cases the
    // same on each run; adding or moving a draw changes the cases after it.
    std::mt19937 azar(2026);
    for (int caso = 0; caso < 12; ++caso) {
        char signos[15] = {};
        for (int i = 0; i < 14; ++i)
            signos[i] = "1X2abcTTT"[azar() % 9];
        const auto m = marcasDe(signos);
        PorcentajesQuiniela p = uniformes(m);
        for (int i = 0; i < 14; ++i)
            if (int(m[i][0]) + int(m[i][1]) + int(m[i][2]) >= 2) {
                // A random split among the marked signs, then balanced as typing would.
                for (int s = 0; s < 3; ++s)
                    if (m[i][s]) {
                        // The first marked sign alone is drawn, from 0 to 100; SumaCien then
                        // adjusts the rest to reach 100.
                        p[i][s] = int(azar() % 101);
                        SumaCien(p, m, i, s);
                        break;
                    }
            }
        const int n = 1 + int(azar() % 150);
        const quint64 semilla = azar();
        // Both runs get a draw built anew from the same seed, so that they start from the same
        // numbers.
        const auto memoria = GenerarPorcentajes(m, p, n, {'2', '0'}, SorteoConSemilla(semilla));
        const int enArchivo =
            GenerarPorcentajesEnArchivo(cmb, cmb2, m, p, n, {'2', '0'}, SorteoConSemilla(semilla));
        QByteArray esperado;
        // The expected file is the plain chain of encoded records, with no header or separator.
        for (const RegColumna &c : memoria.columnas)
            esperado += c.encode();
        QFile f(cmb);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(enArchivo, int(memoria.columnas.size()));
        QCOMPARE(f.readAll(), esperado);
        // The second work file must not outlive the run, while cmb is reused by the next case,
        // whose columns have to replace the old content.
        QVERIFY(!QFile::exists(cmb2));
    }
}

CORVANTA_TEST_GUILESS_MAIN(TestQuick)
#include "tst_porcentajes.moc"
