#include "platform/savefile.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

SaveFaultHook *g_hook = nullptr;

// The names a set's files take beside each target. The tagged ones are this release's; the
// plain ones, of earlier releases, are only acted on where a journal of theirs names them.
struct SetNames
{
    const char *staged;
    const char *kept;
    const char *saving;
};
constexpr SetNames kTagged{".corvanta-nuevo", ".corvanta-anterior", ".corvanta-guardando"};
constexpr SetNames kEarlier{".nuevo", ".anterior", ".guardando"};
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

QString stagedPath(const QString &target, const SetNames &n = kTagged)
{
    return target + QLatin1String(n.staged);
}

QString keptPath(const QString &target, const SetNames &n = kTagged)
{
    return target + QLatin1String(n.kept);
}

QString markPath(const QString &target, const SetNames &n = kTagged)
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

// Where every file a journal or mark at `mark` names must lie: the data folder for one in it,
// else the folder holding the mark's own (a document's set shares its folder, a season's
// reaches the pointer above it).
QString setBase(const QString &mark)
{
    return inDataFolder(mark) ? QDir::cleanPath(RutaTrabajo())
                              : QFileInfo(cleanFolderOf(mark)).path();
}

// Whether `path`, as a journal or mark names it, lies below `base` as written: absolute, no "."
// or ".." step, no control character, and every folder from `base` down to it a real folder of
// the running user, no link. Nothing a journal names is looked at before this holds.
bool namedBelow(const QString &base, const QString &path)
{
    if (journalPath(path) != path || !path.startsWith(base + QLatin1Char('/')) ||
        std::any_of(path.begin(), path.end(), isControl))
        return false;
    for (QString f = QFileInfo(path).path(); f != base; f = QFileInfo(f).path()) {
        if (f.size() <= base.size() || !ownFolder(f))
            return false;
    }
    return true;
}

// Keeps the previous file under its kept name while the target stays in place: a hard link
// where the file system has them, else the file itself moves aside.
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

// The lines of a journal or mark, read only from a file the program could have written: a
// regular file of the running user, not a link. The look is at what was opened, so nothing put
// at the name meanwhile is read, and a fifo there neither blocks nor is read. A journal names a
// few files: a larger file of that name is a player's, and is not read whole.
QList<QByteArray> readMark(const QString &path)
{
    constexpr qint64 kLargestMark = 1 << 20;
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(path).constData(),
                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return {};
    QByteArray bytes;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        st.st_size <= kLargestMark) {
        bytes.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        bytes.truncate(got);
    }
    ::close(fd);
    return bytes.split('\n');
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    SaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

// The folder `folder` at or below `base`, opened without following a link at any step from
// `base` down, or -1.
int openFolderBelow(const QString &base, const QString &folder)
{
    const QString relative = QDir(base).relativeFilePath(folder);
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) ||
        QDir::isAbsolutePath(relative))
        return -1;
    int fd = ::open(QFile::encodeName(base).constData(),
                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const QStringList steps = relative == QLatin1String(".")
                                  ? QStringList()
                                  : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        if (fd < 0)
            break;
        const int next = ::openat(fd, QFile::encodeName(step).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    return fd;
}

// Removes `path`, in `base` or a folder below it, if it is a regular file of the running user
// when it goes. Its folder is held open, reached with no link followed, so the look and the
// removal are both at the file in that folder: a folder swapped for a link meanwhile is not
// removed through. With `seam`, the removal is a step of the save seam.
bool removeOwnBelow(const QString &base, const QString &path, bool seam)
{
    const QFileInfo info(path);
    const int folder = openFolderBelow(base, info.path());
    if (folder < 0)
        return false;
    const QByteArray name = QFile::encodeName(info.fileName());
    struct stat st;
    const bool ok = ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (!seam || allowStep()) &&
                    ::unlinkat(folder, name.constData(), 0) == 0;
    ::close(folder);
    if (ok && seam)
        noteSaveEvent(SaveEvent::Removed, path);
    return ok;
}

// Removes `path` outside the seam if it is a regular file of the running user.
void dropOwn(const QString &path)
{
    removeOwnBelow(QFileInfo(path).path(), path, false);
}

// The regular files and links below `folder` whose names match `patterns`, never looking into a
// linked folder.
QStringList filesIn(const QString &folder, const QStringList &patterns, bool subfolders)
{
    QStringList paths;
    QDirIterator it(folder, patterns, QDir::Files | QDir::Hidden | QDir::System,
                    subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        paths.append(it.next());
    return paths;
}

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
            removeOwnBelow(folder, path, seam);
    }
}

// Removes what SaveFiles writing `target` left.
void removeTemporariesOf(const QString &target)
{
    const QFileInfo info(target);
    removeTemporaries(info.path(), QRegularExpression::escape(info.fileName()), false, false);
}

