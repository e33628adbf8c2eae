#include "platform/singleinstance.h"

#include "platform/folders.h"
#include "platform/pathlooks.h"
#include "platform/systemreason.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <thread>
#include <unistd.h>

namespace {

// Enough for a holder that ends or a leftover that goes while we look, not for a path that
// changes without end.
constexpr int kAttempts = 8;
// A start keeps its turn in the folder for a few system calls: one that keeps it this long has
// stopped.
constexpr auto kTurnWait = std::chrono::seconds(10);

std::atomic<SingleInstance::StepHook> stepHook{nullptr};

QByteArray &lockTable()
{
    static QByteArray table = "/proc/locks";
    return table;
}

void reached(SingleInstance::Step step, const QString &path)
{
    if (const SingleInstance::StepHook hook = stepHook.load())
        hook(step, path);
}

// The system's words for `code`, or its number where we have none.
QString reasonOf(int code)
{
    const QString reason = systemReason(code);
    return reason.isEmpty() ? QStringLiteral("el sistema lo impide (error %1)").arg(code) : reason;
}

// Open-file-description locks: they conflict between two opens in one process too, can be
// looked at without being taken, and conflict with the record locks older releases held.
struct flock wholeFile(short type)
{
    struct flock l = {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    return l;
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
    if (fd < 0) {
        if (errno == ENOENT || errno == ELOOP)
            errno = EAGAIN;
        return -1;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !sameInode(st, seen) || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EAGAIN;
        return -1;
    }
    return fd;
}

enum class Holder
{
    None,
    Live,
    Changed, // the path no longer holds what was looked at
    Unknown, // the system can't tell: the reason says why
};

struct Lookup
{
    Holder holder;
    QString reason;
};

// File systems whose locks, every one of them, are in this kernel's table under the inode
// stat gives. A network disk keeps other machines' locks on its server, and an overlay or a
// FUSE disk may lock another inode than the one it shows: there the table can't say.
constexpr long kLocalDisks[] = {
    0xEF53,     // ext2, ext3, ext4
    0x58465342, // xfs
    0x9123683E, // btrfs
    0xCA451A4E, // bcachefs
    0x01021994, // tmpfs
    0xF2F52010, // f2fs
    0x3153464A, // jfs
    0x52654973, // reiserfs
    0x2FC12FC1, // zfs
    0x4D44,     // vfat
    0x2011BAB0, // exfat
    0x7366746E, // ntfs3
};

// The whole of a file of the system's (its size reads as 0); false with errno on a failure.
bool readWhole(const QByteArray &path, QByteArray &text)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char chunk[16384];
    ssize_t got = 0;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0)
        text.append(chunk, got);
    const int error = got < 0 ? errno : 0;
    ::close(fd);
    errno = error;
    return error == 0;
}

// The device the table names the disk of the open file `fd` by: that of its file system as a
// whole, read from its mount, which on a disk with subvolumes is not the one stat gives.
bool diskDevice(int fd, uint &major, uint &minor)
{
    QByteArray info;
    QByteArray mounts;
    errno = 0;
    if (!readWhole("/proc/self/fdinfo/" + QByteArray::number(fd), info) ||
        !readWhole("/proc/self/mountinfo", mounts))
        return false;
    QByteArray mount;
    for (const QByteArray &line : info.split('\n')) {
        if (line.startsWith("mnt_id:"))
            mount = line.mid(7).trimmed();
    }
    // "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw": the mount, its parent, the device.
    for (const QByteArray &line : mounts.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (mount.isEmpty() || fields.size() < 3 || fields.at(0) != mount)
            continue;
        const QList<QByteArray> device = fields.at(2).split(':');
        bool majorOk = false;
        bool minorOk = false;
        major = device.value(0).toUInt(&majorOk);
        minor = device.value(1).toUInt(&minorOk);
        if (majorOk && minorOk)
            return true;
        break;
    }
    errno = 0;
    return false;
}

