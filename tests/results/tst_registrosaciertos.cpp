/*
 * Pins down two fixed-length record formats: the AD243 bet file that is imported and the analysis
 * record saved for a jornada. The AD243 tests build their files from cabecera and registroBoleto,
 * check how a file is accepted or refused, and walk through its bets. The analysis tests compare
 * encoded bytes at their offsets, decode them again and append records to a file. Those offsets
 * are the file format itself, so moving one makes files already written unreadable.
 */
#include "common/recordfile.h"
#include "results/regad243.h"
#include "results/reganalisis.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray cabecera(const char *inicio)
{
    QByteArray r(inicio);
    return r + QByteArray(RegAD243::Longitud - r.size(), ' ');
}

// Ten bytes of prefix, eight places of fourteen signs and two of pleno make a record of 124 bytes.
// The eighth place is left blank, which lets ad243Bets check that blank places are counted too.
QByteArray registroBoleto(char signo, const char *pleno)
{
    QByteArray r = "S12345678T";
    for (int i = 0; i < 8; ++i)
        r += QByteArray(14, i == 7 ? ' ' : signo);
    return r + pleno;
}

} // namespace

class TestRegistrosAciertos : public QObject
{
    Q_OBJECT

private slots:
    void ad243Checks_data();
    void ad243Checks();
    void ad243Bets();
    void analisisLayout();
    void analisisShortRecordRefused();
};

void TestRegistrosAciertos::ad243Checks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("jornada");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("mensaje");
    // The last two digits of the header are the jornada: 07 is accepted for 7 and refused for 12.
    const QByteArray bueno = cabecera("CAB24307") + registroBoleto('1', "2M");
    QTest::newRow("correct") << bueno << 7 << int(RegAD243::Comprobacion::Correcto) << QString();
    QTest::newRow("125 bytes")
        << QByteArray(cabecera("CAB24307") + "x") << 7
        << int(RegAD243::Comprobacion::LongitudIncorrecta)
        << "El archivo que se quiere importar no es un archivo AD243 o es erróneo.";
    QTest::newRow("header D")
        << cabecera("DAB24307") << 7 << int(RegAD243::Comprobacion::CabeceraIncorrecta)
        << "El archivo que se quiere importar no es un archivo AD243 o es erróneo";
    QTest::newRow("not 243")
        << cabecera("CAB24407") << 7 << int(RegAD243::Comprobacion::CabeceraIncorrecta)
        << "El archivo que se quiere importar no es un archivo AD243 o es erróneo";
    // No bytes at all is a header error and not a length error, 0 being a multiple of the record
    // length. The two kinds also differ in their message: the one for length ends in a full stop.
    QTest::newRow("empty")
        << QByteArray() << 7 << int(RegAD243::Comprobacion::CabeceraIncorrecta)
        << "El archivo que se quiere importar no es un archivo AD243 o es erróneo";
    QTest::newRow("other jornada") << bueno << 12 << int(RegAD243::Comprobacion::OtraJornada)
                                   << "El archivo no corresponde a la Jornada nº 12";
    QTest::newRow("jornada 12") << cabecera("CAB24312") << 12
                                << int(RegAD243::Comprobacion::Correcto) << QString();
}

void TestRegistrosAciertos::ad243Checks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, jornada);
    QFETCH(int, resultado);
    QFETCH(QString, mensaje);
    const auto c = RegAD243::Comprobar(bytes, jornada);
    QCOMPARE(int(c), resultado);
    QCOMPARE(RegAD243::Mensaje(c, QString::number(jornada)), mensaje);
}

void TestRegistrosAciertos::ad243Bets()
{
    const QByteArray bytes =
        cabecera("CAB24307") + registroBoleto('1', "2M") + registroBoleto('X', "0M");
    QList<qint64> ordinales;
    QList<RegColumna> apuestas;
    // The header gives no bets and the two records give eight each, so index 8 holds the first bet
    // of the second of them.
    RegAD243::RecorrerApuestas(bytes, [&](qint64 n, const RegColumna &a) {
        ordinales.append(n);
        apuestas.append(a);
    });
    QCOMPARE(ordinales.size(), 16);
    QCOMPARE(ordinales.first(), qint64(1));
    QCOMPARE(ordinales[8], qint64(9)); // record 3 runs from 9 to 16
    QCOMPARE(ordinales.last(), qint64(16));
    QCOMPARE(QByteArray(apuestas[8].Signos.data(), 14), QByteArray(14, 'X'));
    QCOMPARE(QByteArray(apuestas[8].Pleno.data(), 2), QByteArray("0M"));
    QCOMPARE(QByteArray(apuestas[7].Signos.data(), 14), QByteArray(14, ' ')); // blank places count
    QCOMPARE(QByteArray(apuestas[0].Pleno.data(), 2), QByteArray("2M"));
}

