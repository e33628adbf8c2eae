#include "support/testregistry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// A test that waits on Qt's default limits (5 s for a window, QTRY_* and a signal spy, 30 s for
// a process) fails on a busy machine where it passes alone: every such wait in the tests states
// its limit, kLongWaitMs of support/waits.h.
class TestTestWaits : public QObject
{
    Q_OBJECT
private slots:
    void everyWaitStatesItsLimit()
    {
        const QString tests = QStringLiteral(CORVANTA_SOURCE_DIR "/tests");
        // One argument, which may hold one level of parentheses ("v.get()").
        const QString oneArgument = QStringLiteral(R"(\((?:[^(),]|\([^()]*\))*\))");
        const QRegularExpression defaultLimit(
            QStringLiteral(R"(\b(qWaitForWindow(?:Exposed|Active|Focused))") + oneArgument +
            QStringLiteral(
                R"(|\b(QTRY_(?:VERIFY2?|COMPARE))\(|\.(wait|waitForStarted|waitForFinished|waitForReadyRead)\(\))"));
        QStringList offenders;
        QDirIterator it(tests, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        int scanned = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String("/tst_testwaits.cpp")))
                continue;
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++scanned;
            int line = 0;
            while (!file.atEnd()) {
                ++line;
                const auto m = defaultLimit.match(QString::fromUtf8(file.readLine()));
                if (m.hasMatch())
                    offenders << QStringLiteral("%1:%2: %3 waits on Qt's default limit")
                                     .arg(path.mid(tests.size() + 1))
                                     .arg(line)
                                     .arg(m.captured(0));
            }
        }
        QVERIFY(scanned > 0);
        QVERIFY2(offenders.isEmpty(), qPrintable("\n" + offenders.join('\n')));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestTestWaits)
#include "tst_testwaits.moc"
