#include "platform/savefile.h"

#include "platform/folders.h"
#include "platform/ownfiles.h"
#include "platform/pathlooks.h"
#include "platform/savenames.h"
#include "platform/systemreason.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>
#include <unistd.h>

using namespace savelayer;

namespace {

// Writes from this size on are digested beside the write rather than after it.
constexpr qint64 kDigestAside = 1 << 20;

// Where QSaveFile has always put a file named `name`: outside the data folder, what the links
// at that name lead to.
QString finalName(const QString &name)
{
    if (inDataFolder(name))
        return name;
    QFileInfo f(name);
    int depth = 128;
    while (--depth && f.isSymLink())
        f.setFile(f.symLinkTarget());
    return depth > 0 ? f.filePath() : name;
}

// The path the open descriptor `fd` stands at, or empty where the system does not tell.
QString openedPath(int fd)
{
    char buffer[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(link.constData(), buffer, sizeof buffer);
    if (n <= 0 || n >= ssize_t(sizeof buffer))
        return {};
    return QFile::decodeName(QByteArray(buffer, n));
}

std::atomic<qint64> syncSpent{0};

// Adds the time from its making to its end to what syncNanoseconds() tells: a clock read on
// each side of a call that waits for the disk. errno is kept.
class SyncTimer
{
public:
    SyncTimer() = default;
    ~SyncTimer()
    {
        const int saved = errno;
        syncSpent += std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::steady_clock::now() - m_start)
                         .count();
        errno = saved;
    }
    SyncTimer(const SyncTimer &) = delete;
    SyncTimer &operator=(const SyncTimer &) = delete;

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

bool timedSync(int fd)
{
    const SyncTimer timer;
    return ::fsync(fd) == 0;
}

} // namespace

qint64 syncNanoseconds()
{
    return syncSpent.load();
}

bool SaveFile::open(OpenMode mode)
{
    if (!inDataFolder(fileName()))
        return QSaveFile::open(mode);
    const QByteArray path = QFile::encodeName(fileName());
    struct stat before;
    const bool there = ::lstat(path.constData(), &before) == 0;
    if (there && S_ISLNK(before.st_mode)) {
        setErrorString(linkReason());
        return false;
    }
    if (!QSaveFile::open(mode))
        return false;
    // QSaveFile makes its temporary file beside what a link at the path points to, and its
    // commit replaces that. A link put there since the check above shows in the folder the
    // temporary file was made in, which must be the path's own, or in the path not holding
    // what it held before.
    const QString temporary = openedPath(int(handle()));
    const bool ownFolder = temporary.isEmpty() ||
                           QFileInfo(temporary).path() ==
                               QFileInfo(QFileInfo(fileName()).absolutePath()).canonicalFilePath();
    struct stat after;
    const bool still = ::lstat(path.constData(), &after) == 0;
    const bool same = there ? still && !S_ISLNK(after.st_mode) && after.st_dev == before.st_dev &&
                                  after.st_ino == before.st_ino
                            : !still || !S_ISLNK(after.st_mode);
    if (!ownFolder || !same) {
        cancelWriting();
        QSaveFile::commit();
        setErrorString(linkReason());
        return false;
    }
    return true;
}

bool SaveFile::commit()
{
    // QSaveFile's commit does not look at the last flush of its buffer: a device that takes
    // only part of it would leave a file cut short in place of the previous one.
    if (m_failed || !allowedSaveStep())
        return refuse(errorString());
    if (!flush())
        return refuse(shortWriteReason(errno));
    const QString tagged = m_final + QLatin1String(kSaveTemporaryTag);
    // QSaveFile would have written where a link there leads.
    struct stat st;
    if (lstatPath(tagged, st) && S_ISLNK(st.st_mode))
        return refuse(linkReason());
    // What QSaveFile made of the file it replaces when it was the one it opened.
    const QFileInfo previous(m_final);
    if (previous.isDir()) {
        // Refused with no reason, as QSaveFile refused to open it: the caller's name for the
        // file may be no folder, so the system's word for it would mislead.
        refuse(QString());
        errno = 0;
        return false;
    }
    if (previous.exists() && !previous.isWritable())
        return refuse(qt_error_string(EACCES));
    if (!m_permissionsGiven && previous.isFile() &&
        !QSaveFile::setPermissions(previous.permissions()))
        return refuse(errorString());
    // QSaveFile syncs the file it closes where the system lets it, ignoring a refusal: a save
    // set relies on these bytes being on the disk before its journal says "cambiando".
    if (!timedSync(int(handle())))
        return refuse(qt_error_string(errno));
    // QSaveFile's commit syncs the file once more (nothing is left to write, but the disk may
    // still be asked to flush): timed as a sync with the rest of it.
    bool committed = false;
    {
        const SyncTimer timer;
        committed = QSaveFile::commit();
    }
    if (!committed)
        return false;
    noteSaveEvent(SaveEvent::Synced, tagged);
    // Part of the one step the commit is to the seam, as QSaveFile's own rename is.
    std::error_code ec;
    std::filesystem::rename(nativePath(tagged), nativePath(m_final), ec);
    if (!ec) {
        if (m_digest)
            noteWritten(m_name, m_digest->result());
        return true;
    }
    QFile::remove(tagged);
    setErrorString(qt_error_string(ec.value()));
    errno = ec.value();
    return false;
}

SaveFile::SaveFile(const QString &name)
    : QSaveFile(finalName(name) + QLatin1String(kSaveTemporaryTag)), m_name(name),
      m_final(finalName(name))
{
    // A set's staged copy: its journal records what it holds, taken here on the way.
    if (QFileInfo(name).fileName().contains(QLatin1String(kTagged.staged) + QLatin1Char('-')))
        m_digest.emplace();
}

QString SaveFile::shortWriteReason(int failure) const
{
    // A write or flush the disk took only part of leaves the device no word of its own, or an
    // empty one; errno has the reason, or a disk with no room left names it.
    if (error() != QFileDevice::NoError && !systemReason(*this).isEmpty())
        return errorString();
    struct statvfs disk;
    const bool full =
        ::statvfs(QFile::encodeName(QFileInfo(m_final).path()).constData(), &disk) == 0 &&
        disk.f_bavail == 0;
    return qt_error_string(failure != 0 ? failure : full ? ENOSPC : EIO);
}

bool SaveFile::refuse(const QString &reason)
{
    // Cancelling words the error its own way; the caller reports the system's reason.
    cancelWriting();
    QSaveFile::commit();
    setErrorString(reason);
    return false;
}

bool SaveFile::setPermissions(Permissions permissions)
{
    m_permissionsGiven = true;
    return QSaveFile::setPermissions(permissions);
}

qint64 SaveFile::writeData(const char *data, qint64 len)
{
    const qint64 allowed = allowedSaveBytes(len);
    if (allowed < len) {
        if (allowed > 0)
            QSaveFile::writeData(data, allowed);
        m_failed = true;
        setErrorString(qt_error_string(ENOSPC));
        return -1;
    }
    // A large write is digested on another thread while this one hands it to the system: each
    // pass alone is bound by the memory's speed, and the two together take the time of one.
    std::future<void> digesting;
    if (m_digest && len >= kDigestAside) {
        try {
            digesting = std::async(std::launch::async, [&] { m_digest->add(data, len); });
        } catch (const std::system_error &) {
            // No thread to be had: digested below, on this one.
        }
    }
    const qint64 written = QSaveFile::writeData(data, len);
    if (digesting.valid()) {
        digesting.get();
        // It digested more than was written: the commit reads the staged copy instead.
        if (written != len)
            m_digest.reset();
    } else if (m_digest && written > 0) {
        m_digest->add(data, written);
    }
    if (written < len)
        setErrorString(shortWriteReason(errno));
    return written;
}

namespace {

QMutex writtenMutex;
QHash<QString, QByteArray> writtenDigests;

} // namespace

void noteWritten(const QString &path, const QByteArray &digest)
{
    const QMutexLocker lock(&writtenMutex);
    writtenDigests.insert(path, digest);
}

QByteArray takeWrittenDigest(const QString &path)
{
    const QMutexLocker lock(&writtenMutex);
    return writtenDigests.take(path);
}

bool replaceFile(const QString &from, const QString &to)
{
    if (!allowedSaveStep())
        return false;
    std::error_code ec;
    std::filesystem::rename(nativePath(from), nativePath(to), ec);
    if (!ec)
        noteSaveEvent(SaveEvent::Renamed, to);
    return !ec;
}

bool removeFile(const QString &path)
{
    return removeEntry(path, {});
}

bool syncFile(int fd, const QString &path)
{
    if (!timedSync(fd))
        return false;
    noteSaveEvent(SaveEvent::Synced, path);
    return true;
}

bool writeSyncedAt(int folder, const QByteArray &name, const QByteArray &bytes, int extraFlags,
                   const QString &shown)
{
    const int fd =
        ::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | extraFlags, 0600);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (w <= 0 && errno != EINTR)
            break;
        done += w > 0 ? w : 0;
    }
    const bool whole = done == bytes.size() && syncFile(fd, shown);
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return whole;
}