void TestRegistrosAciertos::analisisLayout()
{
    RegAnalisis r;
    r.Jornada = 7;
    // Four different bytes, so a wrong byte order can't pass: the low byte, 04, comes first in the
    // file.
    r.Columnas = 0x01020304;
    r.Dobles = 5;
    r.Triples = 6;
    r.Aciertos15 = 1;
    r.Aciertos14 = 2;
    r.Aciertos9 = 0x7F000009;
    r.Al12 = true;
    r.Condicionada = true;
    r.Resultado[0] = QStringLiteral("Acertada");
    for (int k = 1; k < 12; ++k)
        r.Resultado[std::size_t(k)] = QStringLiteral("No jugado");
    r.Resultado[12] = QStringLiteral("Jugado");
    const QByteArray b = r.encode();
    // Ten bytes of numbers, seven counts of 4 from offset 10, ten bytes of flags from 38 and
    // thirteen texts of 10 from 48 make 178.
    QCOMPARE(b.size(), 178);
    // The length is passed because the expected bytes contain zeros, where a plain C string would
    // end.
    QCOMPARE(b.mid(0, 2), QByteArray("\x07\x00", 2));
    QCOMPARE(b.mid(2, 4), QByteArray("\x04\x03\x02\x01", 4));
    QCOMPARE(b.mid(6, 2), QByteArray("\x05\x00", 2));
    QCOMPARE(b.mid(8, 2), QByteArray("\x06\x00", 2));
    QCOMPARE(b.mid(10, 4), QByteArray("\x01\x00\x00\x00", 4));
    QCOMPARE(b.mid(14, 4), QByteArray("\x02\x00\x00\x00", 4));
    QCOMPARE(b.mid(34, 4), QByteArray("\x09\x00\x00\x7F", 4));
    QCOMPARE(b.mid(38, 2), QByteArray("\x00\x00", 2));
    // True is stored as two FF bytes, false as two zero bytes.
    QCOMPARE(b.mid(40, 2), QByteArray("\xFF\xFF", 2));
    QCOMPARE(b.mid(46, 2), QByteArray("\xFF\xFF", 2));
    QCOMPARE(b.mid(48, 10), QByteArray("Acertada  "));
    for (int k = 1; k < 12; ++k)
        QCOMPARE(b.mid(48 + 10 * k, 10), QByteArray("No jugado "));
    QCOMPARE(b.mid(168, 10), QByteArray("Jugado    "));
    // The encoded texts were filled with blanks up to ten bytes, and the decoded record must still
    // equal the one with the shorter texts.
    QCOMPARE(RegAnalisis::decode(b), r);

    QTemporaryDir dir;
    const QString ruta = dir.filePath("Rean.rar");
    appendRecord(ruta, r);
    r.Jornada = 8;
    appendRecord(ruta, r);
    // Both records must be there in the order appended; a write that replaced the file would leave
    // one.
    const QList<RegAnalisis> leidos = readRecords<RegAnalisis>(ruta);
    QCOMPARE(leidos.size(), 2);
    QCOMPARE(leidos[1].Jornada, qint16(8));
}

void TestRegistrosAciertos::analisisShortRecordRefused()
{
    try {
        // One byte short of the 178. QFAIL is reached just when decode accepts the record, and it
        // ends the test there.
        RegAnalisis::decode(QByteArray(177, ' '));
        QFAIL("no error");
    } catch (const Error &e) {
        QVERIFY(!e.description().isEmpty());
    }
}

CORVANTA_TEST_GUILESS_MAIN(TestRegistrosAciertos)
#include "tst_registrosaciertos.moc"
