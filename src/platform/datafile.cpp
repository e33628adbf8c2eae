#include "platform/datafile.h"

#include "platform/folders.h"
#include "platform/gatedread.h"
#include "platform/pathlooks.h"
#include "platform/systemreason.h"

#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace savelayer;

namespace {

// The flags QFile opens `mode` with, never following a link at the last step of the path.
int noFollowFlags(QIODevice::OpenMode mode)
{
    if (mode & (QIODevice::Append | QIODevice::NewOnly))
        mode |= QIODevice::WriteOnly;
    int flags = O_CLOEXEC | O_NOFOLLOW;
    if ((mode & QIODevice::ReadWrite) == QIODevice::ReadWrite)
        flags |= O_RDWR;
    else if (mode & QIODevice::WriteOnly)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    if ((mode & QIODevice::WriteOnly) && !(mode & QIODevice::ExistingOnly))
        flags |= O_CREAT;
    if ((mode & QIODevice::Truncate) ||
        ((mode & QIODevice::WriteOnly) &&
         !(mode & (QIODevice::ReadOnly | QIODevice::Append | QIODevice::NewOnly))))
        flags |= O_TRUNC;
    if (mode & QIODevice::Append)
        flags |= O_APPEND;
    if (mode & QIODevice::NewOnly)
        flags |= O_EXCL;
    return flags;
}

int openNoFollow(const QByteArray &path, int flags)
{
    int fd = -1;
    do {
        fd = ::open(path.constData(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

void DataFile::gate() const
{
    const QString name = fileName();
    if (name.isEmpty() || name == m_gated)
        return;
    passReadGate(name);
    m_gated = name;
}

bool DataFile::exists() const
{
    gate();
    return QFile::exists();
}

bool DataFile::exists(const QString &path)
{
    return DataFile(path).exists();
}

qint64 DataFile::size() const
{
    gate();
    return QFile::size();
}

bool DataFile::open(OpenMode mode)
{
    // What is read is settled first; a writer replacing a file whole settles it itself.
    if (mode & QIODevice::ReadOnly)
        gate();
    // QFile refuses an open file and a mode with no access before it touches the disk.
    if (!inDataFolder(fileName()) || isOpen() ||
        !(mode & (QIODevice::ReadWrite | QIODevice::Append | QIODevice::NewOnly)))
        return QFile::open(mode);
    const QByteArray path = QFile::encodeName(fileName());
    // The check for a link and the open are one step: a link put at the path at any moment is
    // refused by the system, never followed, and truncation happens only on what was opened.
    // Non-blocking, so that a fifo at the path can't hold the program until a peer opens it.
    const int flags = noFollowFlags(mode) | O_NONBLOCK;
    int fd = -1;
    if ((flags & O_CREAT) && !(flags & O_EXCL)) {
        fd = openNoFollow(path, flags | O_EXCL);
        if (fd < 0 && errno == EEXIST)
            fd = openNoFollow(path, flags & ~O_CREAT);
    } else {
        fd = openNoFollow(path, flags);
    }
    int failure = fd < 0 ? errno : 0;
    // As QFile does, a folder is not opened for reading either; nor is a fifo or a device, which
    // no data file is.
    struct stat opened;
    if (fd >= 0 && ::fstat(fd, &opened) == 0 && !S_ISREG(opened.st_mode)) {
        failure = S_ISDIR(opened.st_mode) ? EISDIR : ENXIO;
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        // ELOOP: O_NOFOLLOW met a link, even one gone again since. ENXIO: a fifo opened for
        // writing with nobody reading it, or anything else that is no file.
        struct stat seen;
        const bool seenOk = ::lstat(path.constData(), &seen) == 0;
        const bool link = failure == ELOOP || (seenOk && S_ISLNK(seen.st_mode));
        const bool special = failure == ENXIO && seenOk && !S_ISREG(seen.st_mode) &&
                             !S_ISDIR(seen.st_mode) && !S_ISLNK(seen.st_mode);
        setErrorString(link      ? linkReason()
                       : special ? notDataFileReason(fileName())
                                 : qt_error_string(failure));
        errno = failure;
        return false;
    }
    // A regular file reads and writes the same either way; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const QString name = fileName();
    if (!QFile::open(fd, mode, QFileDevice::AutoCloseHandle)) {
        // The engine that holds the descriptor goes, and closes it.
        setFileName(name);
        return false;
    }
    m_openName = name;
    return true;
}

void DataFile::close()
{
    QFile::close();
    if (m_openName.isEmpty())
        return;
    // Opened from a descriptor, the file's engine knows no name: a fresh one does, for what
    // the caller asks of the file once closed (its size, removing or renaming it).
    const QString name = std::exchange(m_openName, QString());
    setFileName(name);
}

QString DataFile::fileName() const
{
    return m_openName.isEmpty() ? QFile::fileName() : m_openName;
}

bool DataFile::remove()
{
    struct stat st;
    if (inDataFolder(fileName()) && lstatPath(fileName(), st)) {
        // What is no data file is the player's, as a link is: refused, named, left there.
        const bool link = S_ISLNK(st.st_mode);
        if (link || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
            setErrorString(link ? linkReason() : notDataFileReason(fileName()));
            return false;
        }
    }
    return QFile::remove();
}
