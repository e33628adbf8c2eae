/*
 * Checks the text files that hold one bet per line: 14 signs and 2 pleno characters, followed by
 * nothing, one terminator byte or two, which makes lines of 16, 17 or 18 bytes. The writing tests
 * pull columns from a source through Escribir() and compare the file byte for byte, also after an
 * exception or a stop. The reading tests follow the order an import needs: detect the line length,
 * work out the terminator missing at the end, count the lines, then split the bytes into columns.
 * The rest cover older 14 and 15 character lines, the filler column and random columns.
 */
#include "betfiles/archivotxt.h"
#include "betfiles/fuentecolumnas.h"
#include "support/errorde.h"
#include "support/files.h"
#include "support/fuentelista.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace AT = ArchivoTxt;

namespace {

// Builds a record from 16 characters, the first 14 as signs and the last 2 as pleno. The copies
// take a fixed number of bytes, so a shorter literal would be read past its end.
RegColumna columna(const char *texto16, char estado = '0')
{
    RegColumna c;
    std::memcpy(c.Signos.data(), texto16, 14);
    std::memcpy(c.Pleno.data(), texto16 + 14, 2);
    c.Estado = estado;
    return c;
}

} // namespace

class TestArchivoTxt : public QObject
{
    Q_OBJECT

private slots:
    void writesTheThreeLayouts_data();
    void writesTheThreeLayouts();
    void writingKeepsThePreviousFileOnFailure();
    void exportsAColumnFile();
    void layoutAndLines_data();
    void layoutAndLines();
    void shortFilesNeverReadOutOfBounds();
    void completesTheLastLineInPlace();
    void oldForms_data();
    void oldForms();
    void remainderOfOne();
    void randomColumn();
};

void TestArchivoTxt::writesTheThreeLayouts_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QByteArray>("fin");
    QTest::newRow("con separadores") << 1 << QByteArray("\r");
    QTest::newRow("en columna") << 2 << QByteArray("\r\n");
    QTest::newRow("continuo") << 3 << QByteArray();
}

void TestArchivoTxt::writesTheThreeLayouts()
{
    QFETCH(int, tipo);
    QFETCH(QByteArray, fin);
    // The row's number is cast straight to the enum, so 1, 2 and 3 must remain the values of the
    // three formats.
    const auto formato = AT::Formato(tipo);
    QTemporaryDir dir;
    const QString ruta = dir.filePath("columnas.txt");
    QList<RegColumna> cols;
    for (int i = 0; i < 9; ++i)
        cols.append(columna("1X21X21X21X21X2M"));
    // This tenth column has Estado '1' and sits in the middle of the list. With the last argument
    // true Escribir() leaves it out, so the count is 9 and its signs appear nowhere in the file.
    cols.insert(3, columna("22222222222222MM", '1'));
    QCOMPARE(AT::Escribir(ruta, desde(cols), formato, true), qint64(9));
    const QByteArray bytes = readFile(ruta, "<missing>");
    QCOMPARE(bytes, QByteArray("1X21X21X21X21X2M" + fin).repeated(9));
    // With separators, for example, this is 9 lines of 17 bytes, 153 in total. The two lines after
    // it check that reading recovers the same length and number of columns.
    QCOMPARE(bytes.size(), 9 * AT::LongitudLinea(formato));
    QCOMPARE(AT::DetectarLongitud(bytes), AT::LongitudLinea(formato));
    QCOMPARE(AT::Columnas(bytes, AT::LongitudLinea(formato)).size(), 9);

    // An empty source still replaces the file: the nine lines written above are gone and an empty
    // file remains.
    QCOMPARE(AT::Escribir(ruta, desde({}), formato, true), qint64(0));
    QCOMPARE(readFile(ruta, "<missing>"), QByteArray());
}

