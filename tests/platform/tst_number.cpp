/*
 * Runs tables of typed texts through the free functions readNumber and allDigits and compares each
 * result with the one its row expects. Qt Test calls the _data slot before the slot it is named
 * after, so a column and its fetch must agree in name and type. The two tables share no state, and
 * a new case needs just a new row.
 */
#include "platform/number.h"
#include "support/testregistry.h"

#include <QtTest>

// The one reading of a number a player typed: the whole text, ASCII digits only, up to a maximum.
class TestNumber : public QObject
{
    Q_OBJECT
private slots:
    void readNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value"); // -1: no number
        const int top = 2147483647;
        QTest::newRow("a digit") << "7" << top << 7;
        QTest::newRow("zero") << "0" << top << 0;
        QTest::newRow("leading zeros") << "0070" << top << 70;
        // 201 characters that still mean 5: a long text is not an overflow by itself.
        QTest::newRow("many leading zeros") << QString(200, u'0') + u'5' << top << 5;
        QTest::newRow("the largest int") << "2147483647" << top << top;
        QTest::newRow("past the largest int") << "2147483648" << top << -1;
        QTest::newRow("far past any int") << "99999999999999999999999" << top << -1;
        // The maximum is inclusive: with 70 as the limit, "70" reads as 70 and "71" gives no
        // number.
        QTest::newRow("at the maximum") << "70" << 70 << 70;
        QTest::newRow("past the maximum") << "71" << 70 << -1;
        QTest::newRow("empty") << "" << top << -1;
        QTest::newRow("blank around") << " 12 " << top << -1;
        QTest::newRow("a sign") << "+12" << top << -1;
        QTest::newRow("negative") << "-1" << top << -1;
        QTest::newRow("a letter after") << "12x9" << top << -1;
        QTest::newRow("a letter before") << "Jornada 10" << top << -1;
        QTest::newRow("thousands point") << "1.000" << top << -1;
        QTest::newRow("decimal comma") << "1,5" << top << -1;
        // Unicode counts these as decimal digits, so QChar::isDigit would accept them; the reading
        // must not.
        QTest::newRow("fullwidth digits") << QStringLiteral("\uff11\uff12") << top << -1;
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662") << top << -1;
        QTest::newRow("superscript digit") << QStringLiteral("2\u00b2") << top << -1;
    }

    void readNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, maximum);
        QFETCH(int, value);
        // Without the leading :: the name would find this slot, not the function under test.
        const std::optional<int> read = ::readNumber(text, maximum);
        QCOMPARE(read.has_value(), value >= 0);
        if (read)
            QCOMPARE(*read, value);
    }

    void allDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        // An empty text holds nothing but digits, so it passes here though readNumber refuses it.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("ASCII") << "0123456789" << true;
        QTest::newRow("blank") << "1 2" << false;
        QTest::newRow("fullwidth") << QStringLiteral("1\uff12") << false;
        QTest::newRow("Devanagari") << QStringLiteral("\u0967") << false;
    }

    void allDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        QCOMPARE(::allDigits(text), digits);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestNumber)
#include "tst_number.moc"
