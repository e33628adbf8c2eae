#include "platform/savenames.h"

#include "platform/folders.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace savelayer {

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString stagedPath(const QString &target, const SetNames &n)
{
    return target + QLatin1String(n.staged);
}

QString keptPath(const QString &target, const SetNames &n)
{
    return target + QLatin1String(n.kept);
}

QString markPath(const QString &target, const SetNames &n)
{
    return target + QLatin1String(n.saving);
}

bool lstatPath(const QString &path, struct stat &st)
{
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Nothing at all stands at `path`, not even a dangling link.
bool absent(const QString &path)
{
    struct stat st;
    return !lstatPath(path, st) && errno == ENOENT;
}

// A regular file of the running user, not a link: what the program's saves make.
bool ownFile(const QString &path)
{
    struct stat st;
    return lstatPath(path, st) && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool absentOrOwn(const QString &path)
{
    return absent(path) || ownFile(path);
}

// Why what stands at `path`, one of a save's tagged names, is not the program's to replace:
// empty for nothing there or a regular file of the running user (of any mode).
QString inTheWay(const QString &path)
{
    struct stat st;
    if (!lstatPath(path, st))
        return errno == ENOENT ? QString() : systemReason(errno);
    if (S_ISLNK(st.st_mode))
        return inDataFolder(path) ? linkReason() : QStringLiteral("es un enlace simbólico");
    if (S_ISDIR(st.st_mode))
        return systemReason(EISDIR);
    if (!S_ISREG(st.st_mode))
        return notDataFileReason();
    if (st.st_uid != ::geteuid())
        return QStringLiteral("es de otro usuario");
    return {};
}

// A folder itself, not a link to one.
bool realFolder(const QString &path)
{
    struct stat st;
    return lstatPath(path, st) && S_ISDIR(st.st_mode);
}

QString cleanFolderOf(const QString &path)
{
    return QDir::cleanPath(QFileInfo(QFileInfo(path).absoluteFilePath()).path());
}

// A folder itself of the running user, not a link to one.
bool ownFolder(const QString &path)
{
    struct stat st;
    return lstatPath(path, st) && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

// The path as the program writes it in a journal: absolute, without "." or ".." steps.
QString journalPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace savelayer