void TestArchivoTxt::writingKeepsThePreviousFileOnFailure()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("columnas.txt");
    AT::Escribir(ruta, desde({columna("1111111111111100")}), AT::Formato::EnColumna, true);
    // This source throws when its first column is requested. The error must reach the caller
    // unchanged, with the earlier file intact.
    FuenteColumnas falla = [](RegColumna &) -> bool { throw Error("fallo"); };
    QCOMPARE(errorDe([&] { AT::Escribir(ruta, falla, AT::Formato::EnColumna, true); }),
             QStringLiteral("fallo"));
    QCOMPARE(readFile(ruta, "<missing>"), QByteArray("1111111111111100\r\n"));

    // A stop asked in the middle of a long file leaves the previous one too, and nothing beside.
    QList<RegColumna> muchas(20000, columna("1X21X21X21X21X01"));
    // The callback receives the progress and returns true to ask for a stop, which Escribir()
    // reports as -1 instead of a count. A value strictly between 0 and 20000 proves that it was
    // called before the source ran out.
    qint64 leidas = 0;
    QCOMPARE(AT::Escribir(ruta, desde(muchas), AT::Formato::EnColumna, true,
                          [&](qint64 n) {
                              leidas = n;
                              return true;
                          }),
             qint64(-1));
    QVERIFY(leidas > 0 && leidas < 20000);
    QCOMPARE(readFile(ruta, "<missing>"), QByteArray("1111111111111100\r\n"));
    // Hidden files are listed as well, so a temporary file left behind under a dotted name would
    // make this fail.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"columnas.txt"});
}

void TestArchivoTxt::exportsAColumnFile()
{
    QTemporaryDir dir;
    const QString cnd = dir.filePath("quiniela.cnd");
    QFile f(cnd);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 5000 columns (more than one block), every third excluded by hand, and a partial record.
    QByteArray esperado;
    for (int i = 0; i < 5000; ++i) {
        // The number has 14 digits and fills the place of the signs, so left(16) keeps the digits
        // plus "M0" and drops the last M. Having the counter in the record makes a lost, repeated
        // or misplaced block visible. It also shows that the export copies signs without checking
        // that they are 1, X or 2.
        const QByteArray linea = QByteArray::number(10000000000000LL + i) + "M" + "0" + "M";
        const char estado = i % 3 == 0 ? '1' : '0';
        // A record in the column file takes 17 bytes: the 16 characters of the bet and its Estado.
        f.write(linea.left(16) + estado);
        if (estado == '0')
            esperado += linea.left(16) + "\r";
    }
    // Three bytes are too few for a record, so the source must end here without giving a column.
    f.write("1X2");
    f.close();
    const QString txt = dir.filePath("columnas.txt");
    // Multiples of 3 from 0 to 4998 are excluded, 1667 in all, which leaves 3333 of the 5000
    // columns.
    QCOMPARE(AT::Escribir(txt, FuenteArchivoColumnas(cnd), AT::Formato::ConSeparadores, true),
             qint64(3333));
    QCOMPARE(readFile(txt, "<missing>"), esperado);

    // A missing column file has no columns.
    QCOMPARE(AT::Escribir(txt, FuenteArchivoColumnas(dir.filePath("no.red")), AT::Formato::Continuo,
                          true),
             qint64(0));
}

void TestArchivoTxt::layoutAndLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("longitud");
    // falta is the terminator that would complete the last line, empty if nothing can or need be
    // added. In lineas, -1 marks a size that does not divide into whole lines.
    QTest::addColumn<QByteArray>("falta");
    QTest::addColumn<int>("lineas");
    const QByteArray l = "1X21X21X21X21X2M";
    QTest::newRow("16n") << l.repeated(3) << 16 << QByteArray() << 3;
    QTest::newRow("17n") << QByteArray(l + "\r").repeated(3) << 17 << QByteArray() << 3;
    // A lone LF counts as a one byte terminator just like CR, and the next rows show that LF LF is
    // taken as a two byte one.
    QTest::newRow("17n LF only") << QByteArray(l + "\n").repeated(3) << 17 << QByteArray() << 3;
    QTest::newRow("18n") << QByteArray(l + "\r\n").repeated(3) << 18 << QByteArray() << 3;
    QTest::newRow("18n LF LF") << QByteArray(l + "\n\n").repeated(2) << 18 << QByteArray() << 2;
    // 52 bytes leave 16 over when divided by 18, a whole bet without its ending, so CR LF is the
    // missing part.
    QTest::newRow("18n-2") << QByteArray(l + "\r\n").repeated(3).chopped(2) << 18
                           << QByteArray("\r\n") << 3;
    // 53 bytes leave 17 over. The last line has half of its terminator, which is not completed,
    // and the file is rejected.
    QTest::newRow("18n-1") << QByteArray(l + "\r\n").repeated(3).chopped(1) << 18 << QByteArray()
                           << -1;
    // 50 bytes leave 16 over when divided by 17, so one CR completes the third line.
    QTest::newRow("17n-1") << QByteArray(l + "\r").repeated(3).chopped(1) << 17 << QByteArray("\r")
                           << 3;
    QTest::newRow("16n+1") << QByteArray(l.repeated(2) + "1") << 16 << QByteArray() << -1;
}

