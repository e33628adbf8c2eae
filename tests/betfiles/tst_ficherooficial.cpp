/*
 * Tests the official JSON file of bets from building to reading back. Columns come from a
 * FuenteColumnas, are grouped into slips of up to 8 bets, counted and priced in a header, and
 * sealed with an MD5 hash over the header's fields. Documento() stores that hash in the header
 * passed to it and returns the tree that Bytes() turns into text, while EscribirBoletos() must
 * produce the same bytes slip by slip. The reading tests cover lenient input, errors, size limits
 * and the comparison of the header with the slips. Most cases use generated columns, so expected
 * counts and amounts follow from simple arithmetic.
 */
#include "betfiles/ficherooficial.h"
#include "betfiles/generaroficial.h"
#include "support/errorde.h"
#include "support/files.h"
#include "support/fuentelista.h"
#include "support/testregistry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace FO = FicheroOficial;

namespace {

// The signs need at least 14 characters and the pleno 2, as the copies don't look for the end of
// the text. Their content is not checked, which lets the tests build invalid bets.
RegColumna columna(const char *signos, const char *pleno, char estado = '0')
{
    RegColumna c;
    std::memcpy(c.Signos.data(), signos, 14);
    std::memcpy(c.Pleno.data(), pleno, 2);
    c.Estado = estado;
    return c;
}

// The n-th test column: signs cycle so neighbouring bets differ.
RegColumna columnaN(qint64 n, char estado = '0')
{
    static const char s[] = "1X2";
    RegColumna c;
    for (int i = 0; i < 14; ++i)
        c.Signos[std::size_t(i)] = s[(n + i) % 3];
    // The first goal figure changes with each n and the second with each fourth one: n = 0 gives
    // 0-0, n = 1 gives 1-0, n = 4 gives 0-1. Together with the signs, which repeat after 3, the
    // columns repeat after 48.
    c.Pleno = {"012M"[n % 4], "012M"[(n / 4) % 4]};
    c.Estado = estado;
    return c;
}

FuenteColumnas generadas(qint64 total)
{
    // The counter lives on the heap and is shared, so if the source is copied the copies continue
    // one sequence instead of starting again at 0. Once total columns are given it returns false
    // and leaves c as it was.
    auto i = std::make_shared<qint64>(0);
    return [total, i](RegColumna &c) {
        if (*i >= total)
            return false;
        c = columnaN((*i)++);
        return true;
    };
}

// Upper case hexadecimal, the form in which the hash is stored in the header.
QString md5(const QByteArray &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper());
}

} // namespace

class TestFicheroOficial : public QObject
{
    Q_OBJECT

private slots:
    void slipCounts_data();
    void slipCounts();
    void skipsExcludedColumns();
    void slipLimit();
    void refusesInvalidBets();
    void priceInWholeCents();
    void hashRule();
    void byteExactFileAndReadBack();
    void readingIsLenientAboutLayout();
    void readingErrors_data();
    void readingErrors();
    void emptyTextChangesNothing();
    void largeCountsOpen();
    void tooLargeFileRefused();
    void slipDecomposition_data();
    void slipDecomposition();
    void singlePleno();
    void headerAgainstSlips_data();
    void headerAgainstSlips();
    void streamedFileIsTheDocument_data();
    void streamedFileIsTheDocument();
    void streamedWriteStopsOrRefusesLeavingNothing();
    void limitMessageNamesTheSlips();
};

void TestFicheroOficial::slipCounts_data()
{
    QTest::addColumn<int>("bets");
    QTest::addColumn<int>("slips");
    QTest::addColumn<int>("lastBets");
    QTest::addColumn<int>("lastAmount");
    QTest::newRow("200") << 200 << 25 << 8 << 600;
    // 203 bets fill 25 slips of 8 and leave 3 for slip 26, whose amount is 3 times 75 cents, 225.
    QTest::newRow("203") << 203 << 26 << 3 << 225;
    QTest::newRow("1") << 1 << 1 << 1 << 75;
    QTest::newRow("0") << 0 << 0 << 0 << 0;
}

