/*
 * Runs aEntero16, aEntero32 and valorNumerico over tables of cases, covering rounding, 16-bit
 * overflow and the number read from the start of a text.
 */
#include "common/conversiones.h"
#include "platform/error.h"
#include "support/testregistry.h"

#include <QtTest>

class TestConversiones : public QObject
{
    Q_OBJECT
private slots:
    void wholeNumbers_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("esperado"); // 99999: overflow
        // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. That decides the limits
        // too: 32767.5 becomes 32768 and overflows, while -32768.5 becomes -32768 and fits.
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("212.26") << 4882.0 / 23 << 212;
        QTest::newRow("32767.4") << 32767.4 << 32767;
        QTest::newRow("32767.5") << 32767.5 << 99999;
        QTest::newRow("-32768.5") << -32768.5 << -32768;
        QTest::newRow("-32769") << -32769.0 << 99999;
        QTest::newRow("nan") << std::nan("") << 99999;
    }

    void wholeNumbers()
    {
        QFETCH(double, valor);
        QFETCH(int, esperado);
        if (esperado == 99999) {
            try {
                aEntero16(valor);
                QFAIL("no overflow");
            } catch (const Error &e) {
                QCOMPARE(e.description(), QString("Desbordamiento"));
            }
            // Values too large for 16 bits must still convert to 32. NaN is left out because
            // lround has no defined result for it.
            if (!std::isnan(valor))
                QCOMPARE(aEntero32(valor), qint32(std::lround(valor)));
        } else {
            QCOMPARE(int(aEntero16(valor)), esperado);
        }
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("zeros first") << "08335" << 8335.0;
        QTest::newRow("letters") << "x" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("decimals then text") << " 12.5x" << 12.5;
        QTest::newRow("negative") << "-30" << -30.0;
        // Blanks are skipped even between digits, whereas a comma ends the number.
        QTest::newRow("blanks inside") << "1 2" << 12.0;
        QTest::newRow("comma ends") << "7,5" << 7.0;
    }

    void leadingNumber()
    {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QCOMPARE(valorNumerico(texto), valor);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestConversiones)
#include "tst_conversiones.moc"
