/*
 * Registers the .tqr document type in a data folder of the test's own, then reads back the desktop
 * entry and MIME package to check them as a desktop would. The helpers undo the escaping of the
 * Exec line and list what is on disk, so that unregistering can be checked file by file.
 * Registering refreshes the MIME database in the background, so the unregister test waits for that
 * to finish before it goes on.
 */
#include "platform/doctype.h"
#include "support/testregistry.h"
#include "support/waits.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

namespace {

QString readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString execLine(const QString &entry)
{
    for (const QString &line : entry.split('\n')) {
        // Matches at the start of a line only, so a TryExec= line is not taken for it; mid(5)
        // drops the five characters of "Exec=".
        if (line.startsWith("Exec="))
            return line.mid(5);
    }
    return {};
}

// What a desktop reads back from an Exec value: the string escapes first,
// then the quoting of the first argument.
QString firstArgument(const QString &exec)
{
    // A backslash in the path is halved twice: four in the file become two in this loop and one in
    // the next. Without both passes the result could not equal the program's path.
    QString value;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size())
            value += exec[++i];
        else
            value += exec[i];
    }
    // An argument that does not open with a quote, or never closes it, gives an empty string,
    // which no program path in the tests equals.
    if (!value.startsWith('"'))
        return {};
    QString arg;
    for (qsizetype i = 1; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size())
            arg += value[++i];
        else if (value[i] == '"')
            return arg;
        else if (value[i] == '%' && i + 1 < value.size() && value[i + 1] == '%')
            arg += value[++i];
        else
            arg += value[i];
    }
    return {};
}

// Every file under `folder`, relative to it.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    // Hidden and system entries are listed too, so a leftover of either kind is not missed.
    // Folders are not listed, even empty ones.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

void write(const QString &path, const QByteArray &bytes)
{
    // Opening a file for writing does not create its folders, and these may not exist yet.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestDocType : public QObject
{
    Q_OBJECT
private slots:
    void writesEntryAndMimeType_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("plain") << "/opt/corvanta/Corvanta";
        QTest::newRow("spaces and eñe") << "/home/ana/Mis programas/Peña 1ª/Corvanta";
        // Holds the characters that need a backslash inside quotes (quote, backquote, dollar,
        // backslash), along with percent signs that must be doubled so as not to pass for field
        // codes.
        QTest::newRow("shell characters") << "/tmp/a\"b`c$HOME\\d;e&f%1%f/Corvanta";
    }

    void writesEntryAndMimeType()
    {
        QFETCH(QString, program);
        const QString data = QDir::tempPath() + "/data";
        QVERIFY(registerDocumentType(program, data));

        const QString entry = readAll(desktopEntryPath(data));
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY(entry.contains("\nMimeType=application/x-corvanta-tqr;\n"));
        const QString exec = execLine(entry);
        // The file argument has to stand outside the quotes; a %f in the program's own path does
        // not satisfy this.
        QVERIFY2(exec.endsWith("\" %f"), qPrintable(exec));
        QCOMPARE(firstArgument(exec), program);
        QString tryExec = program;
        // TryExec takes the string escapes but no quoting, so only backslashes change: $HOME\d is
        // written $HOME\\d.
        tryExec.replace("\\", "\\\\");
        QVERIFY(entry.contains("\nTryExec=" + tryExec + "\n"));

        const QString mime = readAll(mimePackagePath(data));
        QVERIFY(mime.contains("<mime-type type=\"application/x-corvanta-tqr\">"));
        QVERIFY(mime.contains("<glob pattern=\"*.tqr\"/>"));
    }

    // What the registration made, the caches its tools wrote included, goes; another
    // program's type and entry in the same folders stay known.
    void unregisterLeavesNothingOfIt_data()
    {
        QTest::addColumn<bool>("withAnother");
        QTest::newRow("alone") << false;
        QTest::newRow("beside another program") << true;
    }
    void unregisterLeavesNothingOfIt()
    {
        QFETCH(bool, withAnother);
        const QString data = QDir::tempPath() + "/unregister";
        // Both rows use this folder, and the "alone" row ends by requiring it to be empty, so
        // nothing may be left from an earlier run.
        QDir(data).removeRecursively();
        if (withAnother) {
            // The other program's files go in before the registration, so the database refresh
            // finds both types.
            write(data + "/mime/packages/otro.xml",
                  "<?xml version=\"1.0\"?>\n<mime-info "
                  "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                  "<mime-type type=\"application/x-otro\"><glob pattern=\"*.otro\"/>"
                  "</mime-type>\n</mime-info>\n");
            write(data + "/applications/otro.desktop",
                  "[Desktop Entry]\nType=Application\nName=Otro\nExec=otro %f\n"
                  "MimeType=application/x-otro;\n");
        }
        QVERIFY(registerDocumentType("/opt/corvanta/Corvanta", data));
        // Without the tool the caches below are never written and the test would prove nothing.
        QVERIFY2(!QStandardPaths::findExecutable("update-mime-database").isEmpty(),
                 "update-mime-database is not installed (Debian package shared-mime-info)");
        // The registration refreshes the database in the background; "version" is the last file
        // the tool writes.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(data + "/mime/version"), kLongWaitMs);
        // A globs2 line is weight:type:pattern; starting at the first colon leaves the weight out
        // of the check.
        QVERIFY(readAll(data + "/mime/globs2").contains(":application/x-corvanta-tqr:*.tqr"));
        // As the desktop's tool leaves its cache for these entries.
        write(data + "/applications/mimeinfo.cache",
              withAnother ? "[MIME Cache]\napplication/x-corvanta-tqr=corvanta.desktop;\n"
                            "application/x-otro=otro.desktop;\n"
                          : "[MIME Cache]\napplication/x-corvanta-tqr=corvanta.desktop;\n");

        // Called only once the background refresh has written its last file; a tool still running
        // could put caches back after they were removed.
        QVERIFY(unregisterDocumentType(data));

        if (!withAnother) {
            QCOMPARE(filesUnder(data), QStringList());
            // filesUnder() sees files only, so this catches empty folders left behind, such as
            // mime or applications.
            QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
            return;
        }
        // The database is read with no wait here, so it has to be free of the type by the time the
        // call returns.
        for (const QString &file : filesUnder(data))
            QVERIFY2(!readAll(data + "/" + file).contains("tqr"), qPrintable(file));
        QVERIFY(filesUnder(data).contains("mime/packages/otro.xml"));
        QVERIFY(filesUnder(data).contains("applications/otro.desktop"));
        // Only the line of the removed type goes; the heading and the other program's line stay
        // exactly as they were.
        QCOMPARE(readAll(data + "/applications/mimeinfo.cache"),
                 QString("[MIME Cache]\napplication/x-otro=otro.desktop;\n"));
        QVERIFY(readAll(data + "/mime/globs2").contains(":application/x-otro:*.otro\n"));
    }

    void refusesPathWithLineBreak()
    {
        const QString data = QDir::tempPath() + "/other";
        // Written as it is, the line break would end the Exec value and begin a second Exec key.
        // The refusal must also come before an entry is written.
        QVERIFY(!registerDocumentType("/tmp/x\nExec=/bin/evil", data));
        QVERIFY(!QFile::exists(desktopEntryPath(data)));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestDocType)
#include "tst_doctype.moc"