struct JournalEntry
{
    bool existed = false;
    QString file;
};

// The journal of the set whose first target is `firstTarget`; empty when it is not one.
QList<JournalEntry> readJournal(const QString &firstTarget, const SetNames &n)
{
    const QList<QByteArray> lines = readMark(markPath(firstTarget, n));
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
bool markedBy(const QString &target, const QString &firstTarget, const SetNames &n)
{
    const QList<QByteArray> lines = readMark(markPath(target, n));
    return lines.value(0) == kPartHeader && QString::fromUtf8(lines.value(1)) == firstTarget;
}

[[noreturn]] void failRecovery(const QString &target)
{
    throw Error(QStringLiteral("No se pudo recuperar el archivo %1 de un guardado interrumpido.")
                    .arg(shownPath(target)));
}

// Who hears of a set that is left as it is because it can't be proven the program's own.
enum class Report
{
    Silently, // the start's clean-up: a reader of the set tells
    Once,     // a reader: the first time in the life of the program for that file
    Always,   // a save about to write over the set's names
};

// Leaves the set of `target` as it is, telling of it as `report` says.
void unproven(const QString &target, Report report)
{
    if (report == Report::Silently)
        return;
    if (report == Report::Once) {
        static QMutex mutex;
        static QSet<QString> told;
        const QMutexLocker lock(&mutex);
        if (told.contains(target))
            return;
        told.insert(target);
    }
    failRecovery(target);
}

// Whether the files of a set that undoing or tidying `file` would touch are all the program's
// own: regular files of the running user or nothing. `file` is below the set's base already.
bool provenOwn(const QString &file, const SetNames &n, bool withMark)
{
    return absentOrOwn(file) && absentOrOwn(keptPath(file, n)) &&
           absentOrOwn(stagedPath(file, n)) && (!withMark || absentOrOwn(markPath(file, n)));
}

// Puts every target of an unfinished set back as it was before the save, then drops the
// journal. A target without its mark was never touched: the marks are all written before the
// first file moves. A set naming anything outside its base, or with anything not proven the
// program's own, is left whole as it is.
void undoSet(const QString &firstTarget, const SetNames &n, Report report)
{
    const QString base = setBase(markPath(firstTarget, n));
    const QList<JournalEntry> entries = readJournal(firstTarget, n);
    const auto outside = std::find_if(entries.begin(), entries.end(), [&](const JournalEntry &e) {
        return !namedBelow(base, e.file);
    });
    if (entries.isEmpty() || outside != entries.end())
        return unproven(firstTarget, report);
    QList<qsizetype> touched;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i > 0 && !markedBy(entries[i].file, firstTarget, n))
            continue;
        if (!provenOwn(entries[i].file, n, i > 0))
            return unproven(entries[i].file, report);
        touched.append(i);
    }
    for (const qsizetype i : touched) {
        const JournalEntry &e = entries[i];
        bool ok = true;
        // A kept file that is a hard link of the target itself is already in place.
        if (QFileInfo::exists(keptPath(e.file, n)))
            ok = replaceFile(keptPath(e.file, n), e.file) && removeFile(keptPath(e.file, n));
        else if (!e.existed)
            ok = removeFile(e.file);
        ok = ok && removeFile(stagedPath(e.file, n));
        if (i > 0)
            ok = ok && removeFile(markPath(e.file, n));
        if (!ok)
            failRecovery(e.file);
    }
    if (!removeFile(markPath(firstTarget, n)))
        failRecovery(firstTarget);
}

// recover() for the names of one release.
void recoverWith(const QString &target, const SetNames &n, Report report)
{
    const QString m = markPath(target, n);
    const QList<QByteArray> lines = readMark(m);
    if (lines.value(0) == kJournalHeader) {
        undoSet(target, n, report);
        return;
    }
    if (lines.value(0) != kPartHeader)
        return;
    const QString base = setBase(m);
    const QString firstTarget = QString::fromUtf8(lines.value(1));
    // A mark naming a journal outside is not followed there.
    if (!namedBelow(base, target) || !namedBelow(base, firstTarget))
        return unproven(target, report);
    const QList<JournalEntry> entries = readJournal(firstTarget, n);
    const bool inSet = std::any_of(entries.begin(), entries.end(),
                                   [&](const JournalEntry &e) { return e.file == target; });
    if (inSet) {
        undoSet(firstTarget, n, report);
        return;
    }
    // Its set was finished or put back; only the tidying was cut short.
    if (!provenOwn(target, n, true))
        return unproven(target, report);
    if (!removeFile(keptPath(target, n)) || !removeFile(stagedPath(target, n)) || !removeFile(m))
        failRecovery(target);
}