bool syncFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = timedSync(fd);
    const int failure = errno;
    ::close(fd);
    if (ok)
        noteSaveEvent(SaveEvent::Synced, folder);
    errno = failure;
    return ok;
}

namespace {

// Removes what SaveFiles killed before their commit left in `folder`: files named `stem` (a
// regular expression) with the program's tag, alone or with QSaveFile's six random letters.
void removeTemporaries(const QString &folder, const QString &stem, bool subfolders, bool seam)
{
    const QString tag = QLatin1String(kSaveTemporaryTag);
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        stem + QRegularExpression::escape(tag) + QStringLiteral("(\\.[A-Za-z0-9]{6})?")));
    const QString tagged = QLatin1Char('*') + tag;
    for (const QString &path :
         filesIn(folder, {tagged, tagged + QStringLiteral(".??????")}, subfolders)) {
        if (temporary.match(QFileInfo(path).fileName()).hasMatch())
            removeEntry(path, {folder, true, seam});
    }
}

} // namespace

bool isTemporaryOf(const QString &name, const QString &written)
{
    const qsizetype tag = written.size() + qsizetype(sizeof kSaveTemporaryTag) - 1;
    if (!name.startsWith(written) ||
        QStringView(name).sliced(written.size()).left(tag - written.size()) !=
            QLatin1String(kSaveTemporaryTag))
        return false;
    if (name.size() == tag)
        return true;
    return name.size() == tag + 7 && name[tag] == QLatin1Char('.') &&
           std::all_of(name.begin() + tag + 1, name.end(), [](QChar c) {
               const char16_t u = c.unicode();
               return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') ||
                      (u >= u'A' && u <= u'Z');
           });
}

void removeTemporariesOf(const QString &target)
{
    const QFileInfo info(target);
    removeTemporaries(info.path(), QRegularExpression::escape(info.fileName()), false, false);
}

void removeInterruptedSaves(const QString &folder, bool subfolders)
{
    if (!realFolder(folder))
        return;
    removeTemporaries(folder, QStringLiteral(".+"), subfolders, true);
}
