/*
 * Checks the folder functions, the joining of paths and the lock that tells a first running
 * instance from a second. The expected data folder is read from XDG_DATA_HOME, the work folder
 * lies directly below it, and the lock is taken in that work folder.
 */
#include "platform/folders.h"
#include "platform/singleinstance.h"
#include "support/testregistry.h"

#include <QtTest>

class TestFolders : public QObject
{
    Q_OBJECT
private slots:
    void dataFolderAndWorkFolder()
    {
        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        QCOMPARE(specialFolder(kFolderAppData), data);
        QCOMPARE(RutaTrabajo(), data + "/Corvanta");
        // An unknown folder number gives an empty string, not some default folder.
        QCOMPARE(specialFolder(12345), QString());
        QVERIFY(!programFolder().isEmpty());
        QVERIFY(!programFolder().endsWith('/'));
    }

    void joinPath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("joined");
        QTest::newRow("plain") << "/d/Corvanta"
                               << "Cmb.tmp"
                               << "/d/Corvanta/Cmb.tmp";
        // Exactly one slash is left at the joint, whichever sides bring one. The rows below cover
        // the ends: "/" keeps its slash, and an empty folder adds none, or "x" would turn into
        // "/x".
        QTest::newRow("slashes") << "/d/Corvanta/"
                                 << "/Peñas"
                                 << "/d/Corvanta/Peñas";
        QTest::newRow("root") << "/"
                              << "x"
                              << "/x";
        QTest::newRow("no folder") << ""
                                   << "x"
                                   << "x";
    }

    void joinPath()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, joined);
        // The slot has the same name and hides the free function, hence the leading colons.
        QCOMPARE(::joinPath(folder, name), joined);
    }

    void secondInstanceLearnsItIsSecond()
    {
        const QString folder = RutaTrabajo(); // not there yet: the lock creates it
        {
            SingleInstance first(folder);
            QVERIFY(first.isFirst());
            // Made while the first is still alive. Both go at the closing brace, which frees the
            // lock, so the next one counts as first again.
            SingleInstance second(folder);
            QVERIFY(!second.isFirst());
        }
        SingleInstance again(folder);
        QVERIFY(again.isFirst());
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
