/*
 * Checks how Importacion reads text files of columns, each 14 signs and a two-character pleno,
 * into a work file of RegColumna records, and how it rewrites older, narrower files as 18-byte
 * lines. The tests write literal bytes into a fresh temporary folder, run the import or the
 * conversion, and compare both source and result byte by byte, because either operation may also
 * complete its own source file. Files are read back with "<missing>" as the second argument, so an
 * absent file is not mistaken for an empty one.
 */
#include "betfiles/archivotxt.h"
#include "betfiles/importacion.h"
#include "support/files.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds n lines of 16 characters plus fin. The fifteenth character cycles through 0, 1 and 2, so
// neighbouring lines differ and a column read from the wrong offset is noticed: lineas(3, "\r\n")
// gives 54 bytes with the plenos 01, 11 and 21.
QByteArray lineas(int n, const QByteArray &fin, char pleno = '1')
{
    QByteArray out;
    for (int i = 0; i < n; ++i) {
        QByteArray l = QByteArray("1X21X21X21X21X") + char('0' + i % 3) + pleno;
        out += l + fin;
    }
    return out;
}

} // namespace

class TestImportacion : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs a slot with the one named after it plus _data and runs it once per row, so each
    // row starts with its own temporary folder.
    void importsText_data();
    void importsText();
    void completesTo200WithTheLastPleno();
    void convertsOldFiles_data();
    void convertsOldFiles();
    void conversionRefusesAnInexactFile();
    void goals_data();
    void goals();
    void samePath();
};

void TestImportacion::importsText_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<int>("longLinea");
    QTest::addColumn<qint64>("columnas");
    QTest::addColumn<QByteArray>("origenDespues");

    const QByteArray crlf = lineas(3, "\r\n");
    // longLinea includes the terminator: 16 characters, plus 1 for a lone CR or LF, plus 2 for CR
    // LF. A columnas of -1 marks a file that must be refused.
    QTest::newRow("18n") << crlf << 18 << qint64(3) << crlf;
    QTest::newRow("17n") << lineas(3, "\r") << 17 << qint64(3) << lineas(3, "\r");
    QTest::newRow("16n") << lineas(3, "") << 16 << qint64(3) << lineas(3, "");
    // A last line that lacks its whole terminator is completed, 52 bytes becoming 54; with 53
    // bytes the file is refused and its source stays as it was.
    QTest::newRow("18n-2 gains CR LF") << crlf.left(crlf.size() - 2) << 18 << qint64(3) << crlf;
    QTest::newRow("18n-1 refused")
        << crlf.left(crlf.size() - 1) << 18 << qint64(-1) << crlf.left(crlf.size() - 1);
    const QByteArray lf = lineas(3, "\n");
    // These 50 bytes are 17-byte lines short of one final byte. The byte added is a CR, although
    // the other lines end in LF.
    QTest::newRow("LF only, last line gets CR")
        << lf.left(lf.size() - 1) << 17 << qint64(3) << lf.left(lf.size() - 1) + "\r";
    QTest::newRow("16n+5 refused")
        << lineas(2, "") + "12345" << 16 << qint64(-1) << lineas(2, "") + "12345";
    // No bytes at all is an exact import of zero columns, not a refusal.
    QTest::newRow("empty") << QByteArray() << 16 << qint64(0) << QByteArray();
    QTest::newRow("unchecked signs") << QByteArray("1x2 1X21X21X21 M\r\n") << 18 << qint64(1)
                                     << QByteArray("1x2 1X21X21X21 M\r\n");
}

