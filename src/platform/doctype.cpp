#include "platform/doctype.h"

#include "platform/folders.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

bool writeWhole(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return file.commit();
}

void refreshCache(const QString &tool, const QString &folder)
{
    const QString exe = QStandardPaths::findExecutable(tool);
    if (!exe.isEmpty())
        QProcess::startDetached(exe, {folder});
}

} // namespace

QString desktopEntryPath(const QString &dataFolder)
{
    return joinPath(dataFolder, QStringLiteral("applications/corvanta.desktop"));
}

QString mimePackagePath(const QString &dataFolder)
{
    return joinPath(dataFolder, QStringLiteral("mime/packages/corvanta-tqr.xml"));
}

QString desktopExecArgument(const QString &argument)
{
    for (const QChar c : argument) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c.isNull())
            return {};
    }
    // Two layers: the Exec quoting rules, then the escapes of a desktop-entry
    // string value, which turn every backslash of the first layer into two.
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool registerDocumentType(const QString &programPath, const QString &dataFolder)
{
    const QString program = desktopExecArgument(QFileInfo(programPath).absoluteFilePath());
    if (program.isEmpty())
        return false;

    // TryExec makes desktops drop the entry once the program is gone (a purged package, a
    // removed folder) instead of keeping a launcher that starts nothing.
    QString tryExec = QFileInfo(programPath).absoluteFilePath();
    tryExec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Corvanta\n"
                                         "Comment=Quinielas de Corvanta\n"
                                         "TryExec=%1\n"
                                         "Exec=%2 %f\n"
                                         "MimeType=%3;\n"
                                         "Terminal=false\n"
                                         "NoDisplay=true\n")
                              .arg(tryExec, program, QLatin1String(kDocumentMimeType));
    const QString mime =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"%1\">\n"
            "    <comment>Quiniela de Corvanta</comment>\n"
            "    <glob pattern=\"*.tqr\"/>\n"
            "  </mime-type>\n"
            "</mime-info>\n")
            .arg(QLatin1String(kDocumentMimeType));

    const bool ok = writeWhole(desktopEntryPath(dataFolder), entry.toUtf8()) &&
                    writeWhole(mimePackagePath(dataFolder), mime.toUtf8());
    if (ok) {
        refreshCache(QStringLiteral("update-mime-database"), joinPath(dataFolder, "mime"));
        refreshCache(QStringLiteral("update-desktop-database"),
                     joinPath(dataFolder, "applications"));
    }
    return ok;
}
