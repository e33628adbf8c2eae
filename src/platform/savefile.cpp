#include "platform/savefile.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

SaveFaultHook *g_hook = nullptr;

constexpr char kNewSuffix[] = ".nuevo";
constexpr char kOldSuffix[] = ".anterior";
constexpr char kSavingSuffix[] = ".guardando";
constexpr char kJournalHeader[] = "corvanta-guardado";
constexpr char kPartHeader[] = "corvanta-parte";

bool allowStep()
{
    if (!g_hook || g_hook->allowStep())
        return true;
    // A refused step has no reason of the system's to report.
    errno = 0;
    return false;
}

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString keptPath(const QString &target)
{
    return target + QLatin1String(kOldSuffix);
}

QString markPath(const QString &target)
{
    return target + QLatin1String(kSavingSuffix);
}

// Keeps the previous file under its ".anterior" name while the target stays in place: a hard
// link where the file system has them, else the file itself moves aside.
bool keepAside(const QString &target)
{
    if (!allowStep())
        return false;
    std::error_code ec;
    std::filesystem::remove(nativePath(keptPath(target)), ec);
    std::filesystem::create_hard_link(nativePath(target), nativePath(keptPath(target)), ec);
    if (!ec)
        return true;
    ec.clear();
    std::filesystem::rename(nativePath(target), nativePath(keptPath(target)), ec);
    return !ec;
}

QByteArray readFileBytes(const QString &path)
{
    DataFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    SaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

struct JournalEntry
{
    bool existed = false;
    QString file;
};

// The journal of the set whose first target is `firstTarget`; empty when it is not one.
QList<JournalEntry> readJournal(const QString &firstTarget)
{
    const QList<QByteArray> lines = readFileBytes(markPath(firstTarget)).split('\n');
    QList<JournalEntry> entries;
    if (lines.value(0) != kJournalHeader)
        return entries;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &l = lines[i];
        if (l.isEmpty())
            continue;
        if (l.size() < 3 || (l[0] != '0' && l[0] != '1') || l[1] != '\t')
            return {};
        entries.append({l[0] == '1', QString::fromUtf8(l.mid(2))});
    }
    if (entries.isEmpty() || entries[0].file != firstTarget)
        return {};
    return entries;
}

// Whether `target` carries the mark of the set whose first target is `firstTarget`.
bool markedBy(const QString &target, const QString &firstTarget)
{
    const QList<QByteArray> lines = readFileBytes(markPath(target)).split('\n');
    return lines.value(0) == kPartHeader && QString::fromUtf8(lines.value(1)) == firstTarget;
}

[[noreturn]] void failRecovery(const QString &target)
{
    throw Error(QStringLiteral("No se pudo recuperar el archivo %1 de un guardado interrumpido.")
                    .arg(shownPath(target)));
}

// Puts every target of an unfinished set back as it was before the save, then drops the
// journal. A target without its mark was never touched: the marks are all written before the
// first file moves.
void undoSet(const QString &firstTarget)
{
    const QList<JournalEntry> entries = readJournal(firstTarget);
    if (entries.isEmpty())
        failRecovery(firstTarget);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const JournalEntry &e = entries[i];
        if (i > 0 && !markedBy(e.file, firstTarget))
            continue;
        bool ok = true;
        // A kept file that is a hard link of the target itself is already in place.
        if (QFileInfo::exists(keptPath(e.file)))
            ok = replaceFile(keptPath(e.file), e.file) && removeFile(keptPath(e.file));
        else if (!e.existed)
            ok = removeFile(e.file);
        ok = ok && removeFile(e.file + QLatin1String(kNewSuffix));
        if (i > 0)
            ok = ok && removeFile(markPath(e.file));
        if (!ok)
            failRecovery(e.file);
    }
    if (!removeFile(markPath(firstTarget)))
        failRecovery(firstTarget);
}

} // namespace

void installSaveFaultHook(SaveFaultHook *hook)
{
    g_hook = hook;
}

void noteSaveEvent(SaveEvent event, const QString &path)
{
    if (g_hook)
        g_hook->noted(event, path);
}

bool allowedSaveStep()
{
    return allowStep();
}

qint64 allowedSaveBytes(qint64 wanted)
{
    return g_hook ? std::clamp<qint64>(g_hook->allowBytes(wanted), 0, wanted) : wanted;
}

bool isLinkInDataFolder(const QString &path)
{
    return inDataFolder(path) && QFileInfo(path).isSymLink();
}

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

} // namespace