void TestFicheroOficial::slipCounts()
{
    QFETCH(int, bets);
    QFETCH(int, slips);
    QFETCH(int, lastBets);
    QFETCH(int, lastAmount);
    const qint64 cents = FO::CentimosApuesta(0.75f);
    const QList<RegBoleto> b = FO::FormarBoletos(generadas(bets), true, cents);
    QCOMPARE(b.size(), slips);
    // BoletosNecesarios() gets the number by arithmetic, rounding up, and must agree with the
    // slips that were really formed.
    QCOMPARE(FO::BoletosNecesarios(bets), qint64(slips));
    // Without slips there is no last one to inspect, and last() must not be called on an empty
    // list.
    if (slips == 0)
        return;
    for (int i = 0; i + 1 < slips; ++i) {
        QCOMPARE(b[i].importe, 600);
        // A bet takes 30 characters: ".1=" is 3, then 14 signs and 13 commas. Eight bets make 240,
        // and the pleno such as ":2-M" adds 4.
        QCOMPARE(b[i].combinacion.size(), 244);
    }
    QCOMPARE(b.last().seqBoleto, slips);
    QCOMPARE(b.last().numApuestas, lastBets);
    QCOMPARE(b.last().importe, lastAmount);
    QCOMPARE(b.last().combinacion.size(), 30 * lastBets + 4);
    // The slip's Pleno al 15 is that of its last bet.
    const RegColumna last = columnaN(bets - 1);
    QVERIFY(b.last().combinacion.endsWith(
        QStringLiteral(":%1-%2").arg(last.Pleno[0]).arg(last.Pleno[1])));
    // The totals are derived from the slips: for 203 bets the header must say 26 slips and 15225
    // cents.
    const RegCabecera c = FO::CabeceraNueva(2015, 7, 1234, b, cents);
    QCOMPARE(c.totalBoletos, slips);
    QCOMPARE(c.totalApuestasSencillas, bets);
    QCOMPARE(c.importeTotal, qint64(bets) * 75);
}

void TestFicheroOficial::skipsExcludedColumns()
{
    const QList<RegColumna> cols = {columnaN(0), columnaN(1, '1'), columnaN(2), columnaN(3, '1')};
    const QList<RegBoleto> b = FO::FormarBoletos(desde(cols), true, 75);
    QCOMPARE(b.size(), 1);
    QCOMPARE(b[0].numApuestas, 2);
    QCOMPARE(FO::Columnas(b[0].combinacion).size(), 2);
    // The second bet on the slip is the third column of the list, so the bets close up over the
    // excluded one.
    QCOMPARE(FO::Columnas(b[0].combinacion)[1].Signos, columnaN(2).Signos);
    // Without the test every column is a bet.
    QCOMPARE(FO::FormarBoletos(desde(cols), false, 75)[0].numApuestas, 4);
}

void TestFicheroOficial::slipLimit()
{
    // 524280 is 65535 slips of 8 bets, the largest number that fits. One bet more would open slip
    // 65536 and must raise the error.
    const QList<RegBoleto> b = FO::FormarBoletos(generadas(524280), true, 75);
    QCOMPARE(b.size(), 65535);
    QCOMPARE(b.last().seqBoleto, 65535);
    QCOMPARE(b.last().numApuestas, 8);
    QCOMPARE(errorDe([] { FO::FormarBoletos(generadas(524281), true, 75); }),
             QStringLiteral("El número máximo de boletos permitidos en el fichero es de 65.535"));
}

