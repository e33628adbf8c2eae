/*
 * Feeds damaged copies of good files to the JSON, text and AD243 entry points and stops at the
 * first complaint. mutatedFiles_data builds the seeds, mutar spoils a copy, and mutatedFiles hands
 * it to the entry point chosen by number. An entry point answers with an empty text when all went
 * well.
 */
#include "../../fuzz/entradas.h"
#include "support/testregistry.h"

#include <QRandomGenerator>
#include <QtTest>

// The fuzz targets' entry points on seeded random mutations of good files, for machines
// without the fuzzing compiler.
namespace {

QByteArray ficheroOficial()
{
    QList<RegColumna> cols;
    for (int n = 0; n < 19; ++n) {
        RegColumna c;
        for (int i = 0; i < 14; ++i)
            c.Signos[std::size_t(i)] = "1X2"[(n + i) % 3];
        c.Pleno = {"012M"[n % 4], 'M'};
        c.Estado = '0';
        cols.append(c);
    }
    qsizetype i = 0;
    const auto b = FicheroOficial::FormarBoletos(
        [&](RegColumna &c) {
            if (i == cols.size())
                return false;
            c = cols[i++];
            return true;
        },
        true, 75);
    RegCabecera cab = FicheroOficial::CabeceraNueva(2015, 7, 1234, b, 75);
    // A raw string, so the escapes reach the reader as backslash sequences. It adds an exponent,
    // literals and an empty nested list for the mutations to work on.
    return FicheroOficial::Bytes(*FicheroOficial::Documento(cab, b)) +
           R"( [1.5e-3,"\u00f1\n",true,null,{"a":[]}])";
}

QByteArray mutar(QByteArray b, QRandomGenerator &rng)
{
    static const char piezas[] = "{}[],:\"\\-+.eE0123456789 \t\r\nuU=XM";
    const int cambios = 1 + int(rng.bounded(4));
    for (int k = 0; k < cambios; ++k) {
        // May equal the size, which lets an insertion append; overwriting is skipped there, as no
        // byte exists at that place.
        const int pos = b.isEmpty() ? 0 : int(rng.bounded(b.size() + 1));
        switch (rng.bounded(5)) {
        case 0:
            if (pos < b.size())
                b[pos] = char(rng.bounded(256));
            break;
        case 1:
            // The minus 1 leaves out the closing null of the string.
            b.insert(pos, piezas[rng.bounded(int(sizeof piezas - 1))]);
            break;
        case 2:
            // QByteArray cuts short a removal that runs past the end. Zero bytes may be drawn, so
            // a result can equal its seed.
            b.remove(pos, int(rng.bounded(8)));
            break;
        case 3:
            b.truncate(pos);
            break;
        default:
            b.insert(pos, b.mid(int(rng.bounded(b.size() + 1)), int(rng.bounded(40))));
            break;
        }
    }
    return b;
}

} // namespace

class TestMutaciones : public QObject
{
    Q_OBJECT

private slots:
    void mutatedFiles_data();
    void mutatedFiles();
};

void TestMutaciones::mutatedFiles_data()
{
    QTest::addColumn<int>("entrada");
    QTest::addColumn<QByteArray>("semilla");
    QTest::newRow("json") << 0 << ficheroOficial();
    QTest::newRow("txt columna") << 1 << QByteArray("1X21X21X21X21X2M\r\n").repeated(9);
    QTest::newRow("txt separadores")
        << 1 << QByteArray("1X21X21X21X21X2M\r").repeated(9).chopped(1);
    QTest::newRow("txt antiguo") << 1 << QByteArray("1X21X21X21X21X1\r\n").repeated(10);
    QByteArray ad("CAB24307");
    // Header and records are 124 bytes long: a record is 10 + 112 + 2, with 112 being eight
    // columns of fourteen signs.
    ad += QByteArray(124 - ad.size(), ' ');
    for (int r = 0; r < 3; ++r)
        ad += "S12345678T" + QByteArray(112, "1X2"[r]) + "2M";
    QTest::newRow("ad243") << 2 << ad;
}

void TestMutaciones::mutatedFiles()
{
    QFETCH(int, entrada);
    QFETCH(QByteArray, semilla);
    // The seed depends just on the data row, so a failure comes back on the next run. Each round
    // mutates semilla afresh; damage doesn't pile up.
    QRandomGenerator rng(quint32(1234 + entrada + semilla.size()));
    for (int k = 0; k < 4000; ++k) {
        const QByteArray b = mutar(semilla, rng);
        const QString fallo = entrada == 0   ? Entradas::json(b)
                              : entrada == 1 ? Entradas::txt(b)
                                             : Entradas::ad243(b);
        if (!fallo.isEmpty())
            QFAIL(qPrintable(fallo + " for " + QString::fromLatin1(b.toPercentEncoding())));
    }
}

CORVANTA_TEST_GUILESS_MAIN(TestMutaciones)
#include "tst_mutaciones.moc"
