/*
 * Checks how played columns are spread over betting slips of eight and how the pieces printed on a
 * slip are made. Column files with known exclusions are read back through the slip walk, the
 * single-slip lookup and the block reader. Excluded records take no place on a slip, so slips
 * follow the count of played columns, not of records. Other checks cover mark offsets, header
 * texts and the choice of cnd or red file.
 */
#include "columns/boletos.h"
#include "common/combinacion.h"
#include "common/lectorcolumnas.h"
#include "platform/error.h"
#include "support/columnas.h"
#include "support/recordingsurface.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Takes exactly 14 characters, leaving Pleno and state out of the comparison.
QString signos(const RegColumna &c)
{
    return QString::fromLatin1(c.Signos.data(), 14);
}

} // namespace

class TestBoletos : public QObject
{
    Q_OBJECT
private slots:
    void slipCount_data()
    {
        QTest::addColumn<qint64>("jugadas");
        QTest::addColumn<qint64>("boletos");
        // Slips round up: 8 columns fit on one, 9 need a second.
        for (const auto &[p, b] : {std::pair{0, 0}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}})
            QTest::addRow("P=%d", p) << qint64(p) << qint64(b);
    }

    void slipCount()
    {
        QFETCH(qint64, jugadas);
        QFETCH(qint64, boletos);
        QCOMPARE(NumBoletos(jugadas), boletos);
        // The last played column lies on the last slip. Columns count from 1, so P=0 has none to
        // ask for.
        if (jugadas > 0)
            QCOMPARE(BoletoDeColumna(jugadas), boletos);
    }

    void range_data()
    {
        QTest::addColumn<int>("lim1");
        QTest::addColumn<int>("lim2");
        QTest::addColumn<int>("primera");
        QTest::addColumn<int>("ultima");
        // 5 slips of played columns; first and last played column printed (0: none).
        QTest::newRow("0 to 0") << 0 << 0 << 0 << 0;
        QTest::newRow("0 to 1") << 0 << 1 << 1 << 8;
        QTest::newRow("1 to 1") << 1 << 1 << 1 << 8;
        // Slip 3 begins at column 2 * 8 + 1 = 17, and the upper limit is cut to the 5 slips
        // present.
        QTest::newRow("3 to 9 of 5") << 3 << 9 << 17 << 37;
        QTest::newRow("4 to 2") << 4 << 2 << 0 << 0;
        QTest::newRow("above the last") << 6 << 7 << 0 << 0;
        QTest::newRow("all") << 1 << 5 << 1 << 37;
    }

    void range()
    {
        QFETCH(int, lim1);
        QFETCH(int, lim2);
        QFETCH(int, primera);
        QFETCH(int, ultima);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("j.cnd");
        // 40 records, 3 excluded: 37 played columns on 5 slips, the last with 5.
        const QList<int> excluidas{2, 20, 33};
        const QList<RegColumna> todas = escribirColumnas(ruta, 40, excluidas);
        QList<RegColumna> jugadas;
        for (const RegColumna &c : todas) {
            if (c.jugada())
                jugadas.append(c);
        }
        QList<int> vistas;
        RecorrerBoletos(ruta, todas.size(), lim1, lim2, [&](const ColumnaImpresa &c) {
            // Place among the played columns, from 1. An excluded record would give -1 + 1 = 0,
            // which is in no expected list.
            const int n = int(jugadas.indexOf(c.registro)) + 1;
            QCOMPARE(c.boleto, BoletoDeColumna(n));
            QCOMPARE(c.posicion, (n - 1) % 8 + 1);
            vistas.append(n);
        });
        QList<int> esperadas;
        // A primera of 0 means nothing printed, so the guard leaves the list empty.
        for (int n = primera; primera > 0 && n <= ultima; ++n)
            esperadas.append(n);
        QCOMPARE(vistas, esperadas);
    }

    void slipSkipsExcludedColumns()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("j.red");
        escribirColumnas(ruta, 30, {4, 9});
        // Played columns 9 to 16 are records 11 to 18.
        const QList<RegColumna> boleto = ColumnasBoleto(ruta, 30, 2);
        QCOMPARE(boleto.size(), 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(signos(boleto[i]), signos(columnaNumerada(11 + i)));
        // The last slip: played 25 to 28, records 27 to 30.
        QCOMPARE(ColumnasBoleto(ruta, 30, 4).size(), 4);
        QCOMPARE(ColumnasBoleto(ruta, 30, 5).size(), 0);
        // Only the records the count names are read.
        QCOMPARE(ColumnasBoleto(ruta, 12, 2).size(), 2);
    }

    void readerBlocksAndBadFiles()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("j.cnd");
        const QList<RegColumna> todas = escribirColumnas(ruta, 10);
        // The block size mustn't change the result: 3 leaves a last block of one record, 4096
        // exceeds the file.
        for (int bloque : {1, 3, 10, 4096}) {
            LectorColumnas lector(ruta, 10, bloque);
            QList<RegColumna> leidas;
            RegColumna r;
            while (lector.siguiente(r))
                leidas.append(r);
            QCOMPARE(leidas, todas);
            QCOMPARE(lector.numero(), 10);
        }
        // A file shorter than its count, and a missing file, are refused in Spanish.
        {
            QFile f(ruta);
            // At 17 bytes a record, nine whole ones and 5 bytes of the tenth remain.
            QVERIFY(f.resize(9 * 17 + 5));
        }
        LectorColumnas corto(ruta, 10, 4);
        RegColumna r;
        // Record 9 shares its block of 4 with the broken tenth and must still be delivered before
        // the error.
        for (int i = 0; i < 9; ++i)
            QVERIFY(corto.siguiente(r));
        QVERIFY_THROWS_EXCEPTION(Error, corto.siguiente(r));
        QVERIFY_THROWS_EXCEPTION(Error, LectorColumnas(dir.filePath("no.cnd"), 1));
        // A count of 0 makes the missing file no error; reading ends at once.
        LectorColumnas vacio(dir.filePath("no.cnd"), 0);
        QVERIFY(!vacio.siguiente(r));
    }

    void offsets()
    {
        QCOMPARE(DesplazamientoSigno('1'), 0);
        QCOMPARE(DesplazamientoSigno('X'), 1);
        QCOMPARE(DesplazamientoSigno('2'), 2);
        // A blank falls back to 0, the same offset as '1'.
        QCOMPARE(DesplazamientoSigno(' '), 0);
        QCOMPARE(DesplazamientoGoles('0'), 0);
        QCOMPARE(DesplazamientoGoles('1'), 1);
        QCOMPARE(DesplazamientoGoles('2'), 2);
        QCOMPARE(DesplazamientoGoles('M'), 3);
        QCOMPARE(DesplazamientoGoles('x'), 0);
    }

    void texts()
    {
        // The title is cut to 12 characters and the number gets a thousands point.
        QCOMPARE(CabeceraBoleto("Jornada 12 de Liga", 1000), QString("Jornada 12 d Nº 1.000"));
        QCOMPARE(CabeceraBoleto("Corta", 7), QString("Corta Nº 7"));
        QVERIFY(LineaProducto().startsWith("Corvanta (http"));
        QVERIFY(LineaProducto().endsWith(")"));
    }

    void slipMarkPrintsDegreeSign()
    {
        RecordingSurface s;
        s.setFont({"Arial", 14, true});
        // The mark uses the font set beforehand and doesn't choose its own.
        s.print(MarcaBoleto());
        s.endDoc();
        const PrintOp mark = RecordingSurface::texts(s.sent.first()).first();
        QCOMPARE(mark.text, QString(QChar(0x00B0)));
        QCOMPARE(mark.font, (PrintFont{"Arial", 14, true}));
    }

    void playedSet()
    {
        EstadoCombinacion e;
        e.ArchivoCombinacion = "/datos/j12.tqr";
        e.NumRegCnd = 20;
        e.NumColCnd = 18;
        e.NumRegRed = 9;
        e.NumColRed = 8;
        // True picks the cnd file and counts, false the red ones.
        const ConjuntoJugado cnd = conjuntoJugado(e, true);
        QCOMPARE(cnd.ruta, QString("/datos/j12.cnd"));
        QCOMPARE(cnd.registros, 20);
        QCOMPARE(cnd.jugadas, 18);
        const ConjuntoJugado red = conjuntoJugado(e, false);
        QCOMPARE(red.ruta, QString("/datos/j12.red"));
        QCOMPARE(red.jugadas, 8);
        e.ArchivoCombinacion.clear();
        QVERIFY_THROWS_EXCEPTION(Error, conjuntoJugado(e, true));
    }
};

CORVANTA_TEST_MAIN(TestBoletos)
#include "tst_boletos.moc"