void TestFicheroOficial::refusesInvalidBets()
{
    // The message counts bets from 1, so the bad column that follows one good column is number 2.
    const QString esperado =
        QStringLiteral("La apuesta 2 no es válida: debe tener 14 signos 1, X o 2 y el "
                       "Pleno al 15 a goles 0, 1, 2 o M.");
    // Each column has one fault: a space among the signs, a lower case x, a goal figure of 3 and a
    // lower case m. Letters must therefore be upper case.
    for (const RegColumna &mala :
         {columna("1X21X21X21X2 X", "2M"), columna("1X21X21X21X2xX", "2M"),
          columna("1X21X21X21X21X", "3M"), columna("1X21X21X21X21X", "2m")}) {
        const QList<RegColumna> cols = {columnaN(0), mala};
        QCOMPARE(errorDe([&] { FO::FormarBoletos(desde(cols), true, 75); }), esperado);
    }
    // An excluded column is never a bet, so it is not checked either.
    const QList<RegColumna> cols = {columnaN(0), columna("              ", "  ", '1')};
    QCOMPARE(FO::FormarBoletos(desde(cols), true, 75).size(), 1);
}

void TestFicheroOficial::priceInWholeCents()
{
    // The price arrives as a float, and 0.80 has no exact binary form. Turning it into whole cents
    // once, before multiplying, keeps the rounding error out of the totals: 200 bets give exactly
    // 16000 and a full slip 640.
    QCOMPARE(FO::CentimosApuesta(0.80f), qint64(80));
    QCOMPARE(FO::CentimosApuesta(0.75f), qint64(75));
    const qint64 cents = FO::CentimosApuesta(0.80f);
    const QList<RegBoleto> b = FO::FormarBoletos(generadas(200), true, cents);
    RegCabecera c = FO::CabeceraNueva(2015, 7, 1234, b, cents);
    QCOMPARE(c.importeTotal, qint64(16000));
    QCOMPARE(b[0].importe, 640);
    FO::Documento(c, b);
    // The hashed text is the header's fields joined without separators: game 2, draw 2015/007,
    // receiver 1234, 25 slips, 200 bets and 16000 cents. Their order and plain number format
    // matter, as a change in either gives another hash.
    QCOMPARE(FO::TextoHash(c), QStringLiteral("22015/00712342520016000"));
}

void TestFicheroOficial::hashRule()
{
    RegCabecera c;
    c.idJuego = 2;
    c.idSorteo = FO::IdSorteo(2015, 7);
    // The conversion to a number drops the leading zero, so the receiver enters the hash as 1234
    // and not as 01234.
    c.idReceptor = QStringLiteral("01234").toInt();
    c.totalBoletos = 25;
    c.totalApuestasSencillas = 200;
    c.importeTotal = 15000;
    // Called for its effect on c: the header is passed by reference and gets its hash here, even
    // with an empty list of slips.
    FO::Documento(c, {});
    QCOMPARE(c.hash, QStringLiteral("69A4624DC38303290B6FAE72D1B9B9BB"));
    // The draw number is padded to three digits after the year, which keeps the identifier at
    // eight characters.
    QCOMPARE(FO::IdSorteo(2015, 38), QStringLiteral("2015/038"));
}

