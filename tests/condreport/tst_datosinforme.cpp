/*
 * Checks the figures and texts that go into the report of a combination. Small record files
 * written to a temporary folder are counted sign by sign, and counts are turned into whole
 * percentages. Other tests fill a DatosInforme by hand and compare the summary line, work file and
 * number of played columns that CalcularDatosPrevios works out from it and from the document on
 * disk. The remaining checks cover short texts for limits, comparisons and hit groups.
 */
#include "common/regcolumna.h"
#include "common/regcombinacion.h"
#include "condreport/datosinforme.h"
#include "platform/error.h"
#include "support/files.h"
#include "support/testregistry.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using Niveles = std::array<bool, 4>;

namespace {

// The text must hold at least 14 characters, as exactly 14 are copied without looking for its end.
// The default state '0' makes the column count as played.
RegColumna columna(const char *signos, char estado = '0')
{
    RegColumna r;
    std::copy_n(signos, 14, r.Signos.begin());
    r.Pleno = {'1', '1'};
    r.Estado = estado;
    return r;
}

void escribir(const QString &ruta, const QList<RegColumna> &columnas)
{
    QFile f(ruta);
    // A failed QVERIFY leaves only this helper. The calling test is marked as failed but carries
    // on with its next statement.
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (const RegColumna &c : columnas)
        f.write(c.encode());
}

void documento(const QString &ruta, const QString &juega)
{
    EscribirCombinacion(ruta, [&](RegCombinacion &r) { r.Juega = juega; });
}

} // namespace

class TestDatosInforme : public QObject
{
    Q_OBJECT
private slots:
    void porcentajes_data()
    {
        QTest::addColumn<qint64>("c1");
        QTest::addColumn<qint64>("cX");
        QTest::addColumn<qint64>("c2");
        QTest::addColumn<double>("jugadas");
        QTest::addColumn<QList<int>>("esperado");
        QTest::newRow("3/3/4 de 10") << 3LL << 3LL << 4LL << 10.0 << QList<int>{30, 30, 40};
        // Each share is 33.3 and rounds to 33, so the last sign takes what is left, 100 - 33 - 33
        // = 34, and the sum stays 100.
        QTest::newRow("3/3/3 de 9") << 3LL << 3LL << 3LL << 9.0 << QList<int>{33, 33, 34};
        QTest::newRow("1X 2/1") << 2LL << 1LL << 0LL << 3.0 << QList<int>{67, 33, 0};
        QTest::newRow("solo 1") << 5LL << 0LL << 0LL << 5.0 << QList<int>{100, 0, 0};
        QTest::newRow("solo X") << 0LL << 5LL << 0LL << 5.0 << QList<int>{0, 100, 0};
        QTest::newRow("solo 2") << 0LL << 0LL << 5LL << 5.0 << QList<int>{0, 0, 100};
        // 12.5 rounds up to 13. "X" would round to 88, but as the last sign with a count it takes
        // the remainder, 87.
        QTest::newRow("mitad hacia arriba") << 1LL << 7LL << 0LL << 8.0 << QList<int>{13, 87, 0};
        // With nothing counted and nothing played the result is three zeros, not an error, unlike
        // the case tested below.
        QTest::newRow("nada contado") << 0LL << 0LL << 0LL << 0.0 << QList<int>{0, 0, 0};
    }
    void porcentajes()
    {
        QFETCH(qint64, c1);
        QFETCH(qint64, cX);
        QFETCH(qint64, c2);
        QFETCH(double, jugadas);
        QFETCH(QList<int>, esperado);
        const auto p = Porcentajes(c1, cX, c2, jugadas);
        QCOMPARE((QList<int>{p[0], p[1], p[2]}), esperado);
    }

    // Counts above zero with no played columns contradict each other, and there is no total to
    // divide by, so an Error is expected.
    void contadasSinJugadasEsError() { QVERIFY_THROWS_EXCEPTION(Error, Porcentajes(3, 0, 1, 0)); }

