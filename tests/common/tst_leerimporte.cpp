/*
 * Checks how a typed price becomes whole cents and which Spanish message goes with a refusal. Qt
 * Test runs each test method once per row of its _data twin, and QFETCH picks the columns up by
 * name. LeerImporte is tried on its own first; LeerImporteSimple follows, which also refuses
 * amounts whose cents a float could not give back.
 */
#include "common/precioapuesta.h"
#include "support/testregistry.h"

#include <QtTest>
#include <cmath>

class TestLeerImporte : public QObject
{
    Q_OBJECT
private slots:
    void importes_data()
    {
        QTest::addColumn<QString>("texto");
        // The rows need ll literals: Qt Test wants a value's type to match the column's exactly,
        // and a plain int is not a qint64.
        QTest::addColumn<qint64>("centimos"); // -1: refused
        QTest::addColumn<QString>("aviso");
        const QString noEs = QStringLiteral("\"%1\" no es un importe: escriba sólo cifras, con una "
                                            "coma o un punto antes de los céntimos.");
        QTest::newRow("coma") << "1,5" << 150ll << QString();
        // One or two digits after a single dot are cents, three are a thousands group: "1.5" gives
        // 150 cents, "1.500" gives 150000.
        QTest::newRow("punto") << "1.5" << 150ll << QString();
        QTest::newRow("punto y dos decimales") << "0.75" << 75ll << QString();
        QTest::newRow("punto de miles") << "1.500" << 150000ll << QString();
        QTest::newRow("como lo muestra una caja") << " 1.234,56 € " << 123456ll << QString();
        QTest::newRow("sin euros") << ",5" << 50ll << QString();
        QTest::newRow("coma final") << "3," << 300ll << QString();
        QTest::newRow("cero") << "0" << 0ll << QString();
        // Blank text is refused without a message, unlike text that is wrong.
        QTest::newRow("vacío") << "  " << -1ll << QString();
        QTest::newRow("sólo el euro") << "€" << -1ll << QString();
        QTest::newRow("exponente") << "1e3" << -1ll << noEs.arg("1e3");
        QTest::newRow("negativo") << "-1" << -1ll << noEs.arg("-1");
        QTest::newRow("signo más") << "+1" << -1ll << noEs.arg("+1");
        QTest::newRow("letras") << "12a" << -1ll << noEs.arg("12a");
        QTest::newRow("dos comas") << "1,2,3" << -1ll << noEs.arg("1,2,3");
        QTest::newRow("punto tras la coma") << "1,5.0" << -1ll << noEs.arg("1,5.0");
        QTest::newRow("grupo corto") << "12.34.5" << -1ll << noEs.arg("12.34.5");
        // Three digits make this dot a thousands separator, and no group may follow a lone 0, so
        // it is not read as 75 or 76 cents.
        QTest::newRow("grupo con cero delante") << "0.755" << -1ll << noEs.arg("0.755");
        QTest::newRow("sólo una coma") << "," << -1ll << noEs.arg(",");
        QTest::newRow("tres decimales")
            << "0,125" << -1ll
            << QStringLiteral("El importe \"0,125\" tiene más de dos decimales.");
        QTest::newRow("demasiado grande")
            << "12345678901234" << -1ll
            << QStringLiteral("El importe \"12345678901234\" es demasiado grande.");
        QTest::newRow("el mayor") << "9999999999999,99" << 999999999999999ll << QString();
    }

    void importes()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, centimos);
        QFETCH(QString, aviso);
        const ImporteLeido leido = LeerImporte(texto);
        // A refusal becomes the table's -1, while zero stays a real amount, as the row "cero"
        // needs.
        QCOMPARE(leido.centimos.value_or(-1), centimos);
        QCOMPARE(leido.aviso, aviso);
    }

    // An amount for a single-precision field: taken while the field gives back its cents,
    // refused beyond, telling what it would have become.
    void simple_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("centimos"); // -1: refused
        QTest::addColumn<QString>("aviso");
        const QString grande = QStringLiteral("El importe \"%1\" es demasiado grande para "
                                              "guardarlo con sus céntimos: quedaría en %2.");
        QTest::newRow("céntimos") << "0,35" << 35ll << QString();
        // Below 2^17 euros every cent holds.
        QTest::newRow("el mayor con todos sus céntimos") << "131.071,99" << 13107199ll << QString();
        QTest::newRow("un millón") << "1.000.000" << 100000000ll << QString();
        // Around a million, neighbouring floats lie 1/16 euro apart: ,50 is held exactly, but ,01
        // falls back to ,00.
        QTest::newRow("un millón y medio euro") << "1.000.000,50" << 100000050ll << QString();
        QTest::newRow("un millón y un céntimo")
            << "1.000.000,01" << -1ll << grande.arg("1.000.000,01", "1.000.000,00");
        // This is 2^24 + 1, halfway between two floats, and the tie goes to the even one below.
        QTest::newRow("más de 2^24 euros")
            << "16.777.217" << -1ll << grande.arg("16.777.217", "16.777.216,00");
        // Floats are 8192 euros apart here and the nearest lies 2047 below. The message quotes the
        // text without its outer blanks.
        QTest::newRow("noventa y nueve mil millones")
            << " 99.999.999.999 " << -1ll << grande.arg("99.999.999.999", "99.999.997.952,00");
        // What is no amount is refused as every price box refuses it.
        QTest::newRow("tres decimales")
            << "0,125" << -1ll
            << QStringLiteral("El importe \"0,125\" tiene más de dos decimales.");
        QTest::newRow("vacío") << "" << -1ll << QString();
    }

    void simple()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, centimos);
        QFETCH(QString, aviso);
        const ImporteLeido leido = LeerImporteSimple(texto);
        QCOMPARE(leido.centimos.value_or(-1), centimos);
        QCOMPARE(leido.aviso, aviso);
        // The float is widened before the product so that no second rounding to single precision
        // occurs. 0,35 is held as about 0.349999994, gives 34.9999994, and llround brings back 35.
        if (leido.centimos)
            QCOMPARE(qint64(std::llround(double(ImporteSimple(centimos)) * 100)), centimos);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestLeerImporte)
#include "tst_leerimporte.moc"