bool DataFile::open(OpenMode mode)
{
    // QFile refuses an open file and a mode with no access before it touches the disk.
    if (!inDataFolder(fileName()) || isOpen() ||
        !(mode & (QIODevice::ReadWrite | QIODevice::Append | QIODevice::NewOnly)))
        return QFile::open(mode);
    const QByteArray path = QFile::encodeName(fileName());
    // The check for a link and the open are one step: a link put at the path at any moment is
    // refused by the system, never followed, and truncation happens only on what was opened.
    const int flags = noFollowFlags(mode);
    int fd = -1;
    if ((flags & O_CREAT) && !(flags & O_EXCL)) {
        fd = openNoFollow(path, flags | O_EXCL);
        if (fd < 0 && errno == EEXIST)
            fd = openNoFollow(path, flags & ~O_CREAT);
    } else {
        fd = openNoFollow(path, flags);
    }
    int failure = fd < 0 ? errno : 0;
    // As QFile does, a folder is not opened for reading either.
    struct stat opened;
    if (fd >= 0 && ::fstat(fd, &opened) == 0 && S_ISDIR(opened.st_mode)) {
        failure = EISDIR;
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        // ELOOP: O_NOFOLLOW met a link, even one gone again since.
        struct stat seen;
        const bool link =
            failure == ELOOP || (::lstat(path.constData(), &seen) == 0 && S_ISLNK(seen.st_mode));
        setErrorString(link ? linkReason() : qt_error_string(failure));
        errno = failure;
        return false;
    }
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
    if (isLinkInDataFolder(fileName())) {
        setErrorString(linkReason());
        return false;
    }
    return QFile::remove();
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
    if (m_failed || !flush() || !allowStep()) {
        // Cancelling words the error its own way; the caller reports the system's reason.
        const QString reason = errorString();
        cancelWriting();
        QSaveFile::commit();
        setErrorString(reason);
        return false;
    }
    return QSaveFile::commit();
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
    const qint64 written = QSaveFile::writeData(data, len);
    // A write the disk took only part of leaves no error on the device; errno has the reason.
    if (written >= 0 && written < len && error() == QFileDevice::NoError)
        setErrorString(qt_error_string(errno));
    return written;
}

bool replaceFile(const QString &from, const QString &to)
{
    if (!allowStep())
        return false;
    std::error_code ec;
    std::filesystem::rename(nativePath(from), nativePath(to), ec);
    if (!ec)
        noteSaveEvent(SaveEvent::Renamed, to);
    return !ec;
}

bool removeFile(const QString &path)
{
    if (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path))
        return true;
    if (!allowStep())
        return false;
    if (!QFile::remove(path))
        return false;
    noteSaveEvent(SaveEvent::Removed, path);
    return true;
}

bool syncFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    if (ok)
        noteSaveEvent(SaveEvent::Synced, folder);
    return ok;
}

void removeInterruptedSaves(const QString &folder, const QStringList &names, bool subfolders)
{
    if (QFileInfo(folder).isSymLink())
        return;
    // QSaveFile's name for the file it is committing: the target's and six random letters.
    static const QRegularExpression temporary(QStringLiteral("^(.+)\\.[A-Za-z]{6}$"));
    QList<QRegularExpression> own;
    for (const QString &name : names)
        own.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(name)));
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        const QRegularExpressionMatch match = temporary.match(it.fileName());
        if (!match.hasMatch())
            continue;
        QString target = match.captured(1);
        for (const char *suffix : {kNewSuffix, kSavingSuffix}) {
            if (target.endsWith(QLatin1String(suffix)))
                target.chop(qsizetype(std::strlen(suffix)));
        }
        if (std::none_of(own.begin(), own.end(),
                         [&](const QRegularExpression &e) { return e.match(target).hasMatch(); }))
            continue;
        struct stat seen;
        if (::lstat(QFile::encodeName(path).constData(), &seen) == 0 && S_ISREG(seen.st_mode) &&
            seen.st_uid == ::geteuid())
            removeFile(path);
    }
}

// ---------------------------------------------------------------- sets of files

FileSetSave::FileSetSave(QStringList targets)
    : m_targets(std::move(targets)), m_removed(std::size_t(m_targets.size()), false)
{
    Q_ASSERT(!m_targets.isEmpty());
    for (const QString &t : m_targets) {
        recover(t);
        // Left behind by a save that was done but not tidied.
        QFile::remove(keptPath(t));
    }
}

FileSetSave::~FileSetSave()
{
    if (!m_done) {
        for (qsizetype i = 0; i < m_targets.size(); ++i)
            QFile::remove(staging(int(i)));
    }
}

QString FileSetSave::staging(int i) const
{
    return m_targets[i] + QLatin1String(kNewSuffix);
}

void FileSetSave::setRemoved(int i)
{
    m_removed[std::size_t(i)] = true;
}