void TestFicheroOficial::byteExactFileAndReadBack()
{
    QList<RegColumna> cols;
    for (int i = 0; i < 9; ++i)
        cols.append(columna("1X21X21X21X21X", "2M"));
    // The ninth bet starts the second slip. Its different signs and pleno show that a slip takes
    // the pleno of its own bets.
    cols[8] = columna("11111111111111", "0M");
    const QList<RegBoleto> b = FO::FormarBoletos(desde(cols), true, 75);
    RegCabecera c = FO::CabeceraNueva(2015, 7, 1234, b, 75);
    const QByteArray bytes = FO::Bytes(*FO::Documento(c, b));

    const QByteArray bet = "1,X,2,1,X,2,1,X,2,1,X,2,1,X";
    QByteArray full;
    for (int k = 1; k <= 8; ++k)
        full += "." + QByteArray::number(k) + "=" + bet;
    // Game 2, draw 2015/007, receiver 1234, 2 slips, 9 bets and 675 cents, run together as the
    // hash requires.
    const QByteArray hash = md5("22015/007123429675").toLatin1();
    // The comparison is with raw bytes, so it fixes the order of the members and the absence of
    // spaces and line breaks, not just the values.
    const QByteArray expected =
        R"({"asm":{"cabecera":{"idJuego":2,"idSorteo":"2015/007","idReceptor":1234,"totalBoletos":2,)"
        R"("totalApuestasSencillas":9,"importeTotal":675,"hash":")" +
        hash +
        R"("},"apuestas":[)"
        R"({"seqBoleto":1,"combinacion":")" +
        full +
        R"(:2-M","importe":600,"numApuestas":8,"tipoSorteo":1,"metodo":1},)"
        R"({"seqBoleto":2,"combinacion":".1=1,1,1,1,1,1,1,1,1,1,1,1,1,1:0-M","importe":75,"numApuestas":1,)"
        R"("tipoSorteo":1,"metodo":1}]}})";
    QCOMPARE(bytes, expected);
    QCOMPARE(c.hash, QString::fromLatin1(hash));

    QTemporaryDir dir;
    const QString ruta = dir.filePath("apuestas.json");
    FO::Escribir(ruta, bytes);
    FO::Lectura l;
    QVERIFY(FO::LeerArchivo(ruta, l));
    RegCabecera leida = c;
    leida.idSorteo = QStringLiteral("2015/007");
    QCOMPARE(l.cabecera, leida);
    // The slips read from disk must equal those in memory field by field, so nothing is lost or
    // reordered in the round trip.
    QCOMPARE(l.boletos, b);
    QCOMPARE(FO::Columnas(l.boletos[1].combinacion), QList<RegColumna>{cols[8]});
    QCOMPARE(FO::Columnas(l.boletos[0].combinacion).size(), 8);
    // The first slip carries 2-M and the second 0-M, so the file has no single pleno.
    QCOMPARE(FO::PlenoUnico(l.boletos), QStringLiteral("NO"));

    // The viewer's re-save: the same slips under a corrected draw.
    RegCabecera corregida = l.cabecera;
    corregida.idSorteo = FO::IdSorteo(2015, 8);
    // Building the document again replaces the hash copied from the file, since the draw is part
    // of the hashed text. Changing idSorteo without this call would leave the old hash in place.
    FO::Documento(corregida, l.boletos);
    QVERIFY(corregida.hash != c.hash);
    QCOMPARE(corregida.hash, md5("22015/008123429675"));
}

void TestFicheroOficial::readingIsLenientAboutLayout()
{
    // Members in any order, unknown names, "cabecera" after "apuestas", an empty slip, a slip
    // too short for its second bet, numbers as text and with fractions.
    const QByteArray text =
        R"({"asm":{"apuestas":[{"metodo":1,"combinacion":".1=1,X,2,1,X,2,1,X,2,1,X,2,1,X.2=1,X:1-M",)"
        R"("otro":5,"seqBoleto":"7","importe":74.5},{}],)"
        R"("cabecera":{"hash":"H","idSorteo":"2015/0070","idJuego":2.5,"idReceptor":1234,"Extra":1}}})";
    FO::Lectura l;
    QVERIFY(FO::Leer(text, l));
    // The empty object counts as a slip too, and its fields keep their default values.
    QCOMPARE(l.boletos.size(), 2);
    QCOMPARE(l.boletos[0].seqBoleto, 7);
    QCOMPARE(l.boletos[0].importe, 74); // half to even
    QCOMPARE(l.boletos[0].metodo, 1);
    QCOMPARE(l.boletos[1], RegBoleto());
    // The draw identifier has a fixed width of eight: the ninth character of "2015/0070" is cut
    // off here, and "15/7" is filled up with spaces further down.
    QCOMPARE(l.cabecera.idSorteo, QStringLiteral("2015/007"));
    // 2.5 becomes 2 by the same rounding to the even neighbour that turned 74.5 into 74.
    QCOMPARE(l.cabecera.idJuego, 2);
    QCOMPARE(l.cabecera.hash, QStringLiteral("H"));
    const QList<RegColumna> cols = FO::Columnas(l.boletos[0].combinacion);
    // The second bet has two signs instead of 14 and is dropped without an error, while the pleno
    // behind it still applies to the first bet.
    QCOMPARE(cols.size(), 1);
    QCOMPARE(cols[0], columna("1X21X21X21X21X", "1M"));

    // An empty "apuestas" and a short "idSorteo" are read too.
    QVERIFY(FO::Leer(R"({"asm":{"cabecera":{"idSorteo":"15/7"},"apuestas":[]}})", l));
    // The same Lectura is reused, so this also shows that the two slips from the previous reading
    // were cleared.
    QVERIFY(l.boletos.isEmpty());
    QCOMPARE(l.cabecera.idSorteo, QStringLiteral("15/7    "));
}

