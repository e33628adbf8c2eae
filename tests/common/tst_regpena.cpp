/*
 * Compares the encoding of three record types with bytes placed by hand at fixed offsets, then
 * decodes those bytes and compares the other way. Since the expected bytes do not come from the
 * encoder, a mistake made alike in writing and reading still shows. Encodings are compared as hex
 * so that a failure prints readable bytes.
 */
#include "common/regpena.h"
#include "platform/error.h"
#include "support/testregistry.h"

#include <QtTest>

namespace {

// Puts bytes given in hex at an offset of a record built by hand.
void put(QByteArray &record, int offset, const char *hex)
{
    // As many bytes are replaced as are put in, so the record keeps its length as long as the
    // bytes fit before its end.
    const QByteArray bytes = QByteArray::fromHex(hex);
    record.replace(offset, bytes.size(), bytes);
}

} // namespace

// The syndicate records against layouts written out byte by byte.
class TestRegPena : public QObject
{
    Q_OBJECT
private slots:
    void header()
    {
        // Filled with blanks because every field below is assigned. That is why even the empty
        // ones get u"": left alone they would hold NULs and not match.
        QByteArray expected(RegPena::Longitud, ' ');
        put(expected, 0, "5045d14120454c204e49d14f"); // "PEÑA EL NIÑO" (Ñ = D1)
        put(expected, 50, "656c6e696e6f");            // "elnino"
        put(expected, 65, "31342d3135");              // "14-15"
        put(expected, 105, "3238303031");             // CP "28001"
        put(expected, 269, "7777772e652e6573");       // Web
        put(expected, 310, "612e62636465666758");     // Web cut to its 50 bytes

        RegPena r;
        r.Nombre = u"PEÑA EL NIÑO";
        r.NombreReducido = u"elnino";
        r.Temporada = u"14-15";
        r.Direccion = u"";
        r.Ciudad = u"";
        r.CP = u"28001";
        r.Provincia = u"";
        r.Telefono = u"";
        r.Titular = u"";
        r.Email = u"";
        // 8 characters, 33 blanks and 11 more make 52. The field keeps 50, so the text ends at the
        // X and "YZ" is lost; the second part starts at 269 + 41 = 310.
        r.Web = QStringLiteral("www.e.es") + QString(33, u' ') + QStringLiteral("a.bcdefgXYZ");
        QCOMPARE(r.encode().toHex(), expected.toHex());
        const RegPena back = RegPena::decode(expected);
        QCOMPARE(back.Nombre.trimmed(), QStringLiteral("PEÑA EL NIÑO"));
        QCOMPARE(back.Temporada.text(), QStringLiteral("14-15"));
        QCOMPARE(back.encode(), expected);
    }

    void member()
    {
        // NULs this time, since most texts of this record are never assigned.
        QByteArray expected(RegParticipe::Longitud, '\0');
        put(expected, 0, "31342d3135");             // Temporada "14-15"
        put(expected, 5, "4cf370657a2c20c16e6765"); // "López, Ánge" (ó = F3, Á = C1)
        // The name fills bytes 5 to 15 of its 35, and blanks fill the rest up to 39.
        expected.replace(16, 24, QByteArray(24, ' '));
        // Jugado holds 71 floats from byte 237, so element 70 starts at 237 + 280 = 517 and
        // Obtenido follows at 521. 1.5 is 3FC00000, lowest byte first.
        put(expected, 237 + 4, "0000c03f");      // Jugado(1) = 1.5
        put(expected, 517, "00002041");          // Jugado(70) = 10
        put(expected, 521, "0000803f");          // Obtenido(0) = 1
        put(expected, 521 + 70 * 4, "000048c2"); // Obtenido(70) = -50

        RegParticipe r;
        r.Temporada = u"14-15";
        r.Apostante = u"López, Ánge";
        r.Jugado[1] = 1.5f;
        r.Jugado[70] = 10.0f;
        r.Obtenido[0] = 1.0f;
        r.Obtenido[70] = -50.0f;
        QCOMPARE(r.encode().toHex(), expected.toHex());
        QVERIFY(r.DNI.isNull()); // never assigned: NUL bytes, as the fixture has
        const RegParticipe back = RegParticipe::decode(expected);
        QCOMPARE(back.Apostante.trimmed(), QStringLiteral("López, Ánge"));
        QCOMPARE(back.Jugado[70], 10.0f);
        QCOMPARE(back.Obtenido[0], 1.0f);
        QCOMPARE(back, r);
    }

    void jornada()
    {
        QByteArray expected(RegJornadaPena::Longitud, '\0');
        put(expected, 0, "31342d3135");
        put(expected, 5, "0700");                      // Jornada 7
        put(expected, 7, "0000000000c0e540");          // Fecha 44544 as a double
        put(expected, 15, "ffff");                     // Cerrada
        // A float, although it holds a whole number: 32 is 42000000, not 20 00 00 00.
        put(expected, 17, "00000042");                 // Columnas 32
        put(expected, 21, "00000041");                 // Importe 8
        put(expected, 25, "010002000300040005000600"); // Acertadas 1..6, bytes 25 to 36
        put(expected, 37, "0000803f");                 // Premio(0) = 1
        // Premio holds six floats from byte 37, so element 5 lies at 37 + 5 * 4.
        put(expected, 57, "00002040");                 // Premio(5) = 2.5
        put(expected, 61, "0000c842");                 // TotalCobrado 100
        put(expected, 65, "00004040");                 // Gastos 3
        put(expected, 69, "0000c142");                 // ARepartir 96.5

        RegJornadaPena r;
        r.Temporada = u"14-15";
        r.Jornada = 7;
        r.Fecha = 44544.0;
        r.Cerrada = true;
        r.Columnas = 32;
        r.Importe = 8;
        r.Acertadas = {1, 2, 3, 4, 5, 6};
        r.Premio[0] = 1;
        r.Premio[5] = 2.5f;
        r.TotalCobrado = 100;
        r.Gastos = 3;
        // Not 100 - 3: the amount is stored as given, not worked out from the two before it.
        r.ARepartir = 96.5f;
        QCOMPARE(r.encode().toHex(), expected.toHex());
        QCOMPARE(RegJornadaPena::decode(expected), r);
        // Each of these is one byte short of its type's length: 73, 805 and 319.
        QVERIFY_THROWS_EXCEPTION(Error, RegJornadaPena::decode(expected.left(72)));
        QVERIFY_THROWS_EXCEPTION(Error, RegParticipe::decode(QByteArray(804, '\0')));
        QVERIFY_THROWS_EXCEPTION(Error, RegPena::decode(QByteArray(318, ' ')));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestRegPena)
#include "tst_regpena.moc"