void FileSetSave::commit()
{
    const QString &firstTarget = m_targets[0];
    QByteArray journalText = QByteArray(kJournalHeader) + '\n';
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        const QFileInfo info(m_targets[i]);
        if (isLinkInDataFolder(m_targets[i]))
            throw Error(withReason(
                QStringLiteral("No se pudo escribir el archivo %1.").arg(shownPath(m_targets[i])),
                linkReason()));
        if ((info.exists() && !info.isFile()) ||
            (!m_removed[std::size_t(i)] && !QFileInfo::exists(staging(int(i))))) {
            throw Error(
                QStringLiteral("No se pudo escribir el archivo %1.").arg(shownPath(m_targets[i])));
        }
        journalText +=
            (QFileInfo::exists(m_targets[i]) ? "1\t" : "0\t") + m_targets[i].toUtf8() + '\n';
    }
    // Each step names the file it failed on, and the system's reason; the first failure stops
    // the save.
    QString failedPath;
    QString failReason;
    auto attempt = [&](bool ok, const QString &file) {
        if (!ok && failedPath.isEmpty()) {
            failedPath = file;
            failReason = systemReason(errno);
        }
        return failedPath.isEmpty();
    };
    const QByteArray partMark = QByteArray(kPartHeader) + '\n' + firstTarget.toUtf8() + '\n';
    attempt(writeFileBytes(markPath(firstTarget), journalText), firstTarget);
    for (qsizetype i = 1; i < m_targets.size() && failedPath.isEmpty(); ++i)
        attempt(writeFileBytes(markPath(m_targets[i]), partMark), m_targets[i]);
    for (qsizetype i = 0; i < m_targets.size() && failedPath.isEmpty(); ++i) {
        const QString &t = m_targets[i];
        if (QFileInfo::exists(t) && !attempt(keepAside(t), t))
            break;
        if (m_removed[std::size_t(i)])
            attempt(removeFile(t), t);
        else
            attempt(replaceFile(staging(int(i)), t), t);
    }
    // The save is done once the journal is gone.
    if (failedPath.isEmpty())
        attempt(removeFile(markPath(firstTarget)), firstTarget);
    if (!failedPath.isEmpty()) {
        rollBack();
        throw Error(withReason(
            QStringLiteral("No se pudo guardar el archivo %1.").arg(shownPath(failedPath)),
            failReason));
    }
    m_done = true;
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        removeFile(keptPath(m_targets[i]));
        if (i > 0)
            removeFile(markPath(m_targets[i]));
    }
}

void FileSetSave::rollBack()
{
    try {
        if (QFileInfo::exists(markPath(m_targets[0])))
            undoSet(m_targets[0]);
    } catch (const Error &) {
        // The device refuses even that: the next recover() puts the files back.
    }
}

void FileSetSave::recover(const QString &target)
{
    const QString m = markPath(target);
    if (!QFileInfo::exists(m))
        return;
    const QList<QByteArray> lines = readFileBytes(m).split('\n');
    if (lines.value(0) == kJournalHeader) {
        undoSet(target);
        return;
    }
    if (lines.value(0) != kPartHeader)
        return;
    const QString firstTarget = QString::fromUtf8(lines.value(1));
    const QList<JournalEntry> entries =
        QFileInfo::exists(markPath(firstTarget)) ? readJournal(firstTarget) : QList<JournalEntry>();
    const bool inSet = std::any_of(entries.begin(), entries.end(),
                                   [&](const JournalEntry &e) { return e.file == target; });
    if (inSet) {
        undoSet(firstTarget);
        return;
    }
    // Its set was finished or put back; only the tidying was cut short.
    if (!removeFile(keptPath(target)) || !removeFile(target + QLatin1String(kNewSuffix)) ||
        !removeFile(m))
        failRecovery(target);
}

void FileSetSave::recoverFolder(const QString &folder, bool subfolders)
{
    const auto walk = subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags;
    const auto withSuffix = [&](const char *suffix) {
        QStringList paths;
        QDirIterator it(folder, {QLatin1Char('*') + QLatin1String(suffix)},
                        QDir::Files | QDir::Hidden | QDir::System, walk);
        while (it.hasNext())
            paths.append(it.next());
        return paths;
    };
    const qsizetype markLength = qsizetype(std::size(kSavingSuffix)) - 1;
    for (const QString &m : withSuffix(kSavingSuffix)) {
        // Recovering one set may already have tidied the mark of another target.
        if (QFileInfo::exists(m))
            recover(m.chopped(markLength));
    }
    // A staged file is only used while its set commits, and a kept one while it is pending:
    // with no mark beside its target, neither will be. A target that is missing while its kept
    // file is there was moved aside by a replacement of some other kind, cut short: its files
    // stay, the kept one may be the only copy.
    for (const char *suffix : {kNewSuffix, kOldSuffix}) {
        for (const QString &leftover : withSuffix(suffix)) {
            const QString target = leftover.chopped(qsizetype(std::strlen(suffix)));
            if (!QFileInfo::exists(markPath(target)) &&
                (QFileInfo::exists(target) || !QFileInfo::exists(keptPath(target))))
                removeFile(leftover);
        }
    }
}
