/*
 * Checks the MD5 class's uppercase hexadecimal digests against fixed pairs and against Qt's own
 * QCryptographicHash. Table-driven tests cover known texts and lengths around the 64-byte block
 * edge, then ten thousand random texts compare the two implementations. These tests build a new
 * MD5 for each digest; the last one reuses a single object, so state left over from an earlier
 * text would show there.
 */
#include "betfiles/md5.h"
#include "support/testregistry.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtTest>

class TestMd5 : public QObject
{
    Q_OBJECT

private slots:
    void rfcVectors_data();
    void rfcVectors();
    void blockBoundaries_data();
    void blockBoundaries();
    void headerOfAnOfficialFile();
    void randomTextsAgreeWithQt();
    void oneObjectDigestsSeveralTexts();
};

void TestMd5::rfcVectors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digest");
    QTest::newRow("empty") << ""
                           << "D41D8CD98F00B204E9800998ECF8427E";
    QTest::newRow("a") << "a"
                       << "0CC175B9C0F1B6A831C399E269772661";
    QTest::newRow("abc") << "abc"
                         << "900150983CD24FB0D6963F7D28E17F72";
    QTest::newRow("message digest") << "message digest"
                                    << "F96B697D7CB7938D525A2F31AAF161D0";
    QTest::newRow("alphabet") << "abcdefghijklmnopqrstuvwxyz"
                              << "C3FCD3D76192E4007DFB496CCA67E13B";
    QTest::newRow("alphanumeric")
        << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        << "D174AB98D277D9F5A5611C2C9F419D9F";
    QTest::newRow("digits") << QString("1234567890").repeated(8)
                            << "57EDF4A22BE3C955AC49DA2E2107B67A";
}

void TestMd5::rfcVectors()
{
    QFETCH(QString, text);
    QFETCH(QString, digest);
    QCOMPARE(MD5().DigestStrToHexStr(text), digest);
}

void TestMd5::blockBoundaries_data()
{
    QTest::addColumn<int>("length");
    // MD5 pads with at least one byte plus an eight-byte length, so 55 bytes just fill a block (55
    // + 9 = 64) while 56 spill into a second. 119 and 120 repeat that edge one block later, and 64
    // and 128 leave a final block made of padding alone.
    for (int n : {55, 56, 57, 63, 64, 65, 119, 120, 128})
        QTest::newRow(QByteArray::number(n)) << n;
}

void TestMd5::blockBoundaries()
{
    QFETCH(int, length);
    QByteArray bytes;
    for (int i = 0; i < length; ++i)
        bytes.append(char('0' + i % 10));
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
    QCOMPARE(MD5().DigestStrToHexStr(QString::fromLatin1(bytes)), expected);
}

void TestMd5::headerOfAnOfficialFile()
{
    QCOMPARE(MD5().DigestStrToHexStr("22015/00712342520015000"),
             QStringLiteral("69A4624DC38303290B6FAE72D1B9B9BB"));
}

void TestMd5::randomTextsAgreeWithQt()
{
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator rng(20151);
    for (int k = 0; k < 10000; ++k) {
        // bounded(300) gives 0 to 299, so the range takes in the empty text and texts of several
        // blocks.
        const int length = int(rng.bounded(300));
        QByteArray bytes(length, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(rng.bounded(0x20, 0x7F)); // ASCII: one byte a character either way
        const QString mine = MD5().DigestStrToHexStr(QString::fromLatin1(bytes));
        const QString theirs = QString::fromLatin1(
            QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
        if (mine != theirs)
            QFAIL(qPrintable("differs for " + QString::fromLatin1(bytes)));
    }
}

void TestMd5::oneObjectDigestsSeveralTexts()
{
    MD5 md5;
    const QString first = md5.DigestStrToHexStr("abc");
    const QString second = md5.DigestStrToHexStr("22015/00712342520015000");
    // A reused object must give what a fresh one gives; these fail if buffers or counters from the
    // first text leak into the second.
    QCOMPARE(first, MD5().DigestStrToHexStr("abc"));
    QCOMPARE(second, MD5().DigestStrToHexStr("22015/00712342520015000"));
    // Text beyond ASCII digests its Windows-1252 bytes.
    QCOMPARE(md5.DigestStrToHexStr(QStringLiteral("ñ€")),
             QString::fromLatin1(
                 QCryptographicHash::hash(QByteArray("\xF1\x80"), QCryptographicHash::Md5)
                     .toHex()
                     .toUpper()));
}

CORVANTA_TEST_GUILESS_MAIN(TestMd5)
#include "tst_md5.moc"