QString tableReason(const QString &what, int code)
{
    return QStringLiteral("el sistema no deja ver qué archivos están bloqueados (") + what +
           QStringLiteral(": ") + reasonOf(code) + QLatin1Char(')');
}

// Whether a live process holds a lock of any kind (open file, record or whole-file) on the
// file `seen` at `path`, read from the system's table of locks: for a file this user can't
// open, so can't ask about.
Lookup lockedInTable(const QByteArray &path, const struct stat &seen)
{
    const int fd = ::open(path.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {errno == ENOENT || errno == ELOOP ? Holder::Changed : Holder::Unknown,
                reasonOf(errno)};
    struct stat st = {};
    struct statfs disk = {};
    uint major = 0;
    uint minor = 0;
    Lookup found = {Holder::None, {}};
    if (::fstat(fd, &st) != 0 || !sameInode(st, seen))
        found = {Holder::Changed, {}};
    else if (::fstatfs(fd, &disk) != 0)
        found = {Holder::Unknown, reasonOf(errno)};
    else if (std::find(std::begin(kLocalDisks), std::end(kLocalDisks), long(disk.f_type)) ==
             std::end(kLocalDisks))
        found = {Holder::Unknown,
                 QStringLiteral("la carpeta está en un disco de red o de un tipo en el que el "
                                "sistema no dice qué archivos están bloqueados")};
    else if (!diskDevice(fd, major, minor))
        found = {Holder::Unknown, errno != 0
                                      ? tableReason(QStringLiteral("/proc/self/mountinfo"), errno)
                                      : QStringLiteral("el sistema no dice en qué disco está")};
    ::close(fd);
    if (found.holder != Holder::None)
        return found;
    QByteArray table;
    if (!readWhole(lockTable(), table))
        return {Holder::Unknown, tableReason(QFile::decodeName(lockTable()), errno)};
    // "1: OFDLCK ADVISORY WRITE -1 fe:00:10953538 0 EOF": the device in hexadecimal, the inode
    // in decimal. A line "1: -> ..." is a request waiting, which holds nothing.
    for (const QByteArray &line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 1 && fields.at(1) == "->")
            continue;
        for (const QByteArray &field : fields) {
            const QList<QByteArray> parts = field.split(':');
            if (parts.size() != 3)
                continue;
            bool majorOk = false;
            bool minorOk = false;
            bool inodeOk = false;
            if (parts.at(0).toUInt(&majorOk, 16) == major && majorOk &&
                parts.at(1).toUInt(&minorOk, 16) == minor && minorOk &&
                parts.at(2).toULongLong(&inodeOk, 10) == qulonglong(seen.st_ino) && inodeOk)
                return {Holder::Live, {}};
        }
    }
    return {Holder::None, {}};
}

// Whether a live process holds a lock on the regular file `seen` at `path`. A file
// that can be opened is asked; one that can't is looked up in the system's table.
Lookup heldAt(const QByteArray &path, const struct stat &seen)
{
    const int fd = openSeen(path, O_RDONLY, seen);
    if (fd >= 0) {
        struct flock l = wholeFile(F_WRLCK);
        const bool asked = ::fcntl(fd, F_OFD_GETLK, &l) == 0;
        const int error = errno;
        ::close(fd);
        if (!asked)
            return {Holder::Unknown, QStringLiteral("el sistema no dice si está bloqueado (") +
                                         reasonOf(error) + QLatin1Char(')')};
        return {l.l_type != F_UNLCK ? Holder::Live : Holder::None, {}};
    }
    if (errno == EAGAIN)
        return {Holder::Changed, {}};
    if (errno != EACCES && errno != EPERM)
        return {Holder::Unknown,
                QStringLiteral("no se puede abrir (") + reasonOf(errno) + QLatin1Char(')')};
    Lookup inTable = lockedInTable(path, seen);
    if (inTable.holder == Holder::Unknown) {
        QString whose;
        if (seen.st_uid != ::geteuid())
            whose = QStringLiteral("es de otro usuario, ");
        else if (seen.st_nlink > 1)
            whose = QStringLiteral("tiene otro nombre (un enlace duro), ");
        inTable.reason = whose + QStringLiteral("no se puede abrir y ") + inTable.reason;
    }
    return inTable;
}