void TestFicheroOficial::readingErrors_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    // Positions count from 1: in this text the closing brace that stands where a value should be
    // is the eighth character.
    QTest::newRow("syntax") << QByteArray(R"({"asm":})") << "Bad value at character 8";
    QTest::newRow("null number")
        << QByteArray(R"({"asm":{"cabecera":{"idJuego":null}}})")
        << "El archivo JSON no es correcto: el valor de \"idJuego\" no es un número.";
    QTest::newRow("text number")
        << QByteArray(R"({"asm":{"apuestas":[{"importe":"seis"}]}})")
        << "El archivo JSON no es correcto: el valor de \"importe\" no es un número.";
    // 1e12 is a proper number but does not fit in a 32 bit integer, so it is refused with its own
    // message instead of being cut down. Here "cabecera" stands at the top level, without "asm"
    // around it.
    QTest::newRow("too large")
        << QByteArray(R"({"cabecera":{"totalBoletos":1e12}})")
        << "El archivo JSON no es correcto: el valor de \"totalBoletos\" es demasiado grande.";
}

void TestFicheroOficial::readingErrors()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    FO::Lectura l;
    // A good reading comes first, so that the check after the failure has a known value to look
    // for.
    QVERIFY(FO::Leer(R"({"cabecera":{"idJuego":2}})", l));
    QCOMPARE(errorDe([&] { FO::Leer(text, l); }), error);
    QCOMPARE(l.cabecera.idJuego, 2); // what was read before stays
}

void TestFicheroOficial::emptyTextChangesNothing()
{
    FO::Lectura l;
    l.cabecera.idReceptor = 99;
    // Empty text is reported by returning false, not by an exception, and the header set by the
    // caller survives along with a null tree.
    QVERIFY(!FO::Leer(QByteArray(), l));
    QCOMPARE(l.cabecera.idReceptor, 99);
    QVERIFY(!l.arbol);
}

void TestFicheroOficial::largeCountsOpen()
{
    // 300000 bets make 37500 full slips and 22500000 cents, far above what 16 bit fields could
    // hold.
    const QList<RegBoleto> b = FO::FormarBoletos(generadas(300000), true, 75);
    RegCabecera c = FO::CabeceraNueva(2015, 7, 99999, b, 75);
    FO::Lectura l;
    int nodos = 0;
    QVERIFY(FO::Leer(FO::Bytes(*FO::Documento(c, b)), l, [&] { ++nodos; }));
    QCOMPARE(l.cabecera.totalApuestasSencillas, 300000);
    QCOMPARE(l.cabecera.totalBoletos, 37500);
    QCOMPARE(l.cabecera.importeTotal, qint64(22500000));
    QCOMPARE(l.boletos.size(), 37500);
    QCOMPARE(l.boletos.last().seqBoleto, 37500);
    // The callback runs once for each object or array in the text: 37500 slips plus the root,
    // "asm", "cabecera" and "apuestas".
    QCOMPARE(nodos, 37500 + 4);
}

void TestFicheroOficial::tooLargeFileRefused()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("grande.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // resize() gives the file its length without writing 16 characters of real content. The
    // expected message is about size and not syntax, so the size must be checked before the text
    // is parsed.
    QVERIFY(f.resize(FO::TamanoMaximo + 1));
    f.close();
    FO::Lectura l;
    QCOMPARE(errorDe([&] { FO::LeerArchivo(f.fileName(), l); }),
             QStringLiteral("El archivo es demasiado grande para ser un archivo oficial JSON."));
}

