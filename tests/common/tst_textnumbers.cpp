/*
 * Checks the conversions between text and values: Windows-1252 bytes, numbers written the Spanish
 * way with dots for thousands and a comma for decimals, rounding, and dates. Where a conversion
 * has an inverse, the same row is often used in both directions. Refusals are expected as an empty
 * optional or an invalid QDate.
 */
#include "common/numberformat.h"
#include "common/oledate.h"
#include "common/win1252.h"
#include "support/testregistry.h"

#include <QtTest>

class TestTextNumbers : public QObject
{
    Q_OBJECT
private slots:
    void everyByteRoundTrips()
    {
        // Takes in byte 0, which must not end the text, and the bytes to which the code page gives
        // no character.
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = fromWindows1252(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(toWindows1252(text), all);
    }

    void windows1252Characters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("spanish") << QStringLiteral("Peña 1ª é")
                                 << QByteArray("Pe\xf1"
                                               "a 1\xaa \xe9");
        // These characters lie above U+00FF yet take one byte each in Windows-1252, so cutting off
        // the high byte would not do.
        QTest::newRow("euro and quotes") << QStringLiteral("\u20ac\u201c\u201d\u2026\u0178")
                                         << QByteArray("\x80\x93\x94\x85\x9f");
        QTest::newRow("undefined bytes kept")
            << QStringLiteral("\u0081\u009d") << QByteArray("\x81\x9d");
        // Each character without a byte becomes one question mark. The second is a surrogate pair,
        // two QChars in the text, and still gives a single one.
        QTest::newRow("outside the code page")
            << QStringLiteral("a\u4e2d\U0001F600b") << QByteArray("a??b");
    }
    void windows1252Characters()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(toWindows1252(text), bytes);
        // A question mark that replaced a character cannot be turned back, so those rows are
        // tested in one direction only.
        if (!bytes.contains('?'))
            QCOMPARE(fromWindows1252(bytes), text);
    }

    void formatting_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // The comma and dot of the pattern only say where grouping and decimals go; the output
        // uses a dot for groups and a comma for decimals.
        QTest::newRow("count") << 1296.0 << "#,##0"
                               << "1.296";
        QTest::newRow("millions") << 4782969.0 << "#,##0"
                                  << "4.782.969";
        QTest::newRow("zero count") << 0.0 << "#,##0"
                                    << "0";
        QTest::newRow("small") << 999.0 << "#,##0"
                               << "999";
        QTest::newRow("negative") << -1234.0 << "#,##0"
                                  << "-1.234";
        QTest::newRow("money") << 925.5 << "#,##0.#0"
                               << "925,50";
        QTest::newRow("money grouped") << 1234567.891 << "#,##0.#0"
                                       << "1.234.567,89";
        QTest::newRow("money zero") << 0.0 << "#,##0.#0"
                                    << "0,00";
        // Halves move away from zero here, in both directions, so 2.5 gives 3 and not the even 2.
        QTest::newRow("half away from zero") << 2.5 << "#,##0"
                                             << "3";
        QTest::newRow("negative half") << -2.5 << "#,##0"
                                       << "-3";
        QTest::newRow("optional decimals") << 3.1 << "0.##"
                                           << "3,1";
        // The sign goes once the value rounds to zero: no "-0,00".
        QTest::newRow("tiny negative") << -0.001 << "0.00"
                                       << "0,00";
    }
    void formatting()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(formatNumber(value, pattern), expected);
    }

    void formattingIgnoresMachineLocale()
    {
        const QLocale saved;
        // US English swaps the two separators. If the default locale were used, the number would
        // come out as "1,296.50" and the Spanish text would not be read as 1296.5.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(formatNumber(1296.5, u"#,##0.#0"), QStringLiteral("1.296,50"));
        QCOMPARE(parseNumber(u"1.296,5"), std::optional<double>(1296.5));
        QLocale::setDefault(saved);
    }

    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "1296" << true << 1296.0;
        QTest::newRow("grouped") << "1.296" << true << 1296.0;
        QTest::newRow("decimals") << " 925,50 " << true << 925.5;
        QTest::newRow("negative") << "-1.234.567,8" << true << -1234567.8;
        QTest::newRow("leading comma") << ",5" << true << 0.5;
        // A dot can only separate thousands here, so it needs three digits after it. This is
        // stricter than LeerImporte, which takes "1.5" as one euro fifty.
        QTest::newRow("short group") << "1.5" << false << 0.0;
        QTest::newRow("long first group") << "1234.567" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("letters") << "12a" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
        // These count as digits in Unicode, so a check with QChar::isDigit would let them through.
        QTest::newRow("arabic digits") << "\u0661\u0662" << false << 0.0;
    }
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto got = parseNumber(text);
        QCOMPARE(got.has_value(), valid);
        // The value column of a refused row is a filler and is not compared.
        if (valid)
            QCOMPARE(*got, value);
    }

    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("even");
        QTest::addColumn<double>("away");
        // The two functions part only on exact halves: 0.5 goes to 0 or 1, while 1.5 goes to 2
        // either way, as the even neighbour is also the one away from zero.
        QTest::newRow("0.5") << 0.5 << 0 << 0.0 << 1.0;
        QTest::newRow("1.5") << 1.5 << 0 << 2.0 << 2.0;
        QTest::newRow("2.5") << 2.5 << 0 << 2.0 << 3.0;
        QTest::newRow("-2.5") << -2.5 << 0 << -2.0 << -3.0;
        QTest::newRow("-3.5") << -3.5 << 0 << -4.0 << -4.0;
        QTest::newRow("not a half") << 2.51 << 0 << 3.0 << 3.0;
        // 0.125 is exact in binary, so this is a true half at the second decimal. A value such as
        // 0.145 is not, and would test something else.
        QTest::newRow("cents") << 0.125 << 2 << 0.12 << 0.13;
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, even);
        QFETCH(double, away);
        QCOMPARE(roundHalfEven(value, decimals), even);
        QCOMPARE(roundHalfAwayFromZero(value, decimals), away);
    }

    void oleDates_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<QDate>("date");
        QTest::newRow("epoch") << 0.0 << QDate(1899, 12, 30);
        // Day 61 is 30 December 1899 plus 61 real days, with February 1900 counted as 28 days
        // long.
        QTest::newRow("1900-03-01") << 61.0 << QDate(1900, 3, 1);
        QTest::newRow("2015-08-21") << 42237.0 << QDate(2015, 8, 21);
        QTest::newRow("before epoch") << -1.0 << QDate(1899, 12, 29);
    }
    void oleDates()
    {
        QFETCH(double, days);
        QFETCH(QDate, date);
        QCOMPARE(toOleDate(date), days);
        QCOMPARE(fromOleDate(days), date);
    }

    void oleDateTimeOfDayAndGarbage()
    {
        // The fraction is the time of day and is dropped: .75 is six in the evening of the same
        // date.
        QCOMPARE(fromOleDate(42237.75), QDate(2015, 8, 21));
        // For negative values the whole part still names the day, so -1.5 belongs to day -1.
        // Rounding down would give -2, the 28th.
        QCOMPARE(fromOleDate(-1.5), QDate(1899, 12, 29));
        QVERIFY(!fromOleDate(std::numeric_limits<double>::quiet_NaN()).isValid());
        // Far beyond what an integer can hold, so the range must be checked before the number is
        // converted to a day count.
        QVERIFY(!fromOleDate(1e300).isValid());
    }

    void shortDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("2000s") << "21/08/15" << QDate(2015, 8, 21);
        QTest::newRow("pivot low") << "01/01/00" << QDate(2000, 1, 1);
        // Two-digit years up to 69 fall in the 2000s and those from 70 on in the 1900s.
        QTest::newRow("pivot 69") << "31/12/69" << QDate(2069, 12, 31);
        QTest::newRow("pivot 70") << "01/01/70" << QDate(1970, 1, 1);
        QTest::newRow("1990s") << "15/05/99" << QDate(1999, 5, 15);
        // Day first, then month: this is 1 February, and the leading zeros may be missing.
        QTest::newRow("short parts") << "1/2/06" << QDate(2006, 2, 1);
        QTest::newRow("four digits") << "29/02/2016" << QDate(2016, 2, 29);
        QTest::newRow("no such day") << "30/02/15" << QDate();
        QTest::newRow("month 13") << "01/13/15" << QDate();
        QTest::newRow("missing year") << "01/12" << QDate();
        QTest::newRow("letters") << "aa/bb/cc" << QDate();
        QTest::newRow("three-digit year") << "01/01/123" << QDate();
    }
    void shortDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(parseShortDate(text), date);
        // Only texts written dd/mm/yy, eight characters long, can come back unchanged; "1/2/06"
        // and a four-digit year are read but written differently.
        if (date.isValid() && text.size() == 8)
            QCOMPARE(formatShortDate(date), text);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestTextNumbers)
#include "tst_textnumbers.moc"