void TestImportacion::importsText()
{
    QFETCH(QByteArray, contenido);
    QFETCH(int, longLinea);
    QFETCH(qint64, columnas);
    QFETCH(QByteArray, origenDespues);
    QTemporaryDir dir;
    const QString origen = dir.filePath("c.txt"), arimp = dir.filePath("Arimp.tmp");
    writeFile(origen, contenido);
    writeFile(arimp, QByteArray(34, 'z')); // an earlier import

    const Importacion::Resultado r = Importacion::ImportarTexto(origen, arimp);
    QCOMPARE(r.longLinea, longLinea);
    QCOMPARE(readFile(origen, "<missing>"), origenDespues);
    // The conversion of bytes in memory makes the same work file.
    QCOMPARE(Importacion::RegistrosArimp(origenDespues, longLinea), readFile(arimp, "<missing>"));
    // The work file must exist but be empty after a refusal, so the bytes of the earlier import
    // cannot pass for the result of this one.
    if (columnas < 0) {
        QVERIFY(!r.exacto);
        QCOMPARE(readFile(arimp, "<missing>"), QByteArray());
        return;
    }
    QVERIFY(r.exacto);
    QCOMPARE(r.columnas, columnas);
    QCOMPARE(Importacion::ColumnasArimp(arimp), columnas);
    // Columns are numbered from 1 and bytes from 0: with 18-byte lines, column 2 starts at byte
    // 18. The 16 characters compared leave out the terminator, which is not in the record.
    for (qint64 i = 1; i <= columnas; ++i) {
        const RegColumna c = Importacion::LeerColumna(arimp, i);
        QCOMPARE(QByteArray(c.Signos.data(), 14) + QByteArray(c.Pleno.data(), 2),
                 origenDespues.mid((i - 1) * longLinea, 16));
        QCOMPARE(c.Estado, '0');
    }
}

void TestImportacion::completesTo200WithTheLastPleno()
{
    QTemporaryDir dir;
    const QString origen = dir.filePath("c.txt"), arimp = dir.filePath("Arimp.tmp");
    writeFile(origen, lineas(9, "\r\n", 'M'));
    auto r = Importacion::ImportarTexto(origen, arimp);
    QCOMPARE(r.columnas, 9);
    RegColumna relleno;
    relleno.Signos.fill('1');
    relleno.Pleno = {'2', 'M'};
    relleno.Estado = '0';
    Importacion::AnadirColumnas(arimp, {relleno}); // the single-column question answered Yes

    // Two generators with the same seed yield the same sequence, so g2 can replay below, in the
    // same order, the columns that g1 draws inside CompletarHasta.
    QRandomGenerator g1(7), g2(7);
    // The work file holds 10 columns, 9 imported and 1 added by hand, so 190 are needed to reach
    // 200. The source never received the added one and ends with 9 + 190 = 199 lines.
    QCOMPARE(Importacion::CompletarHasta(arimp, 10, origen, r.longLinea, g1), 190);
    QCOMPARE(Importacion::ColumnasArimp(arimp), 200);
    const QByteArray fuente = readFile(origen, "<missing>");
    QCOMPARE(fuente.size(), 199 * 18);
    // Work column i is source line i - 1 because of the column added by hand: column 11 is at byte
    // (11 - 2) * 18 = 162, just after the 9 original lines. The pleno repeated is that of the last
    // column, 2M.
    for (int i = 11; i <= 200; ++i) {
        const RegColumna c = Importacion::LeerColumna(arimp, i);
        QCOMPARE(c, ArchivoTxt::ColumnaAleatoria(g2, relleno.Pleno));
        QCOMPARE(fuente.mid((i - 2) * 18, 18), QByteArray(c.Signos.data(), 14) + "2M\r\n");
    }

    r = Importacion::ImportarTexto(origen, arimp);
    QCOMPARE(r.columnas, 199);
}

