#include "platform/pathlooks.h"

#include "platform/folders.h"
#include "platform/savenames.h"
#include "platform/systemreason.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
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

bool isLinkInDataFolder(const QString &path)
{
    return inDataFolder(path) && QFileInfo(path).isSymLink();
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

namespace {

// The listings of the outermost FolderLooks living on this thread, by folder.
struct Listings
{
    QHash<QString, QStringList> names;
};
thread_local Listings *tLooks = nullptr;

std::optional<QStringList> listFolder(const QString &folder)
{
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return std::nullopt;
    QStringList names;
    // The end of the listing leaves errno as it was; a failure to read on sets it.
    for (;;) {
        errno = 0;
        const dirent *e = ::readdir(dir);
        if (!e)
            break;
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        names.append(QFile::decodeName(n));
    }
    const bool whole = errno == 0;
    ::closedir(dir);
    if (!whole)
        return std::nullopt;
    return names;
}

} // namespace

std::optional<QStringList> namesIn(const QString &folder)
{
    if (!tLooks)
        return listFolder(folder);
    const QString key = QDir::cleanPath(folder);
    if (const auto it = tLooks->names.constFind(key); it != tLooks->names.cend())
        return *it;
    std::optional<QStringList> names = listFolder(folder);
    if (names)
        tLooks->names.insert(key, *names);
    return names;
}

void forgetListing(const QString &folder)
{
    if (tLooks)
        tLooks->names.remove(QDir::cleanPath(folder));
}

FolderLooks::FolderLooks() : m_outermost(!tLooks)
{
    if (m_outermost)
        tLooks = new Listings;
}

FolderLooks::~FolderLooks()
{
    if (!m_outermost)
        return;
    delete tLooks;
    tLooks = nullptr;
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
    if (!subfolders) {
        // One folder: its one listing, shared with the gate of whatever is read beside it.
        QList<QRegularExpression> wildcards;
        if (!byEnding) {
            for (const QString &pattern : patterns)
                wildcards.append(
                    QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                       QRegularExpression::CaseInsensitiveOption));
        }
        const auto matches = [&](const QString &name) {
            if (patterns.isEmpty())
                return true;
            if (byEnding)
                return std::any_of(endings.begin(), endings.end(), [&](const QString &e) {
                    return name.endsWith(e, Qt::CaseInsensitive);
                });
            return std::any_of(wildcards.begin(), wildcards.end(),
                               [&](const auto &w) { return w.match(name).hasMatch(); });
        };
        for (const QString &name : namesIn(folder).value_or(QStringList())) {
            if (!matches(name))
                continue;
            // Files, links and special files, as the iterator finds them; a folder, or a link
            // to one, is not.
            const QString path = folder + QLatin1Char('/') + name;
            struct stat st;
            if (::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode))
                continue;
            paths.append(path);
        }
        return paths;
    }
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
        if (slash > 0 && (QLatin1Char('/') + rel.first(slash))
                             .contains(QLatin1Char('/') + QLatin1String(kAsideFolderPrefix)))
            continue;
        paths.append(path);
    }
    return paths;
}

} // namespace savelayer