void TestFicheroOficial::slipDecomposition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("bets");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("only pleno") << ":1-M" << QStringList();
    QTest::newRow("ends :1-M") << ".1=1,X,2,1,X,2,1,X,2,1,X,2,1,X:1-M"
                               << QStringList{"1X21X21X21X21X1M"};
    // The signs are taken from every second character after the equals sign, and what stands
    // between them does not matter.
    QTest::newRow("any separators") << ".1=1a2b1cXd1e1f1g1h1i1j1k1l1m2:2-2"
                                    << QStringList{"121X1111111112"
                                                   "22"};
    // The first colon ends the bets, so the run of 2s after the next equals sign is ignored. The
    // pleno is 0-0, which shows that it comes from the end of the text and not from right after
    // that first colon.
    QTest::newRow("colon ends") << ".1=1,X,2,1,X,2,1,X,2,1,X,2,1,X:=2,2,2,2,2,2,2,2,2,2,2,2,2,2:0-0"
                                << QStringList{"1X21X21X21X21X00"};
    // Three signs don't make a bet, so the second one is left out and the complete first one is
    // kept.
    QTest::newRow("bet cut short")
        << ".1=1,X,2,1,X,2,1,X,2,1,X,2,1,X.2=1,1,1:0-1" << QStringList{"1X21X21X21X21X01"};
    // Nothing follows the equals sign here, so the search must stop at the end of the text instead
    // of reading on.
    QTest::newRow("equals at end") << "xx=" << QStringList();
}

void TestFicheroOficial::slipDecomposition()
{
    QFETCH(QString, text);
    QFETCH(QStringList, bets);
    QStringList got;
    for (const RegColumna &c : FO::Columnas(text)) {
        // Columns taken from a slip are marked as not excluded, so they can be fed back in as
        // bets.
        QCOMPARE(c.Estado, '0');
        got.append(QString::fromLatin1(c.Signos.data(), 14) +
                   QString::fromLatin1(c.Pleno.data(), 2));
    }
    QCOMPARE(got, bets);
}

void TestFicheroOficial::singlePleno()
{
    auto slip = [](const char *pleno) {
        RegBoleto b;
        b.combinacion = QStringLiteral(".1=1,X,2,1,X,2,1,X,2,1,X,2,1,X:") + pleno;
        return b;
    };
    // There are three answers: an empty text when there are no slips, SI when they agree and NO
    // when they differ.
    QCOMPARE(FO::PlenoUnico({}), QString());
    // The slip without a combination has no pleno and does not count against the other two.
    QCOMPARE(FO::PlenoUnico({RegBoleto(), slip("1-M"), slip("1-M")}), QStringLiteral("SI"));
    // The odd slip is in the middle, so comparing just the first with the last would miss it.
    QCOMPARE(FO::PlenoUnico({slip("1-M"), slip("2-M"), slip("1-M")}), QStringLiteral("NO"));
}