void recoverTarget(const QString &target, Report report)
{
    recoverWith(target, kEarlier, report);
    recoverWith(target, kTagged, report);
}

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
                       : special ? notDataFileReason()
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
            setErrorString(link ? linkReason() : notDataFileReason());
            return false;
        }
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
    if (m_failed || !flush() || !allowStep())
        return refuse(errorString());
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
    if (!QSaveFile::commit())
        return false;
    // Part of the one step the commit is to the seam, as QSaveFile's own rename is.
    std::error_code ec;
    std::filesystem::rename(nativePath(tagged), nativePath(m_final), ec);
    if (!ec)
        return true;
    QFile::remove(tagged);
    setErrorString(qt_error_string(ec.value()));
    errno = ec.value();
    return false;
}

SaveFile::SaveFile(const QString &name)
    : QSaveFile(finalName(name) + QLatin1String(kSaveTemporaryTag)), m_name(name),
      m_final(finalName(name))
{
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

void removeInterruptedSaves(const QString &folder, bool subfolders)
{
    if (!realFolder(folder))
        return;
    removeTemporaries(folder, QStringLiteral(".+"), subfolders, true);
}

FileSetSave::FileSetSave(QStringList targets)
    : m_targets(std::move(targets)), m_removed(std::size_t(m_targets.size()), false)
{
    Q_ASSERT(!m_targets.isEmpty());
    for (QString &t : m_targets) {
        t = journalPath(t);
        // A journal names its files one a line: such a name could never be followed back.
        if (std::any_of(t.begin(), t.end(), isControl))
            throw Error(withReason(
                QStringLiteral("No se pudo guardar el archivo %1.").arg(shownPath(t)),
                QStringLiteral("su nombre tiene un salto de línea u otro carácter de control")));
    }
    for (const QString &t : m_targets) {
        recoverTarget(t, Report::Always);
        // Once recovered, what stands at the tagged names was left by a save that was done but
        // not tidied, killed before it committed, or holds no journal the program can read:
        // nothing else writes these names. Anything not the program's to replace is refused
        // here, named, before anything is written.
        for (const QString &tagged : {keptPath(t), stagedPath(t), markPath(t)}) {
            const QString reason = inTheWay(tagged);
            if (!reason.isEmpty())
                throw Error(withReason(
                    QStringLiteral("No se pudo guardar el archivo %1.").arg(shownPath(tagged)),
                    reason));
            dropOwn(tagged);
        }
        for (const QString &written : {t, stagedPath(t), markPath(t)})
            removeTemporariesOf(written);
    }
}

FileSetSave::~FileSetSave()
{
    if (!m_done) {
        for (qsizetype i = 0; i < m_targets.size(); ++i)
            dropOwn(staging(int(i)));
    }
}

QString FileSetSave::staging(int i) const
{
    return stagedPath(m_targets[i]);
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
        if (info.exists() && !info.isFile())
            throw Error(withReason(
                QStringLiteral("No se pudo escribir el archivo %1.").arg(shownPath(m_targets[i])),
                info.isDir() ? systemReason(EISDIR) : notDataFileReason()));
        if (!m_removed[std::size_t(i)] && !QFileInfo::exists(staging(int(i))))
            throw Error(
                QStringLiteral("No se pudo escribir el archivo %1.").arg(shownPath(m_targets[i])));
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
            undoSet(m_targets[0], kTagged, Report::Always);
    } catch (const Error &) {
        // The device refuses even that: the next recover() puts the files back.
    }
}

void FileSetSave::recover(const QString &target)
{
    recoverTarget(journalPath(target), Report::Once);
}

void FileSetSave::recoverFolder(const QString &folder, bool subfolders)
{
    if (!realFolder(folder))
        return;
    for (const SetNames *n : {&kEarlier, &kTagged}) {
        const QString saving = QLatin1String(n->saving);
        for (const QString &m : filesIn(folder, {QLatin1Char('*') + saving}, subfolders)) {
            // Recovering one set may already have tidied the mark of another target.
            if (ownFile(m))
                recoverWith(m.chopped(saving.size()), *n, Report::Silently);
        }
    }
    // A staged file is only used while its set commits, and a kept one while it is pending:
    // with no mark beside its target, neither will be. A target that is missing while its kept
    // file is there was moved aside by a replacement of some other kind, cut short: its files
    // stay, the kept one may be the only copy. Only this release's names are the program's
    // for sure.
    for (const char *suffix : {kTagged.staged, kTagged.kept}) {
        const QString tag = QLatin1String(suffix);
        for (const QString &leftover : filesIn(folder, {QLatin1Char('*') + tag}, subfolders)) {
            const QString target = leftover.chopped(tag.size());
            if (ownFile(leftover) && absent(markPath(target)) &&
                (QFileInfo::exists(target) || !QFileInfo::exists(keptPath(target))))
                removeOwnBelow(folder, leftover, true);
        }
    }
}