void TestArchivoTxt::layoutAndLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, longitud);
    QFETCH(QByteArray, falta);
    QFETCH(int, lineas);
    QCOMPARE(AT::DetectarLongitud(bytes), longitud);
    QCOMPARE(AT::TerminadorQueFalta(bytes.size(), longitud), falta);
    // The lines are counted on the size the file would have once completed, not on its present
    // size.
    QCOMPARE(AT::NumeroLineas(bytes.size() + falta.size(), longitud), qint64(lineas));
    if (lineas < 0) {
        // Columnas() makes the same check itself and throws, so a caller that skips NumeroLineas()
        // still gets no partial list.
        QCOMPARE(errorDe([&] { AT::Columnas(bytes, longitud); }), AT::MensajeNoExacto());
        return;
    }
    const QList<RegColumna> cols = AT::Columnas(bytes + falta, longitud);
    QCOMPARE(cols.size(), lineas);
    QCOMPARE(cols.last(), columna("1X21X21X21X21X2M"));
}

void TestArchivoTxt::shortFilesNeverReadOutOfBounds()
{
    const QByteArray linea = "1X21X21X21X21X2M\r\n";
    // Cuts one 18 byte line at lengths 0 to 17. With 17 bytes the text ends in CR and is seen as a
    // 17 byte line; below that the length falls back to 16. No bytes means zero lines, 1 to 15
    // bytes are an error, and 16 or 17 make one line.
    for (int n = 0; n <= 17; ++n) {
        const QByteArray bytes = linea.left(n);
        const int longitud = AT::DetectarLongitud(bytes);
        QCOMPARE(longitud, n == 17 ? 17 : 16);
        const QByteArray falta = AT::TerminadorQueFalta(bytes.size(), longitud);
        const qint64 lineas = AT::NumeroLineas(bytes.size() + falta.size(), longitud);
        QCOMPARE(lineas, qint64(n == 0 ? 0 : (n == 16 || n == 17) ? 1 : -1));
        if (lineas >= 0)
            QCOMPARE(AT::Columnas(bytes + falta, longitud).size(), lineas);
    }
}

void TestArchivoTxt::completesTheLastLineInPlace()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("importar.txt");
    writeFile(ruta, "1111111111111100\r\n2222222222222212");
    // The line length is judged from the start of the file, while the missing terminator needs its
    // full size: 34 bytes leave 16 over when divided by 18, so CR LF is appended.
    const QByteArray inicio = AT::LeerInicio(ruta, 18);
    const int longitud = AT::DetectarLongitud(inicio);
    AT::Completar(ruta, AT::TerminadorQueFalta(QFileInfo(ruta).size(), longitud));
    QCOMPARE(readFile(ruta, "<missing>"), QByteArray("1111111111111100\r\n2222222222222212\r\n"));
}