void TestImportacion::convertsOldFiles_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<bool>("anadir");
    QTest::addColumn<QByteArray>("origenDespues");
    QTest::addColumn<QByteArray>("salida");

    // Fifteen signs and CR LF make 17 bytes a line. The conversion keeps the first 14 signs and
    // puts the chosen pleno in place of the fifteenth.
    const QByteArray quince = QByteArray("1X21X21X21X21X1\r\n").repeated(10);
    const QByteArray convertida = QByteArray("1X21X21X21X21X2M\r\n").repeated(10);
    QTest::newRow("170 bytes") << quince << 15 << false << quince << convertida;
    QTest::newRow("168 completed") << quince.left(168) << 15 << false << quince << convertida;
    QTest::newRow("14 no terminator") << QByteArray("1X21X21X21X21X").repeated(3) << 14 << false
                                      << QByteArray("1X21X21X21X21X").repeated(3)
                                      << QByteArray("1X21X21X21X21X2M\r\n").repeated(3);
    // A 15-byte line could be 15 signs or 14 signs and a CR; the width passed in settles it. With
    // anadir set, a tenth column of 1s follows the nine converted ones.
    QTest::newRow("9 plus one") << QByteArray("1X21X21X21X21X\r").repeated(9) << 14 << true
                                << QByteArray("1X21X21X21X21X\r").repeated(9)
                                << QByteArray("1X21X21X21X21X2M\r\n").repeated(9) +
                                       "111111111111112M\r\n";
}

void TestImportacion::convertsOldFiles()
{
    QFETCH(QByteArray, contenido);
    QFETCH(int, ancho);
    QFETCH(bool, anadir);
    QFETCH(QByteArray, origenDespues);
    QFETCH(QByteArray, salida);
    QTemporaryDir dir;
    const QString origen = dir.filePath("viejo.txt"), destino = dir.filePath("nuevo.txt");
    writeFile(origen, contenido);
    const Importacion::Conversion c = Importacion::PrepararConversion(origen, ancho);
    QVERIFY(c.lineas >= 0);
    QCOMPARE(readFile(origen, "<missing>"), origenDespues);
    QCOMPARE(Importacion::EscribirConversion(origen, c, {'2', 'M'}, anadir, destino),
             c.lineas + (anadir ? 1 : 0));
    QCOMPARE(readFile(destino, "<missing>"), salida);
}

// 141 bytes are ten lines of 14 and one byte over, so the line count is -1 while longLinea is
// still reported, and the source keeps its size.
void TestImportacion::conversionRefusesAnInexactFile()
{
    QTemporaryDir dir;
    const QString origen = dir.filePath("viejo.txt");
    writeFile(origen, QByteArray(141, '1'));
    const Importacion::Conversion c = Importacion::PrepararConversion(origen, 14);
    QCOMPARE(c.longLinea, 14);
    QCOMPARE(c.lineas, -1);
    QCOMPARE(readFile(origen, "<missing>").size(), 141);
}

void TestImportacion::goals_data()
{
    QTest::addColumn<QString>("respuesta");
    QTest::addColumn<char>("gol");
    QTest::newRow("0") << "0" << '0';
    QTest::newRow("2") << "2" << '2';
    QTest::newRow("m") << "m" << 'M';
    QTest::newRow("M") << "M" << 'M';
    // A zero char means the answer is not accepted. Blanks are not trimmed, so " 1" is refused
    // though "1" alone would be a digit.
    QTest::newRow("3") << "3" << char(0);
    QTest::newRow("MM") << "MM" << char(0);
    QTest::newRow("x") << "x" << char(0);
    QTest::newRow("blank 1") << " 1" << char(0);
    QTest::newRow("empty") << "" << char(0);
}

void TestImportacion::goals()
{
    QFETCH(QString, respuesta);
    QFETCH(char, gol);
    QCOMPARE(Importacion::Gol(respuesta), gol);
}

void TestImportacion::samePath()
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.txt");
    writeFile(a, "x");
    // The two spellings differ as strings, so the comparison has to resolve the "." step of the
    // path.
    QVERIFY(Importacion::MismoArchivo(a, dir.path() + "/./a.txt"));
    QVERIFY(!Importacion::MismoArchivo(a, dir.filePath("b.txt")));
}

CORVANTA_TEST_GUILESS_MAIN(TestImportacion)
#include "tst_importacion.moc"
