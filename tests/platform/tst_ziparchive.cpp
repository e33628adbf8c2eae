/*
 * Writes small zip archives with QuaZip, unpacks them with Zip::extract, and checks both the
 * result it returns and what is left on disk. The tests describe each archive as a list of Entry
 * values, which writeZip stores in the order given, and that order matters where a good entry has
 * to come before a bad one. Each test works in its own temporary folder, so none depends on
 * another having run.
 */
#include "platform/ziparchive.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QtTest>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace {

struct Entry
{
    QString name;
    QByteArray data;
    bool symlink = false;
};

// A failed QVERIFY in here returns from this helper only: the test is marked as failed, but its
// caller goes on. Writing to an existing path replaces that archive.
void writeZip(const QString &path, const QList<Entry> &entries)
{
    QuaZip zip(path);
    QVERIFY(zip.open(QuaZip::mdCreate));
    for (const Entry &e : entries) {
        QuaZipNewInfo info(e.name);
        // The high 16 bits of the external attributes hold the Unix mode: 0120000 marks a symbolic
        // link and 0777 its permissions. The entry's data is then the link's target.
        if (e.symlink)
            info.externalAttr = quint32(0120777) << 16;
        QuaZipFile file(&zip);
        QVERIFY(file.open(QIODevice::WriteOnly, info));
        file.write(e.data);
        file.close();
    }
    zip.close();
}

} // namespace

class TestZipArchive : public QObject
{
    Q_OBJECT

private slots:
    void unpacksInsideTheFolder()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath("datos.zip");
        writeZip(archive, {{"Corvanta.exe", "programa"}, {"sub/ayuda.txt", "texto"}});
        const QString target = dir.filePath("destino");
        QDir().mkpath(target);
        const Zip::Result r = Zip::extract(archive, target);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.extracted, (QStringList{"Corvanta.exe", "sub/ayuda.txt"}));
        QFile f(target + "/sub/ayuda.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("texto"));
    }

    void refusesHostileArchives_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("symlink");
        QTest::newRow("dotdot") << "../x" << false;
        // From a/b this goes down one folder and up two, ending at a/x, outside the target.
        QTest::newRow("inner dotdot") << "a/../../x" << false;
        QTest::newRow("absolute") << "/tmp/x" << false;
        QTest::newRow("drive") << "C:/x" << false;
        QTest::newRow("backslash") << "..\\x" << false;
        QTest::newRow("symlink") << "enlace" << true;
        QTest::newRow("working name of a file beside") << "bueno.txt.corvanta-tmp" << false;
        QTest::newRow("working name in a folder") << "sub.corvanta-tmp/x" << false;
    }
    void refusesHostileArchives()
    {
        QFETCH(QString, name);
        QFETCH(bool, symlink);
        QTemporaryDir dir;
        // Two levels deep, so that a name climbing one level lands in "a", still inside the
        // temporary folder, where the last check sees it.
        const QString target = dir.filePath("a/b");
        QDir().mkpath(target);
        const QString archive = dir.filePath("malo.zip");
        // The good entry comes first: a refusal must leave not even bueno.txt behind.
        writeZip(archive, {{"bueno.txt", "antes"}, {name, "/etc/passwd", symlink}});
        const Zip::Result r = Zip::extract(archive, target);
        QVERIFY(!r.ok);
        QVERIFY(r.error.startsWith("El archivo comprimido malo.zip no es válido"));
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(QDir(dir.filePath("a")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"b"});
    }

    // A failure half way removes every file written before it, under the name it was written at.
    void aFailureHalfWayRemovesWhatWasWritten()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath("roto.zip");
        // "b" is a file, so "b/c" can't be created beneath it and the fourth entry fails after
        // others could be written. The dotted names resolve to "uno" and "dos/tres".
        writeZip(archive, {{"uno/.", "1"}, {"dos/./tres", "3"}, {"b", "x"}, {"b/c", "y"}});
        const QString target = dir.filePath("destino");
        QDir().mkpath(target);
        const Zip::Result r = Zip::extract(archive, target);
        QVERIFY(!r.ok);
        // Looks for files only, so an empty folder left behind doesn't fail the test.
        QDirIterator it(target, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY2(!it.hasNext(), qPrintable(it.hasNext() ? it.next() : QString()));

        // Without the clash over "b" the same dotted names unpack, so they weren't what failed
        // above.
        writeZip(archive, {{"uno/.", "1"}, {"dos/./tres", "3"}});
        const Zip::Result whole = Zip::extract(archive, target);
        QVERIFY2(whole.ok, qPrintable(whole.error));
        QCOMPARE(whole.extracted, (QStringList{"uno", "dos/tres"}));
        QVERIFY(QFileInfo(target + "/uno").isFile());
    }

    void refusesTooManyOrTooBig()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath("grande.zip");
        // Three entries exceed a limit of 2, and 3002 bytes in all exceed 2000. The repeated
        // letter compresses to far less than that, so only the unpacked size can trip the second
        // limit.
        writeZip(archive, {{"a", QByteArray(3000, 'a')}, {"b", "b"}, {"c", "c"}});
        Zip::Limits few;
        few.maxEntries = 2;
        QVERIFY(!Zip::extract(archive, dir.path(), few).ok);
        Zip::Limits small;
        small.maxUnpackedBytes = 2000;
        QVERIFY(!Zip::extract(archive, dir.path(), small).ok);
        QVERIFY(!QFile::exists(dir.filePath("a")));

        QFile garbage(dir.filePath("roto.zip"));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("PK no es un zip");
        garbage.close();
        QVERIFY(!Zip::extract(garbage.fileName(), dir.path()).ok);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestZipArchive)
#include "tst_ziparchive.moc"
