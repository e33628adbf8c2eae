#include "platform/singleinstance.h"

#include "platform/folders.h"
#include "platform/systemreason.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for a holder that ends or a leftover that is set aside while we look, not for a
// path that changes without end.
constexpr int kAttempts = 8;
constexpr int kAsideNames = 100;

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

bool sameInode(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool sameFile(int fd, const QByteArray &path)
{
    struct stat open = {};
    struct stat named = {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 &&
           sameInode(open, named);
}

// What the program makes its lock of, and the only thing it writes: a regular file of the
// running user with no other name, so that writing it changes nothing else.
bool isOwnLock(const struct stat &st)
{
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

// Gives the user's own lock file back the owner's reading and writing, through a handle on the
// file itself, so that nothing put at the path meanwhile is changed.
void giveBackMode(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && isOwnLock(st))
        (void)::chmod(("/proc/self/fd/" + QByteArray::number(fd)).constData(),
                      (st.st_mode & 07777) | S_IRUSR | S_IWUSR);
    ::close(fd);
}

// Opens the regular file `seen` at `path`, never through a link and never waiting on a fifo.
// -1 when it can't be opened, or with errno EAGAIN when the path no longer holds it. The user's
// own lock file whose mode was taken away gets it back first: a live holder of it must still
// be seen, and the lock taken once it has gone.
int openSeen(const QByteArray &path, int access, const struct stat &seen)
{
    const int flags = access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.constData(), flags);
    if (fd < 0 && errno == EACCES && isOwnLock(seen)) {
        giveBackMode(path);
        fd = ::open(path.constData(), flags);
    }
    if (fd < 0)
        return -1;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !sameInode(st, seen) || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EAGAIN;
        return -1;
    }
    return fd;
}

bool heldAt(const QByteArray &path, const struct stat &seen)
{
    const int fd = openSeen(path, O_RDONLY, seen);
    if (fd < 0)
        return false;
    const bool held = heldThrough(fd);
    ::close(fd);
    return held;
}

// Renames whatever stands at `path` to the first free "<path>.apartado[-n]", replacing
// nothing. 0, or the errno of the failure.
int setAside(const QByteArray &path)
{
    for (int n = 1; n <= kAsideNames; ++n) {
        const QByteArray aside =
            path + ".apartado" + (n == 1 ? QByteArray() : "-" + QByteArray::number(n));
        if (::renameat2(AT_FDCWD, path.constData(), AT_FDCWD, aside.constData(),
                        RENAME_NOREPLACE) == 0)
            return 0;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
        // A file system without a rename that refuses to replace.
        struct stat taken = {};
        if (::lstat(aside.constData(), &taken) == 0)
            continue;
        return ::rename(path.constData(), aside.constData()) == 0 ? 0 : errno;
    }
    return EEXIST;
}

QString inTheWay(const struct stat &st)
{
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("una carpeta");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("un enlace simbólico");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("una tubería con nombre");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("un archivo especial");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("un archivo de otro usuario");
    if (st.st_nlink > 1)
        return QStringLiteral("un archivo con otro nombre (un enlace duro)");
    return QStringLiteral("un archivo que no se puede abrir");
}

} // namespace

SingleInstance::SingleInstance(const QString &folder, const QString &name)
{
    QDir().mkpath(folder);
    m_path = joinPath(folder, name);
    const QByteArray path = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat seen = {};
        int fd = -1;
        if (::lstat(path.constData(), &seen) != 0) {
            if (errno == ENOENT)
                fd = ::open(path.constData(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                m_problem = withReason(QStringLiteral("No se puede crear el archivo de bloqueo ") +
                                           m_path + QLatin1Char('.'),
                                       systemReason(errno));
                return;
            }
        } else {
            if (isOwnLock(seen)) {
                fd = openSeen(path, O_RDWR, seen);
                if (fd < 0 && errno == EAGAIN)
                    continue;
            }
            if (fd < 0) {
                // Not a lock file we may write. A live lock on it still refuses (the program
                // run by another user on this folder); anything else only stands in the way.
                if (S_ISREG(seen.st_mode) && heldAt(path, seen))
                    return;
                const int error = setAside(path);
                if (error == 0)
                    continue;
                m_problem = withReason(QStringLiteral("En el lugar del archivo de bloqueo ") +
                                           m_path + QStringLiteral(" hay ") + inTheWay(seen) +
                                           QStringLiteral(" y no se pudo apartar."),
                                       systemReason(error));
                return;
            }
        }
        struct flock l = wholeFile(F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EAGAIN || error == EACCES)
                return;
            m_problem = withReason(QStringLiteral("No se puede bloquear el archivo ") + m_path +
                                       QLatin1Char('.'),
                                   systemReason(error));
            return;
        }
        // The holder before us removed the file between our open and our lock, or it got
        // another name meanwhile: look again.
        struct stat locked = {};
        if (!sameFile(fd, path) || ::fstat(fd, &locked) != 0 || !isOwnLock(locked)) {
            ::close(fd);
            continue;
        }
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        if (::ftruncate(fd, 0) == 0)
            (void)!::pwrite(fd, pid.constData(), size_t(pid.size()), 0);
        m_fd = fd;
        return;
    }
    m_problem = QStringLiteral("No se pudo tomar el archivo de bloqueo ") + m_path +
                QStringLiteral(": cambia una y otra vez mientras se toma.");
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
    const QByteArray path = QFile::encodeName(joinPath(folder, name));
    struct stat seen = {};
    return ::lstat(path.constData(), &seen) == 0 && S_ISREG(seen.st_mode) && heldAt(path, seen);
}
