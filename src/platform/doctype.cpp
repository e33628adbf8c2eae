/*
 * Writes and takes back two files under the user's data folder, a desktop entry and a MIME
 * package, and keeps the caches built from them in step. Registering writes both and starts the
 * cache tools without waiting for them. Unregistering deletes both first, then runs the tools to
 * their end, because the clean-up that follows goes by what is left on the disk.
 */
#include "platform/doctype.h"

#include "platform/folders.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr char kDesktopEntryName[] = "corvanta.desktop";

// A folder that can't be made is not reported here: the open inside it then fails and gives the
// false.
bool writeWhole(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return file.commit();
}

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void refreshCache(const QString &tool, const QString &folder)
{
    const QString exe = QStandardPaths::findExecutable(tool);
    if (!exe.isEmpty())
        QProcess::startDetached(exe, {folder});
}

// Waits for the tool to end, unlike refreshCache(): removeFromDesktopCache() reads the cache
// straight afterwards.
void refreshCacheNow(const QString &tool, const QString &folder)
{
    const QString exe = QStandardPaths::findExecutable(tool);
    if (!exe.isEmpty() && QFileInfo(folder).isDir())
        QProcess::execute(exe, {folder});
}

// Everything of a MIME database but its "packages" folder is generated from the packages; with
// none left it describes nothing and goes whole.
void removeEmptyMimeDatabase(const QString &mime)
{
    const QDir packages(joinPath(mime, QStringLiteral("packages")));
    // With our package already removed, an XML file found here is another program's: the database
    // is rebuilt without our type and kept.
    if (!packages.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::Hidden).isEmpty()) {
        refreshCacheNow(QStringLiteral("update-mime-database"), mime);
        return;
    }
    QDir database(mime);
    if (!database.exists())
        return;
    const auto entries = database.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // A link to a folder is removed as a link, never entered, so nothing outside the database
        // is deleted. From a real folder only the XML files go, and rmdir() then takes it only if
        // that left it empty; the same holds for the database folder at the end.
        if (entry.isDir() && !entry.isSymLink()) {
            QDir media(entry.filePath());
            for (const QString &type : media.entryList({QStringLiteral("*.xml")}, QDir::Files))
                media.remove(type);
            database.rmdir(entry.fileName());
        } else {
            database.remove(entry.fileName());
        }
    }
    QDir(QFileInfo(mime).path()).rmdir(QFileInfo(mime).fileName());
}

// The desktop's cache of which entry opens which type, without our entry: refreshed by its
// tool, or by hand where the tool is gone; dropped when it names no entry.
void removeFromDesktopCache(const QString &applications)
{
    refreshCacheNow(QStringLiteral("update-desktop-database"), applications);
    const QString cache = joinPath(applications, QStringLiteral("mimeinfo.cache"));
    QFile file(cache);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray ours(kDesktopEntryName);
        QByteArray kept;
        bool named = false;
        // Each line with an equals sign gives a type and its entries.
        // "a/b=corvanta.desktop;other.desktop;" is kept as "a/b=other.desktop;", while a line
        // naming our entry alone is dropped. Lines without the sign, such as a header, are kept
        // but don't count as naming an entry, so they can't keep the cache file alive.
        for (const QByteArray &line : file.readAll().split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals < 0) {
                if (!line.isEmpty())
                    kept += line + '\n';
                continue;
            }
            QByteArray entries;
            for (const QByteArray &entry : line.mid(equals + 1).split(';')) {
                if (!entry.isEmpty() && entry != ours)
                    entries += entry + ';';
            }
            if (!entries.isEmpty()) {
                kept += line.left(equals + 1) + entries + '\n';
                named = true;
            }
        }
        file.close();
        if (!named)
            QFile::remove(cache);
        else if (kept != readWhole(cache))
            writeWhole(cache, kept);
    }
    QDir(QFileInfo(applications).path()).rmdir(QFileInfo(applications).fileName());
}

} // namespace

QString desktopEntryPath(const QString &dataFolder)
{
    return joinPath(dataFolder, QStringLiteral("applications/") + QLatin1String(kDesktopEntryName));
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
    // Must follow the loop, so that the backslashes added there are doubled too: a$b becomes a\$b,
    // then a\\$b. A percent sign is doubled because a single one starts a field code, such as the
    // %f of our Exec line.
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
    // TryExec is a plain string value, not an argument: it takes the second layer of escapes only,
    // without quotes or doubled percent signs.
    tryExec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // One arg() call fills in all three values, so a path that itself holds "%2" is not
    // substituted again; %f has no digit and reaches the file as it stands.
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

    // The package is written only once the entry is, and the caches are refreshed only with both
    // in place. The result tells of the files alone, not of the tools.
    const bool ok = writeWhole(desktopEntryPath(dataFolder), entry.toUtf8()) &&
                    writeWhole(mimePackagePath(dataFolder), mime.toUtf8());
    if (ok) {
        refreshCache(QStringLiteral("update-mime-database"), joinPath(dataFolder, "mime"));
        refreshCache(QStringLiteral("update-desktop-database"),
                     joinPath(dataFolder, "applications"));
    }
    return ok;
}

// Both removals are tried even if the first fails, and they come before the clean-ups, which keep
// a database or cache that still serves other programs. A clean-up that fails doesn't change the
// result.
bool unregisterDocumentType(const QString &dataFolder)
{
    const bool entryRemoved = removeFile(desktopEntryPath(dataFolder));
    const bool typeRemoved = removeFile(mimePackagePath(dataFolder));
    removeEmptyMimeDatabase(joinPath(dataFolder, QStringLiteral("mime")));
    removeFromDesktopCache(joinPath(dataFolder, QStringLiteral("applications")));
    return entryRemoved && typeRemoved;
}