// A file holding 16 bets on two slips at 75 cents, sealed over a header changed by `cambio`
// ("" leaves it as the program writes it), then with `tocar` replaced in its text.
void TestFicheroOficial::headerAgainstSlips_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QByteArray>("tocar");
    // cuentas lists the disagreements in the totals, as CuentasDiscrepantes() gives them. todas is
    // the result of Discrepancias(), which adds the complaints about the hash after them.
    QTest::addColumn<QStringList>("cuentas");
    QTest::addColumn<QStringList>("todas");
    const QStringList nada;
    const QString apuestas =
        QStringLiteral("la cabecera dice 999 apuestas y los boletos tienen 16");
    const QString importe =
        QStringLiteral("la cabecera dice un importe de 0,01 euros y los boletos suman 12,00 euros");
    const QString boletos = QStringLiteral("la cabecera dice 5 boletos y el archivo tiene 2");
    const QString hash =
        QStringLiteral("el hash guardado no corresponde a los datos de la cabecera");
    QTest::newRow("as written") << "" << QByteArray() << nada << nada;
    // In the sealed rows the header is altered before the hash is computed, so the hash matches
    // the wrong figure and only the total is reported.
    QTest::newRow("999 bets, sealed")
        << "apuestas" << QByteArray() << QStringList{apuestas} << QStringList{apuestas};
    // The amounts are held in cents and shown in euros: 1 becomes 0,01, and 16 bets at 75 cents
    // are 1200, shown as 12,00.
    QTest::newRow("importeTotal of 1, sealed")
        << "importe" << QByteArray() << QStringList{importe} << QStringList{importe};
    QTest::newRow("5 slips, sealed")
        << "boletos" << QByteArray() << QStringList{boletos} << QStringList{boletos};
    // The replacement puts an extra 0 in front of the stored hash, which no longer matches
    // although the totals are right.
    QTest::newRow("tampered hash") << "" << QByteArray("\"hash\":\"0") << nada << QStringList{hash};
    QTest::newRow("header changed after sealing")
        << "" << QByteArray("\"totalApuestasSencillas\":999,") << QStringList{apuestas}
        << QStringList{apuestas, hash};
    // This empties the hash and moves its old value into an unknown member "x", which keeps the
    // JSON valid. A missing hash gets its own message instead of the one about a mismatch.
    QTest::newRow("no hash") << "" << QByteArray("\"hash\":\"\",\"x\":\"") << nada
                             << QStringList{QStringLiteral("la cabecera no tiene hash")};
}

void TestFicheroOficial::headerAgainstSlips()
{
    QFETCH(QString, cambio);
    QFETCH(QByteArray, tocar);
    QFETCH(QStringList, cuentas);
    QFETCH(QStringList, todas);
    const QList<RegBoleto> b = FO::FormarBoletos(generadas(16), true, 75);
    RegCabecera c = FO::CabeceraNueva(2015, 7, 1234, b, 75);
    if (cambio == QLatin1String("apuestas"))
        c.totalApuestasSencillas = 999;
    else if (cambio == QLatin1String("importe"))
        c.importeTotal = 1;
    else if (cambio == QLatin1String("boletos"))
        c.totalBoletos = 5;
    // Documento() seals whatever the header says at this moment. Changes made above are covered by
    // the hash, and those made to the bytes below are not.
    QByteArray bytes = FO::Bytes(*FO::Documento(c, b));
    // The replacements look for the exact text that Bytes() writes. If that layout changed they
    // would find nothing and the altered rows would fail.
    if (tocar.startsWith("\"hash"))
        bytes.replace("\"hash\":\"", tocar);
    else if (!tocar.isEmpty())
        bytes.replace("\"totalApuestasSencillas\":16,", tocar);
    FO::Lectura l;
    QVERIFY(FO::Leer(bytes, l));
    QCOMPARE(FO::CuentasDiscrepantes(l), cuentas);
    QCOMPARE(FO::Discrepancias(l), todas);

    // The hash is told apart whatever the case of its letters.
    FO::Lectura minusculas;
    QVERIFY(FO::Leer(
        FO::Bytes(*FO::Documento(c, b)).replace(c.hash.toLatin1(), c.hash.toLower().toLatin1()),
        minusculas));
    // With the hash in lower case the full list equals the list of totals, so no complaint about
    // the hash was added.
    QCOMPARE(FO::Discrepancias(minusculas), FO::CuentasDiscrepantes(minusculas));
}

void TestFicheroOficial::streamedFileIsTheDocument_data()
{
    QTest::addColumn<int>("bets");
    QTest::addColumn<int>("excludedEvery"); // 0: none excluded
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 0;
    QTest::newRow("203 with excluded") << 203 << 5;
    QTest::newRow("65,535 slips") << 524280 << 0;
}

