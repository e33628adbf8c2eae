#include "platform/doctype.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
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
        if (line.startsWith("Exec="))
            return line.mid(5);
    }
    return {};
}

// What a desktop reads back from an Exec value: the string escapes first,
// then the quoting of the first argument.
QString firstArgument(const QString &exec)
{
    QString value;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size())
            value += exec[++i];
        else
            value += exec[i];
    }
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
        QVERIFY2(exec.endsWith("\" %f"), qPrintable(exec));
        QCOMPARE(firstArgument(exec), program);
        QString tryExec = program;
        tryExec.replace("\\", "\\\\");
        QVERIFY(entry.contains("\nTryExec=" + tryExec + "\n"));

        const QString mime = readAll(mimePackagePath(data));
        QVERIFY(mime.contains("<mime-type type=\"application/x-corvanta-tqr\">"));
        QVERIFY(mime.contains("<glob pattern=\"*.tqr\"/>"));
    }

    void refusesPathWithLineBreak()
    {
        const QString data = QDir::tempPath() + "/other";
        QVERIFY(!registerDocumentType("/tmp/x\nExec=/bin/evil", data));
        QVERIFY(!QFile::exists(desktopEntryPath(data)));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestDocType)
#include "tst_doctype.moc"
