#include "platform/singleinstance.h"

#include "platform/folders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Open-file-description locks: they conflict between two opens in one process too, can be
// looked at without being taken, and conflict with the record locks older releases held.
struct flock wholeFile(short type)
{
    struct flock l = {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    return l;
}

bool heldThrough(int fd)
{
    struct flock l = wholeFile(F_WRLCK);
    return ::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
}

bool sameFile(int fd, const QByteArray &path)
{
    struct stat open = {};
    struct stat named = {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

SingleInstance::SingleInstance(const QString &folder, const QString &name)
{
    QDir().mkpath(folder);
    m_path = joinPath(folder, name);
    const QByteArray path = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            // Not ours to open (another user's file, a link, no rights): unless someone holds
            // it, it is a leftover and goes.
            const int reader = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            const bool held = reader >= 0 && heldThrough(reader);
            if (reader >= 0)
                ::close(reader);
            if (held || ::unlink(path.constData()) != 0)
                return;
            continue;
        }
        struct flock l = wholeFile(F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
            ::close(fd);
            return;
        }
        // The holder before us removed the file between our open and our lock: lock it anew.
        if (!sameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        if (::ftruncate(fd, 0) == 0)
            (void)!::pwrite(fd, pid.constData(), size_t(pid.size()), 0);
        m_fd = fd;
        return;
    }
}

SingleInstance::~SingleInstance()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so nobody locks a file that is about to go.
    const QByteArray path = QFile::encodeName(m_path);
    if (sameFile(m_fd, path))
        ::unlink(path.constData());
    ::close(m_fd);
}

bool SingleInstance::isHeld(const QString &folder, const QString &name)
{
    const int fd = ::open(QFile::encodeName(joinPath(folder, name)).constData(),
                          O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = heldThrough(fd);
    ::close(fd);
    return held;
}