// The file written slip by slip holds exactly the bytes of the whole document, hash included.
void TestFicheroOficial::streamedFileIsTheDocument()
{
    QFETCH(int, bets);
    QFETCH(int, excludedEvery);
    QList<RegColumna> cols;
    int played = 0;
    for (int i = 0; played < bets; ++i) {
        // With 5, columns 3, 8, 13 and so on are excluded. The loop counts played columns, so
        // reaching 203 bets takes 253 columns, 50 of them excluded.
        const bool excluded = excludedEvery > 0 && i % excludedEvery == 3;
        cols.append(columnaN(i, excluded ? '1' : '0'));
        played += !excluded;
    }
    const QList<RegBoleto> b = FO::FormarBoletos(desde(cols), true, 80);
    RegCabecera whole = FO::CabeceraNueva(2015, 7, 12345, b, 80);
    const QByteArray expected = FO::Bytes(*FO::Documento(whole, b));

    QTemporaryDir dir;
    const QString ruta = dir.filePath("a.json");
    // The header comes before the slips in the file, so its totals and hash must be known from the
    // number of bets before the first slip is formed.
    RegCabecera c = FO::CabeceraPara(2015, 7, 12345, bets, 80);
    qint64 lastReported = 0;
    // The callback receives the number of slips written, and returning false lets the writing go
    // on. The last report must equal the total number of slips.
    QVERIFY(FO::EscribirBoletos(ruta, c, desde(cols), true, 80, [&](qint64 n) {
        lastReported = n;
        return false;
    }));
    QCOMPARE(readFile(ruta), expected);
    QCOMPARE(c.hash, whole.hash);
    QCOMPARE(lastReported, qint64(b.size()));
}

void TestFicheroOficial::streamedWriteStopsOrRefusesLeavingNothing()
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("a.json");
    writeFile(ruta, "antiguo");
    // Checks that the old content is untouched and that no other file, hidden ones included, is
    // left in the folder.
    const auto soloElAntiguo = [&] {
        QCOMPARE(readFile(ruta), QByteArray("antiguo"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.json"});
    };

    // 200000 bets need 25000 slips, so the stop at 12000 falls in the middle of the writing.
    RegCabecera c = FO::CabeceraPara(2015, 7, 12345, 200000, 75);
    qint64 reported = 0;
    QVERIFY(!FO::EscribirBoletos(ruta, c, generadas(200000), true, 75,
                                 [&](qint64 n) { return (reported = n) == 12000; }));
    // No report came after the one that asked to stop, so the writing ended at once and the
    // function returned false.
    QCOMPARE(reported, qint64(12000));
    soloElAntiguo();

    // A source with fewer or more bets than the header counts.
    const QString distintas =
        QStringLiteral("Las apuestas de las columnas no coinciden con las de la cabecera del "
                       "archivo");
    // 199 bets need 25 slips, as many as 200 do, so comparing slips would not notice the missing
    // one. The bets themselves must be counted, and the existing file must survive the error.
    for (const int dadas : {199, 201}) {
        RegCabecera d = FO::CabeceraPara(2015, 7, 12345, 200, 75);
        QCOMPARE(errorDe([&] { FO::EscribirBoletos(ruta, d, generadas(dadas), true, 75); }),
                 distintas);
        soloElAntiguo();
    }
}

void TestFicheroOficial::limitMessageNamesTheSlips()
{
    // An empty message means that the number is allowed, and 524280 bets fill the 65535 slips
    // exactly.
    QVERIFY(GenerarOficial::MensajeDemasiadosBoletos(524280).isEmpty());
    QCOMPARE(GenerarOficial::MensajeDemasiadosBoletos(524281),
             QStringLiteral("Las 524.281 apuestas necesitan 65.536 boletos y el número máximo de "
                            "boletos permitidos en el fichero es de 65.535."));
    // This is 3 to the power of 14, the number of different columns of 14 signs. Divided by 8 it
    // leaves one bet over, so the slips round up to 597872.
    QCOMPARE(GenerarOficial::MensajeDemasiadosBoletos(4782969),
             QStringLiteral("Las 4.782.969 apuestas necesitan 597.872 boletos y el número máximo "
                            "de boletos permitidos en el fichero es de 65.535."));
}

CORVANTA_TEST_GUILESS_MAIN(TestFicheroOficial)
#include "tst_ficherooficial.moc"