// A name of its own for what is set aside from `path`: the date and time, and a drawn id that
// tells apart two set aside within a second. Those of earlier releases, "<path>.apartado" and
// "<path>.apartado-<n>", share the prefix.
QByteArray asideName(const QByteArray &path)
{
    const quint64 id = QRandomGenerator::system()->generate64();
    return path + ".apartado-" +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toLatin1() +
           '-' + QByteArray::number(id, 16).rightJustified(16, '0');
}

// Renames whatever stands at `path` to a name of its own beside it, replacing nothing. 0, or
// the errno of the failure.
int setAside(const QByteArray &path)
{
    // A name taken is drawn again: never one set aside before.
    int error = EEXIST;
    for (int attempt = 0; attempt < kAttempts && error == EEXIST; ++attempt) {
        const QByteArray aside = asideName(path);
        if (::renameat2(AT_FDCWD, path.constData(), AT_FDCWD, aside.constData(),
                        RENAME_NOREPLACE) == 0)
            return 0;
        error = errno;
        if (error != EINVAL && error != ENOSYS)
            continue;
        // A file system without a rename that refuses to replace.
        struct stat taken = {};
        if (::lstat(aside.constData(), &taken) == 0) {
            error = EEXIST;
            continue;
        }
        return ::rename(path.constData(), aside.constData()) == 0 ? 0 : errno;
    }
    return error;
}

QString inTheWay(const struct stat &st)
{
    if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        return st.st_nlink > 1 ? QStringLiteral("un archivo con otro nombre (un enlace duro)")
                               : QStringLiteral("un archivo que no se puede abrir");
    // A folder at the lock's path is one, whoever it belongs to.
    return S_ISDIR(st.st_mode) ? QStringLiteral("una carpeta") : describeEntry(st);
}

// A start's turn at the lock path of a folder. Looking at what stands at the path, setting it
// aside and making the lock file anew are separate steps, and a rename moves whatever stands
// at the path when it runs, not what was looked at: a start that looked at a leftover could
// move the live lock another start had just made in its place. Every start therefore takes
// those steps, from the first look until its lock is taken or refused, holding a whole-file
// lock on the folder itself. It belongs to the open folder, so it conflicts between two
// opens in one process as between processes, goes with its holder however that ends, and
// leaves nothing in the folder. Within a turn the path changes only by a holder removing its
// own lock as it ends, which a look sees as a lock held.
class Turn
{
public:
    Turn(const QString &folder, const QString &path)
    {
        m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0) {
            m_problem = withReason(QStringLiteral("No se puede abrir la carpeta ") + folder +
                                       QStringLiteral(" para tomar el archivo de bloqueo ") + path +
                                       QLatin1Char('.'),
                                   reasonOf(errno));
            return;
        }
        int error = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        if (error == EWOULDBLOCK) {
            reached(SingleInstance::Step::FolderBusy, path);
            const auto until = std::chrono::steady_clock::now() + kTurnWait;
            while (error == EWOULDBLOCK && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                error = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
            }
        }
        if (error == 0)
            return;
        if (error == EWOULDBLOCK)
            m_problem = QStringLiteral("No se pudo tomar el archivo de bloqueo ") + path +
                        QStringLiteral(": otro programa que lo estaba tomando a la vez no ha "
                                       "terminado de hacerlo.");
        else
            m_problem = withReason(QStringLiteral("No se puede bloquear la carpeta ") + folder +
                                       QStringLiteral(" para tomar el archivo de bloqueo ") + path +
                                       QLatin1Char('.'),
                                   reasonOf(error));
        ::close(m_fd);
        m_fd = -1;
    }
    ~Turn()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Turn(const Turn &) = delete;
    Turn &operator=(const Turn &) = delete;

    // Why the turn could not be taken, naming the folder or the path; empty once taken.
    const QString &problem() const { return m_problem; }

