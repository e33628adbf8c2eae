#include "platform/pathlooks.h"

#include "platform/folders.h"
#include "platform/systemreason.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

QString describeEntry(const struct stat &st)
{
    const bool others = st.st_uid != ::geteuid();
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("un enlace simbólico");
    if (S_ISDIR(st.st_mode))
        return others ? QStringLiteral("una carpeta de otro usuario")
                      : QStringLiteral("una carpeta");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("una tubería con nombre");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("un archivo especial");
    return others ? QStringLiteral("un archivo de otro usuario") : QStringLiteral("un archivo");
}

QString describeEntry(const QString &path)
{
    struct stat st;
    return savelayer::lstatPath(path, st) ? describeEntry(st) : QString();
}

QString notDataFileReason(const QString &path)
{
    const QString what = describeEntry(path);
    return what.isEmpty()
               ? notDataFileReason()
               : QStringLiteral("es ") + what + QStringLiteral(", no un archivo de datos");
}

namespace savelayer {

bool lstatPath(const QString &path, struct stat &st)
{
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool absent(const QString &path)
{
    struct stat st;
    return !lstatPath(path, st) && errno == ENOENT;
}

bool ownFile(const QString &path)
{
    struct stat st;
    return lstatPath(path, st) && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool absentOrOwn(const QString &path)
{
    return absent(path) || ownFile(path);
}

QString inTheWay(const QString &path)
{
    struct stat st;
    if (!lstatPath(path, st))
        return errno == ENOENT ? QString() : systemReason(errno);
    if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        return {};
    if (S_ISLNK(st.st_mode) && inDataFolder(path))
        return linkReason();
    // The words every save has always given for a folder in the way of a file.
    if (S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
        return systemReason(EISDIR);
    return QStringLiteral("es ") + describeEntry(st);
}

bool realFolder(const QString &path)
{
    struct stat st;
    return lstatPath(path, st) && S_ISDIR(st.st_mode);
}

bool ownFolder(const QString &path)
{
    struct stat st;
    return lstatPath(path, st) && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

bool ownFolderReached(const QString &folder)
{
    struct stat st;
    return ::stat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid();
}

QStringList filesIn(const QString &folder, const QStringList &patterns, bool subfolders)
{
    // A pattern that is only an ending ("*.corvanta-guardando", the common case, looked for at
    // every open of a document) is matched here as the iterator would, without the regular
    // expression it compiles for each pattern of each listing.
    QStringList endings;
    for (const QString &pattern : patterns) {
        const QString ending = pattern.mid(1);
        if (!pattern.startsWith(QLatin1Char('*')) || ending.contains(QLatin1Char('*')) ||
            ending.contains(QLatin1Char('?')) || ending.contains(QLatin1Char('[')))
            break;
        endings.append(ending);
    }
    const bool byEnding = !patterns.isEmpty() && endings.size() == patterns.size();
    QStringList paths;
    QDirIterator it(folder, byEnding ? QStringList() : patterns,
                    QDir::Files | QDir::Hidden | QDir::System,
                    subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    const QDir top(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        if (byEnding && std::none_of(endings.begin(), endings.end(), [&](const QString &e) {
                return it.fileName().endsWith(e, Qt::CaseInsensitive);
            }))
            continue;
        // What was set aside stays aside: the journals and copies in a set-aside folder are
        // its records, never sets to settle where they lie.
        const QString rel = top.relativeFilePath(path);
        const qsizetype slash = rel.lastIndexOf(QLatin1Char('/'));
        if (slash > 0 &&
            (QLatin1Char('/') + rel.first(slash)).contains(QLatin1String("/corvanta-apartado-")))
            continue;
        paths.append(path);
    }
    return paths;
}

} // namespace savelayer
