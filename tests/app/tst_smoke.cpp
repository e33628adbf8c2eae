#include "support/testregistry.h"

#include <QApplication>
#include <QtTest>

class TestSmoke : public QObject
{
    Q_OBJECT
private slots:
    void isolatedFolders()
    {
        // run-isolated.sh gives every test program a private home
        QVERIFY(qEnvironmentVariable("HOME").contains(QStringLiteral("corvanta-test.")));
    }
};

CORVANTA_TEST_MAIN(TestSmoke)
#include "tst_smoke.moc"