private:
    int m_fd = -1;
    QString m_problem;
};

} // namespace

SingleInstance::SingleInstance(const QString &folder, const QString &name) : m_folder(folder)
{
    QDir().mkpath(folder);
    m_path = joinPath(folder, name);
    take(false);
}

bool SingleInstance::takeOver()
{
    if (m_fd >= 0 || !m_unknown)
        return isFirst();
    m_problem.clear();
    take(true);
    return isFirst();
}

void SingleInstance::take(bool agreed)
{
    m_unknown = false;
    const QByteArray path = QFile::encodeName(m_path);
    const Turn turn(m_folder, m_path);
    if (!turn.problem().isEmpty()) {
        m_problem = turn.problem();
        return;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat seen = {};
        const bool there = ::lstat(path.constData(), &seen) == 0;
        const int lookError = errno;
        reached(Step::Looked, m_path);
        int fd = -1;
        if (!there) {
            if (lookError == ENOENT) {
                reached(Step::Opening, m_path);
                fd = ::open(path.constData(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
            }
            if (fd < 0) {
                const int error = lookError == ENOENT ? errno : lookError;
                if (error == EEXIST)
                    continue;
                m_problem = withReason(QStringLiteral("No se puede crear el archivo de bloqueo ") +
                                           m_path + QLatin1Char('.'),
                                       reasonOf(error));
                return;
            }
        } else {
            if (isOwnLock(seen)) {
                reached(Step::Opening, m_path);
                fd = openSeen(path, O_RDWR, seen);
                if (fd < 0 && errno == EAGAIN)
                    continue;
            }
            if (fd < 0) {
                // Not a lock file we may write. A live lock on it still refuses (the program
                // run by another user on this folder, or a lock whose mode or names were
                // changed); anything else only stands in the way.
                if (S_ISREG(seen.st_mode)) {
                    const Lookup held = heldAt(path, seen);
                    if (held.holder == Holder::Changed)
                        continue;
                    if (held.holder == Holder::Live)
                        return;
                    // Only the file the player was asked about is set aside on his word.
                    if (held.holder == Holder::Unknown &&
                        !(agreed && quint64(seen.st_dev) == m_unknownDevice &&
                          quint64(seen.st_ino) == m_unknownInode)) {
                        m_problem = QStringLiteral("No se puede saber si un programa en marcha "
                                                   "usa el archivo de bloqueo ") +
                                    m_path + QStringLiteral(": ") + held.reason + QLatin1Char('.');
                        m_unknown = true;
                        m_unknownDevice = quint64(seen.st_dev);
                        m_unknownInode = quint64(seen.st_ino);
                        return;
                    }
                }
                reached(Step::SettingAside, m_path);
                const int error = setAside(path);
                if (error == 0) {
                    reached(Step::SetAside, m_path);
                    continue;
                }
                if (error == ENOENT)
                    continue;
                m_problem = withReason(QStringLiteral("En el lugar del archivo de bloqueo ") +
                                           m_path + QStringLiteral(" hay ") + inTheWay(seen) +
                                           QStringLiteral(" y no se pudo apartar."),
                                       reasonOf(error));
                return;
            }
        }
        reached(Step::Locking, m_path);
        struct flock l = wholeFile(F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EAGAIN || error == EACCES)
                return;
            m_problem = withReason(QStringLiteral("No se puede bloquear el archivo ") + m_path +
                                       QLatin1Char('.'),
                                   reasonOf(error));
            return;
        }
        reached(Step::Locked, m_path);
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
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat seen = {};
        if (::lstat(path.constData(), &seen) != 0 || !S_ISREG(seen.st_mode))
            return false;
        const Holder holder = heldAt(path, seen).holder;
        if (holder != Holder::Changed)
            return holder != Holder::None;
    }
    return false;
}

void SingleInstance::setStepHook(StepHook hook)
{
    stepHook.store(hook);
}

void SingleInstance::setLockTable(const QString &path)
{
    lockTable() = QFile::encodeName(path);
}
