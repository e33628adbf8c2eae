#include "support/fuentes.h"
#include "support/testregistry.h"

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
            QStringLiteral(R"re(\b(qWaitForWindow(?:Exposed|Active|Focused)))re") + oneArgument +
            QStringLiteral(
                R"re(|\b(QTRY_(?:VERIFY2?|COMPARE))\(|\.(wait|waitForStarted|waitForFinished|waitForReadyRead)\(\))re"));
        QVERIFY2(defaultLimit.isValid(), qPrintable(defaultLimit.errorString()));
        QStringList offenders;
        for (const LineaEncontrada &l :
             buscarEnFuentes(tests, {"*.cpp", "*.h"}, defaultLimit, {"platform/tst_testwaits.cpp"}))
            offenders << QStringLiteral("%1:%2: %3 waits on Qt's default limit")
                             .arg(l.ruta)
                             .arg(l.linea)
                             .arg(l.coincidencia.captured(0));
        QVERIFY2(offenders.isEmpty(), qPrintable("\n" + offenders.join('\n')));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestTestWaits)
#include "tst_testwaits.moc"
