/*
 * Reads small files whole and removes single entries, working through open descriptors so that a
 * path is not walked again between the look and the act. Both readers hand their descriptor to
 * readOpened, which judges it, reads it and closes it. Removal opens the entry's folder first,
 * through openFolderBelow when a base is given, then looks and unlinks by name inside it. errno
 * carries the reason out of a removal, so it is saved across the closes on that path.
 */
#include "platform/ownfiles.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/savefault.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder `folder` at or below `base`, opened without following a link at any step below
// `base`, or -1.
int openFolderBelow(const QString &base, const QString &folder)
{
    const QString relative = QDir(base).relativeFilePath(folder);
    // A folder outside the base gives a path that climbs: /a/c seen from /a/b is ../c, refused
    // with EPERM. A name such as ..x inside the base passes, as only .. alone or before a slash
    // counts.
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) ||
        QDir::isAbsolutePath(relative)) {
        errno = EPERM;
        return -1;
    }
    // The base is where the caller's trust starts: it is reached as its path leads.
    int fd = ::open(QFile::encodeName(base).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const QStringList steps = relative == QLatin1String(".")
                                  ? QStringList()
                                  : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        if (fd < 0)
            break;
        // O_NOFOLLOW guards just the last part of a path, so each step is opened by itself from
        // the one before.
        const int next = ::openat(fd, QFile::encodeName(step).constData(),
                                  O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // The close may overwrite errno, and removeEntry needs to see ENOENT here to count a
        // missing folder as success.
        const int failure = errno;
        ::close(fd);
        fd = next;
        errno = failure;
    }
    return fd;
}

} // namespace

namespace {

// Reads the open descriptor `fd` whole, as readSmallFile() says, and closes it. `failure` gets
// the system's reason where a read failed.
std::optional<QByteArray> readOpened(int fd, qint64 maximum, bool ownOnly, int &failure)
{
    failure = 0;
    struct stat st = {};
    std::optional<QByteArray> bytes;
    // A descriptor turned down here leaves failure at 0, so readSmallFile returns nothing for it
    // instead of throwing.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maximum &&
        (!ownOnly || st.st_uid == ::geteuid())) {
        // One byte past its size: a file that grows while it is read is no file to trust.
        QByteArray read(qsizetype(st.st_size) + 1, Qt::Uninitialized);
        qsizetype total = 0;
        ssize_t n = 0;
        do {
            n = ::read(fd, read.data() + total, std::size_t(read.size() - total));
            if (n > 0)
                total += n;
        } while ((n > 0 || (n < 0 && errno == EINTR)) && total < read.size());
        failure = n < 0 ? errno : 0;
        // For a size of 10 the buffer takes 11 bytes: a total of 11 means the file grew and is
        // refused, while 10 or fewer is returned as read.
        if (failure == 0 && total <= st.st_size)
            bytes = read.first(total);
    }
    ::close(fd);
    return bytes;
}

} // namespace

std::optional<QByteArray> readSmallFile(const QString &path, qint64 maximum, SmallFileRules rules)
{
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC |
                      (rules.ownOnly || rules.noFollow || inDataFolder(path) ? O_NOFOLLOW : 0);
    int fd = -1;
    do {
        fd = ::open(name.constData(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // ENXIO: a socket; ELOOP: a link refused.
        if (rules.quiet || errno == ENOENT || errno == ENXIO || errno == ELOOP)
            return std::nullopt;
        throw Error(withReason(
            QStringLiteral("No se pudo abrir el archivo %1.").arg(QDir::toNativeSeparators(path)),
            systemReason(errno)));
    }
    int failure = 0;
    std::optional<QByteArray> bytes = readOpened(fd, maximum, rules.ownOnly, failure);
    if (failure != 0 && !rules.quiet)
        throw Error(withReason(
            QStringLiteral("No se pudo leer el archivo %1.").arg(QDir::toNativeSeparators(path)),
            systemReason(failure)));
    return bytes;
}

std::optional<QByteArray> readOwnSmallFileAt(int folder, const QString &name, qint64 maximum)
{
    int fd = -1;
    do {
        fd = ::openat(folder, QFile::encodeName(name).constData(),
                      O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return std::nullopt;
    // The reason is dropped, so to this caller a failed read looks the same as a missing file.
    int failure = 0;
    return readOpened(fd, maximum, true, failure);
}

bool removeEntry(const QString &path, const RemovalRules &rules)
{
    const QFileInfo info(path);
    const int folder = rules.below.isEmpty() ? ::open(QFile::encodeName(info.path()).constData(),
                                                      O_PATH | O_DIRECTORY | O_CLOEXEC)
                                             : openFolderBelow(rules.below, info.path());
    // With no folder there can be no entry in it, so a missing one counts as removed.
    if (folder < 0)
        return errno == ENOENT;
    const QByteArray name = QFile::encodeName(info.fileName());
    struct stat st;
    bool gone = false;
    if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        gone = errno == ENOENT;
    } else if (rules.ownOnly && !(S_ISREG(st.st_mode) && st.st_uid == ::geteuid())) {
        // No system call failed on this branch, so the reason for the caller is set by hand.
        errno = EPERM;
    } else if (!rules.step || allowedSaveStep()) {
        // Without AT_REMOVEDIR, unlinkat refuses a folder, which therefore stays even when ownOnly
        // is off.
        gone = ::unlinkat(folder, name.constData(), 0) == 0;
        if (gone && rules.step)
            noteSaveEvent(SaveEvent::Removed, path);
    }
    const int failure = errno;
    ::close(folder);
    errno = failure;
    return gone;
}
