/*
 * Checks how a typed amount and the price of one bet become a number of columns, one table row per
 * case. The text is read in the Spanish way, divided by the price and rounded down, and an amount
 * that cannot be read or pays for no column gives no value, which the table shows as -1.
 */
#include "quick/importe.h"
#include "support/testregistry.h"

#include <QTest>

class TestImporte : public QObject
{
    Q_OBJECT
private slots:
    void columnas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("precio");
        QTest::addColumn<qint64>("columnas"); // -1: nothing written

        QTest::newRow("precio mostrado") << QStringLiteral("4,50 €") << 0.75 << qint64(6);
        QTest::newRow("redondea hacia abajo") << QStringLiteral("1,59") << 0.75 << qint64(2);
        // A leading separator opens the cents, as in every price box.
        QTest::newRow("coma inicial") << QStringLiteral(",75") << 0.75 << qint64(1);
        QTest::newRow("punto inicial") << QStringLiteral(".3") << 0.75 << qint64(-1);
        QTest::newRow("dos comas") << QStringLiteral(",,5") << 0.5 << qint64(-1);
        // Three digits after a point make it a thousands separator: 1500 / 0.75 = 2000. The comma
        // in the next row gets no such reading, so its third decimal is refused.
        QTest::newRow("punto de miles") << QStringLiteral("1.500") << 0.75 << qint64(2000);
        QTest::newRow("tres decimales") << QStringLiteral("1,555") << 0.75 << qint64(-1);
        QTest::newRow("cero") << QStringLiteral("0") << 0.75 << qint64(-1);
        QTest::newRow("vacío") << QString() << 0.75 << qint64(-1);
        QTest::newRow("ilegible") << QStringLiteral("abc") << 0.75 << qint64(-1);
        // With a price of zero there is nothing to divide by, so no count comes back.
        QTest::newRow("sin precio") << QStringLiteral("3") << 0.0 << qint64(-1);
        // A point before one or two digits is the decimal one.
        QTest::newRow("punto decimal") << QStringLiteral("1.5") << 0.75 << qint64(2);
        QTest::newRow("exponente") << QStringLiteral("1e3") << 0.75 << qint64(-1);
        QTest::newRow("menos de una apuesta") << QStringLiteral("0,50 €") << 0.75 << qint64(-1);
        // The amount would pay for over 133 thousand million columns; the result stops at 4782969,
        // which is 3 to the 14th.
        QTest::newRow("todas las columnas")
            << QStringLiteral("99.999.999.999,00 €") << 0.75 << qint64(4782969);
        // A price read as a single-precision number counts in whole cents.
        QTest::newRow("precio de 0,30") << QStringLiteral("0,90") << double(0.3f) << qint64(3);
    }
    void columnas()
    {
        QFETCH(QString, texto);
        QFETCH(double, precio);
        QFETCH(qint64, columnas);
        QCOMPARE(ColumnasDelImporte(texto, precio).value_or(-1), columnas);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestImporte)
#include "tst_importe.moc"