void TestArchivoTxt::oldForms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // ancho is the number of characters in a line before its terminator, 15 or 14. longitud is the
    // whole line with the terminator.
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("longitud");
    QTest::addColumn<int>("lineas");
    const QByteArray quince = "1X21X21X21X21X1";
    QTest::newRow("15 + CR LF, 170 bytes")
        << QByteArray(quince + "\r\n").repeated(10) << 15 << 17 << 10;
    // 168 bytes leave 15 over when divided by 17, so the last CR LF is added before converting. As
    // 168 is also 12 times 14, the size alone would not tell the two widths apart.
    QTest::newRow("15 + CR LF, 168 bytes")
        << QByteArray(quince + "\r\n").repeated(10).chopped(2) << 15 << 17 << 10;
    QTest::newRow("15 + LF") << QByteArray(quince + "\n").repeated(3) << 15 << 16 << 3;
    QTest::newRow("15 bare") << quince.repeated(3) << 15 << 15 << 3;
    QTest::newRow("14 + CR LF") << QByteArray(quince.left(14) + "\r\n").repeated(2) << 14 << 16
                                << 2;
    QTest::newRow("14 bare, 140 bytes") << quince.left(14).repeated(10) << 14 << 14 << 10;
    // One byte more than ten lines of 14: it is no whole line, so nothing is completed and the
    // conversion must refuse it.
    QTest::newRow("14 bare, 141 bytes")
        << QByteArray(quince.left(14).repeated(10) + "1") << 14 << 14 << -1;
}

void TestArchivoTxt::oldForms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, ancho);
    QFETCH(int, longitud);
    QFETCH(int, lineas);
    QCOMPARE(AT::DetectarLongitud(bytes, ancho), longitud);
    const QByteArray completo = bytes + AT::TerminadorQueFalta(bytes.size(), longitud, ancho);
    if (lineas < 0) {
        QCOMPARE(errorDe([&] {
                     AT::ConvertirAntiguo(completo, longitud, {'2', 'M'});
                 }),
                 AT::MensajeNoExacto());
        return;
    }
    // The pair given here becomes the pleno of each converted line. In the 15 character forms the
    // fifteenth character is dropped for it, and whatever ending the input had, the output uses CR
    // LF.
    const QByteArray salida = AT::ConvertirAntiguo(completo, longitud, {'2', 'M'});
    QCOMPARE(salida, QByteArray("1X21X21X21X21X2M\r\n").repeated(lineas));
}

void TestArchivoTxt::remainderOfOne()
{
    // True when dividing the number of columns by 8 leaves one over: 9 is a group of 8 and a
    // single column, while 10 leaves two and 8 leaves none.
    QVERIFY(AT::UltimoBoletoDeUnaColumna(1));
    QVERIFY(AT::UltimoBoletoDeUnaColumna(9));
    QVERIFY(!AT::UltimoBoletoDeUnaColumna(8));
    QVERIFY(!AT::UltimoBoletoDeUnaColumna(10));
    QVERIFY(!AT::UltimoBoletoDeUnaColumna(0));
    QCOMPARE(AT::ColumnaDeRelleno({'1', 'M'}), columna("111111111111111M"));
}

void TestArchivoTxt::randomColumn()
{
    // The fixed seed makes the sequence the same on each run, so the limits checked at the end
    // can't fail by chance from one run to another.
    QRandomGenerator rng(7);
    int cuenta[3] = {};
    for (int i = 0; i < 3000; ++i) {
        const RegColumna c = AT::ColumnaAleatoria(rng, {'0', 'M'});
        QCOMPARE(c.Pleno, (std::array<char, 2>{'0', 'M'}));
        QCOMPARE(c.Estado, '0');
        for (char s : c.Signos) {
            // A character other than the three signs gives -1, which the next line rejects before
            // it could be used as an index.
            const int k = s == '1' ? 0 : s == 'X' ? 1 : s == '2' ? 2 : -1;
            QVERIFY(k >= 0);
            ++cuenta[k];
        }
    }
    // 3000 columns of 14 signs are 42000 draws, about 14000 for each sign if they are equally
    // likely. A margin of 1000 either way is wide for that many draws but would expose a clear
    // bias.
    for (int k : cuenta)
        QVERIFY(k > 13000 && k < 15000);
}

CORVANTA_TEST_GUILESS_MAIN(TestArchivoTxt)
#include "tst_archivotxt.moc"