    void cuentaSoloLasJugadas()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Cmb.tmp"));
        // The third column has state '1': it adds to the total of 3 but not to the counts by sign,
        // so "2" at the last match stays at 0.
        escribir(ruta, {columna("1X21X21X21X21X"), columna("11111111111111"),
                        columna("22222222222222", '1')});
        CuentaSignos c;
        ContarSignos(ruta, c);
        QCOMPARE(c.total, 3LL);
        QCOMPARE(c.cuenta[0][0], 2LL);
        QCOMPARE(c.cuenta[1][1], 1LL);
        QCOMPARE(c.cuenta[0][1], 1LL);
        QCOMPARE(c.cuenta[2][2], 1LL);
        QCOMPARE(c.cuenta[2][13], 0LL);
        QCOMPARE(c.cuenta[1][13], 1LL);
    }

    // Random records, excluded ones and stray bytes included, in more than one block.
    void cuentaComoUnRecuentoSencillo()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Cmb.tmp"));
        // The fixed seed gives the same records on every run, so a failure can be repeated.
        QRandomGenerator rnd(47);
        const char bytes[] = {'1', 'X', '2', '1', 'X', '2', ' ', 'x', '\0'};
        QByteArray datos;
        std::array<std::array<qint64, 14>, 3> esperado{};
        const int registros = 70000;
        for (int i = 0; i < registros; ++i) {
            char r[17];
            for (char &b : r)
                b = bytes[rnd.bounded(int(sizeof bytes))];
            // A record is 17 bytes, with 14 signs first and the state last. This overwrites the
            // random last byte so that about one record in five is excluded.
            r[16] = rnd.bounded(5) == 0 ? '1' : '0';
            datos.append(r, 17);
            if (r[16] != '0')
                continue;
            for (int m = 0; m < 14; ++m) {
                // Only the exact characters count. A blank, a lower case 'x' or a zero byte gives
                // -1 and adds to no sign, though its record still counts in the total.
                const int s = r[m] == '1' ? 0 : r[m] == 'X' ? 1 : r[m] == '2' ? 2 : -1;
                if (s >= 0)
                    ++esperado[s][m];
            }
        }
        datos.append("12X", 3); // a record cut short is not read
        writeFile(ruta, datos);
        CuentaSignos c;
        ContarSignos(ruta, c);
        QCOMPARE(c.total, qint64(registros));
        QVERIFY(c.cuenta == esperado);
    }

    void archivoQueFaltaCuentaVacioYNoSeCrea()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Red.tmp"));
        CuentaSignos c;
        // A missing file reads as an empty one. The check on the disk matters because opening it
        // for writing would leave a new file behind.
        ContarSignos(ruta, c);
        QCOMPARE(c.total, 0LL);
        QVERIFY(!QFile::exists(ruta));
    }

    void lineaSinReducir()
    {
        QTemporaryDir dir;
        DatosInforme d;
        d.archivoCombinacion = dir.filePath(QStringLiteral("a.tqr"));
        documento(d.archivoCombinacion, QStringLiteral("cnd"));
        d.carpetaTrabajo = dir.path();
        // The eliminated bets are records less columns, 2400 - 2384 = 16, and the amount is 2384 x
        // 0.75 = 1788.00, written with Spanish separators.
        d.NumRegCnd = 2400;
        d.NumColCnd = 2384;
        d.niveles = {true, false, false, false};
        d.precio = 0.75;
        const DatosPrevios p = CalcularDatosPrevios(d);
        QVERIFY(p.hayLinea);
        QCOMPARE(p.linea, QStringLiteral("Sin reducir   Apuestas eliminadas manual.: 16   "
                                         "Apuestas jugadas: 2.384 (1.788,00 \u20AC)"));
        QCOMPARE(p.archivoTrabajo, dir.filePath(QStringLiteral("Cmb.tmp")));
        QCOMPARE(p.columnasJugadas, 2384.0);
    }

    void lineaReducida_data()
    {
        QTest::addColumn<Niveles>("niveles");
        QTest::addColumn<bool>("hayLinea");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("al 12") << Niveles{false, true, true, false} << true
                               << "Reducida al 12   Apuestas eliminadas manual.: 2   Apuestas "
                                  "jugadas: 1.000 (750,00 \u20AC)";
        // Without a level there is no line, but the work file and the played columns are still
        // filled in, as the checks below require of both rows.
        QTest::newRow("sin niveles") << Niveles{} << false << "";
    }
    void lineaReducida()
    {
        // The alias is needed here: the comma in std::array<bool, 4> would split the macro's
        // arguments.
        QFETCH(Niveles, niveles);
        QFETCH(bool, hayLinea);
        QFETCH(QString, inicio);
        QTemporaryDir dir;
        DatosInforme d;
        d.archivoCombinacion = dir.filePath(QStringLiteral("a.tqr"));
        documento(d.archivoCombinacion, QStringLiteral("red"));
        d.carpetaTrabajo = dir.path();
        d.NumRegCnd = 5000;
        d.NumColCnd = 5000;
        // The two counts for "cnd" are equal and would give 0 eliminated, so the expected 2 shows
        // that a document with "red" uses this pair, 1002 - 1000.
        d.NumRegRed = 1002;
        d.NumColRed = 1000;
        d.niveles = niveles;
        d.precio = 0.75;
        const DatosPrevios p = CalcularDatosPrevios(d);
        QCOMPARE(p.hayLinea, hayLinea);
        QCOMPARE(p.linea, inicio);
        QCOMPARE(p.archivoTrabajo, dir.filePath(QStringLiteral("Red.tmp")));
        QCOMPARE(p.columnasJugadas, 1000.0);
    }

    void sinDocumentoSoloElNivel()
    {
        // With no document path the line stops after the level. The 10 columns set here are not
        // reported as played, since nothing says which work file applies.
        DatosInforme d;
        d.NumColCnd = 10;
        d.niveles = {false, false, true, true};
        const DatosPrevios p = CalcularDatosPrevios(d);
        QVERIFY(p.hayLinea);
        QCOMPARE(p.linea, QStringLiteral("Reducida al 11"));
        QVERIFY(p.archivoTrabajo.isEmpty());
        QCOMPARE(p.columnasJugadas, 0.0);
    }

    void documentoIlegibleEsError()
    {
        QTemporaryDir dir;
        DatosInforme d;
        d.archivoCombinacion = dir.filePath(QStringLiteral("corto.tqr"));
        // Three bytes are too few for a document, and this must surface as an Error and not as
        // empty results.
        writeFile(d.archivoCombinacion, "abc");
        QVERIFY_THROWS_EXCEPTION(Error, CalcularDatosPrevios(d));
    }

    void textos()
    {
        // A limit equal to the possible value gives no text, as with 8 of 8 below. The third
        // argument adds the trailing blank seen here.
        QCOMPARE(TextoLimite(5, 8, true), QStringLiteral("5 "));
        QCOMPARE(TextoLimite(4, 6), QStringLiteral("4"));
        QCOMPARE(TextoLimite(8, 8, true), QString());

        EstadoCondiciones e;
        // Codes count from 1: sign 2 is "X", sign 3 is "2", lists 1 and 3 are A and C, and
        // operator 2 is "<=". Index 2 is the comparison's place in the arrays.
        e.CompSigno1[2] = 2;
        e.CompCol1[2] = 1;
        e.CompOperador[2] = 2;
        e.CompSigno2[2] = 3;
        e.CompCol2[2] = 3;
        QCOMPARE(TextoComparacion(e, 2), QStringLiteral("  Nº de X de A   <=   Nº de 2 de C"));

        // Blanks mark signs that were not chosen and are dropped, so the remaining signs close up
        // and three blanks give an empty text.
        QCOMPARE(TextoAcierto({'1', ' ', '2'}), QStringLiteral("12"));
        QCOMPARE(TextoAcierto({'1', 'X', '2'}), QStringLiteral("1X2"));
        QCOMPARE(TextoAcierto({' ', ' ', ' '}), QString());
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestDatosInforme)
#include "tst_datosinforme.moc"
