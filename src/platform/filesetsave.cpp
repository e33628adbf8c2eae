#include "platform/filesetsave.h"

#include "platform/asidesets.h"
#include "platform/bytedigest.h"
#include "platform/error.h"
#include "platform/installcopies.h"
#include "platform/ownfiles.h"
#include "platform/pathlooks.h"
#include "platform/savefile.h"
#include "platform/savenames.h"
#include "platform/saverecovery.h"
#include "platform/setfolders.h"
#include "platform/setjournal.h"
#include "platform/setnotices.h"
#include "platform/setrecovery.h"
#include "platform/setstate.h"
#include "platform/systemreason.h"
#include "platform/unbegunsaves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

using namespace savelayer;

namespace {

// Keeps the previous file under its kept name while the target stays in place: a hard link
// where the file system has them, else the file itself moves aside.
bool keepAside(const QString &target, const QString &kept)
{
    if (!allowedSaveStep())
        return false;
    std::error_code ec;
    std::filesystem::create_hard_link(nativePath(target), nativePath(kept), ec);
    if (!ec)
        return true;
    ec.clear();
    std::filesystem::rename(nativePath(target), nativePath(kept), ec);
    return !ec;
}

// The digest of what a staged copy holds, where no SaveFile took it on the way.
QByteArray digestOfFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    ByteDigest d;
    return d.addAll(f.handle()) ? d.result() : QByteArray();
}

// Writes a journal or mark whole under SaveFile's temporary name, syncs it and renames it into
// place, as a SaveFile would and through the same seam, without the looks a SaveFile takes
// around a file the player may have linked elsewhere: these names are the program's, and what
// stood at them was refused or removed when the save began. The rename replaces a link at the
// name, never writes through it. `keep`, where given, receives the file's open descriptor (the
// journal's, whose phase is rewritten in place), else it is closed. On failure `reason` says
// why, in the system's words (empty where the seam refused a step: errno then tells).
bool writeSmallFile(const QString &path, const QByteArray &bytes, QString &reason,
                    int *keep = nullptr)
{
    // What stands at the temporary name after the save's first look is not the running user's
    // (a save of another user's killed there): the name then takes six random letters, as
    // QSaveFile's own temporary files do where the file system has no nameless ones.
    QString tagged = path + QLatin1String(kSaveTemporaryTag);
    QByteArray native = QFile::encodeName(tagged);
    int fd = -1;
    for (int tries = 0; tries < 16; ++tries) {
        fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            break;
        static constexpr char kLetters[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        QString letters(6, Qt::Uninitialized);
        for (QChar &c : letters)
            c = QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
        tagged = path + QLatin1String(kSaveTemporaryTag) + QLatin1Char('.') + letters;
        native = QFile::encodeName(tagged);
    }
    if (fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    const auto fail = [&](int failure) {
        ::close(fd);
        ::unlink(native.constData());
        reason = failure != 0 ? systemReason(failure) : QString();
        errno = failure;
        return false;
    };
    const qint64 allowed = allowedSaveBytes(bytes.size());
    qint64 done = 0;
    while (done < allowed) {
        const ssize_t w = ::write(fd, bytes.constData() + done, std::size_t(allowed - done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return fail(w < 0 ? errno : ENOSPC);
        done += w;
    }
    if (done < bytes.size())
        return fail(ENOSPC);
    if (!allowedSaveStep())
        return fail(0);
    if (!syncFile(fd, tagged))
        return fail(errno);
    std::error_code ec;
    std::filesystem::rename(nativePath(tagged), nativePath(path), ec);
    if (ec)
        return fail(ec.value());
    if (keep)
        *keep = fd;
    else
        ::close(fd);
    return true;
}

// Writes the journal's new phase over the old one in place, one write of a few bytes that a
// kill can't leave half done, and syncs it before the step it allows: a power cut leaves the
// phase reached or the one before, never a step taken that the journal does not allow. `fd` is
// the journal as it was written, open still.
bool rewritePhase(int fd, const QString &journal, saveset::Phase phase, QString &reason)
{
    const QByteArray field = phaseField(phase);
    if (!allowedSaveStep() || allowedSaveBytes(field.size()) < field.size())
        return false;
    const bool ok =
        ::pwrite(fd, field.constData(), std::size_t(field.size()), kPhaseOffset) == field.size() &&
        syncFile(fd, journal);
    if (!ok)
        reason = systemReason(errno);
    return ok;
}

// What the save found at a target: its foundToken() and the digest of its bytes, read through
// one descriptor and only if the file did not change meanwhile; nothing for anything but a
// regular file read whole.
FileSetSave::Found readFound(const QString &path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    FileSetSave::Found found;
    struct stat before;
    struct stat after;
    if (::fstat(fd, &before) == 0 && S_ISREG(before.st_mode)) {
        ByteDigest digest;
        if (digest.addAll(fd) && ::fstat(fd, &after) == 0 &&
            foundToken(after) == foundToken(before))
            found = {foundToken(before), digest.result()};
    }
    ::close(fd);
    return found;
}

QMutex knownMutex;
QHash<QString, FileSetSave::Found> knownFiles;

// What a save of this process put at `target`: the size and time it stood with, and the digest
// of its bytes; nothing where none did.
FileSetSave::Found knownFile(const QString &target)
{
    const QMutexLocker lock(&knownMutex);
    return knownFiles.value(target);
}

void rememberFile(const QString &target, const FileSetSave::Found &found)
{
    const QMutexLocker lock(&knownMutex);
    if (found.token.isEmpty())
        knownFiles.remove(target);
    else
        knownFiles.insert(target, found);
}

// Removes `path` outside the seam if it is a regular file of the running user.
void dropOwn(const QString &path)
{
    removeEntry(path, {QFileInfo(path).path(), true, false});
}

// Copies that other saves left beside `targets` (another user's, or of a set not settled yet)
// are theirs: the save is refused with what is in the way, and none of them is touched. Those
// of the running user's that no set names any more are settled first, once a folder. What
// SaveFiles killed before their commit left at the names this save writes goes on the way: one
// look at each folder's names serves both, as most saves find neither.
void refuseOthersCopies(const QStringList &targets)
{
    QStringList folders;
    for (const QString &t : targets) {
        const QString folder = QFileInfo(t).path();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    for (const QString &folder : std::as_const(folders)) {
        QStringList stems;
        QStringList written; // the names this save writes there, through SaveFiles
        for (const QString &t : targets) {
            if (QFileInfo(t).path() != folder)
                continue;
            const QString stem = QFileInfo(t).fileName();
            stems.append(stem);
            written << stem << stagedPath(stem) << markPath(stem);
        }
        const auto beside = [&](const QString &name) {
            return std::any_of(stems.begin(), stems.end(), [&](const QString &stem) {
                return name.startsWith(stem + QLatin1String(kTagged.staged) + QLatin1Char('-')) ||
                       name.startsWith(stem + QLatin1String(kTagged.kept) + QLatin1Char('-'));
            });
        };
        const auto temporary = [&](const QString &name) {
            return std::any_of(written.begin(), written.end(),
                               [&](const QString &w) { return isTemporaryOf(name, w); });
        };
        // Most saves find neither: one plain look at the folder's names before anything is
        // settled or removed.
        bool any = false;
        for (const QString &name : namesIn(folder).value_or(QStringList())) {
            if (temporary(name))
                removeEntry(folder + QLatin1Char('/') + name, {folder, true, false});
            else
                any = any || beside(name);
        }
        if (!any)
            continue;
        for (const QString &copy : settleLeftoverCopies(folder, false)) {
            if (!beside(QFileInfo(copy).fileName()))
                continue;
            QString reason = inTheWay(copy);
            if (reason.isEmpty())
                reason = QStringLiteral("es una copia de otro guardado que aún no se ha terminado");
            throw Error(withReason(
                QStringLiteral("No se pudo guardar el archivo %1.").arg(shownPath(copy)), reason));
        }
    }
}

} // namespace

FileSetSave::FileSetSave(QStringList targets)
    : m_targets(std::move(targets)), m_removed(std::size_t(m_targets.size()), false),
      m_id(saveset::newSetId())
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
    const SettlingForSave forSave;
    // Whether anything of a set stands beside each target, from one listing of each folder, once
    // what saves of it cut before their switch left is gone.
    std::vector<bool> pieces;
    {
        const FolderLooks looks;
        for (const QString &t : std::as_const(m_targets)) {
            if (dropUnbegunLeftovers(t))
                forgetListing(folderOf(t));
            pieces.push_back(setPiecesBeside(t));
        }
    }
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        const QString &t = m_targets[i];
        // A set cut short that can't be proven is set aside whole, and this save goes on; one
        // that waits for a folder refuses it, as writing over a file of it would lose the save.
        if (pieces[std::size_t(i)])
            recoverTarget(t);
        // A kept copy of the release before ids that no journal took back may be the last of
        // the old bytes: it goes aside, never under this save's feet.
        if (absent(markPath(t)))
            setAsideEarlierKept(t);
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
    }
    refuseOthersCopies(m_targets);
    // The bytes each target holds now are known by their digest: from when a save of this
    // process wrote them, where they stand as it left them, or else read aside while the caller
    // writes the new ones, at no cost to the save's own thread.
    for (const QString &t : std::as_const(m_targets)) {
        struct stat st;
        const Found known = knownFile(t);
        if (!known.token.isEmpty() && lstatPath(t, st) && foundToken(st) == known.token)
            m_found.push_back(std::async(std::launch::deferred, [known] { return known; }));
        else
            m_found.push_back(std::async(std::launch::async, readFound, t));
    }
    saveUnderWay(m_id, m_targets);
}

FileSetSave::~FileSetSave()
{
    if (!m_done && !m_leftForRecovery) {
        for (qsizetype i = 0; i < m_targets.size(); ++i)
            dropOwn(staging(int(i)));
    }
    saveOver(m_id);
}

QString FileSetSave::staging(int i) const
{
    return m_targets[i] + suffixesOf(m_id).staged;
}

void FileSetSave::setRemoved(int i)
{
    m_removed[std::size_t(i)] = true;
}

void FileSetSave::commit()
{
    const QString firstTarget = journalTarget();
    const QDir journalFolder(QFileInfo(firstTarget).path());
    const SetSuffixes n = suffixesOf(m_id);
    SetJournal journal{m_id, saveset::Phase::Staging, {}};
    std::vector<Found> written;       // what each target holds once switched, by m_targets' order
    std::vector<bool> existed;        // whether a file stood at each target, by m_targets' order
    std::vector<QByteArray> writesAt; // what the journal says each target receives
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        const QString &t = m_targets[i];
        // One look at the target serves it all where it is a plain file, as it nearly always is.
        struct stat st;
        const bool there = lstatPath(t, st);
        const bool plain = there && S_ISREG(st.st_mode);
        if (there && !plain) {
            const QFileInfo info(t);
            if (isLinkInDataFolder(t))
                throw Error(withReason(
                    QStringLiteral("No se pudo escribir el archivo %1.").arg(shownPath(t)),
                    linkReason()));
            if (info.exists() && !info.isFile())
                throw Error(withReason(
                    QStringLiteral("No se pudo escribir el archivo %1.").arg(shownPath(t)),
                    info.isDir() ? systemReason(EISDIR) : notDataFileReason(t)));
        }
        existed.push_back(plain || (there && QFileInfo::exists(t)));
        const bool removed = m_removed[std::size_t(i)];
        QByteArray writes = "-";
        if (!removed) {
            writes = takeWrittenDigest(staging(int(i)));
            if (writes.isEmpty())
                writes = digestOfFile(staging(int(i)));
            if (writes.isEmpty())
                throw Error(QStringLiteral("No se pudo escribir el archivo %1.").arg(shownPath(t)));
        }
        const QByteArray found = there ? foundToken(st) : QByteArray("-");
        QByteArray foundDigest;
        if (found != "-") {
            Found read = m_found[std::size_t(i)].get();
            // Changed since it was read aside: read again now.
            if (read.token != found)
                read = readFound(t);
            if (read.token == found)
                foundDigest = read.digest;
        }
        QByteArray writtenToken;
        if (!removed && lstatPath(staging(int(i)), st))
            writtenToken = foundToken(st);
        written.push_back({writtenToken, writtenToken.isEmpty() ? QByteArray() : writes});
        writesAt.push_back(writes);
        const SetJournal::Entry e{journalFolder.relativeFilePath(t), found, writes, foundDigest,
                                  writtenToken};
        // The target the journal sits beside is named first: the name a reader finds it by.
        if (t == firstTarget)
            journal.entries.prepend(e);
        else
            journal.entries.append(e);
    }
    // Each step names the file it failed on, and the system's reason; the first failure stops
    // the save.
    QString failedPath;
    QString failReason;
    auto attempt = [&](bool ok, const QString &file, const QString &reason = {}) {
        if (!ok && failedPath.isEmpty()) {
            failedPath = file;
            failReason = reason.isEmpty() ? systemReason(errno) : reason;
        }
        return failedPath.isEmpty();
    };
    // The journal and the set's folders stay open while the save runs: each phase and each sync
    // is then one call.
    struct Descriptors
    {
        int journal = -1;
        std::vector<int> folders;
        ~Descriptors()
        {
            for (const int fd : folders) {
                if (fd >= 0)
                    ::close(fd);
            }
            if (journal >= 0)
                ::close(journal);
        }
    } held;
    const auto writeSmall = [&](const QString &target, const QByteArray &bytes, int *keep) {
        QString reason;
        const bool ok = writeSmallFile(markPath(target), bytes, reason, keep);
        return attempt(ok, target, reason);
    };
    const auto writePhase = [&](saveset::Phase phase) {
        QString reason;
        const bool ok = rewritePhase(held.journal, markPath(firstTarget), phase, reason);
        return attempt(ok, firstTarget, reason);
    };
    // The set's folders, each with a target in it to name where a sync is refused, the
    // journal's first.
    QList<std::pair<QString, QString>> folders{{QFileInfo(firstTarget).path(), firstTarget}};
    for (const QString &t : std::as_const(m_targets)) {
        const QString folder = QFileInfo(t).path();
        if (std::none_of(folders.begin(), folders.end(),
                         [&](const auto &f) { return f.first == folder; }))
            folders.append({folder, t});
    }
    held.folders.assign(std::size_t(folders.size()), -1);
    // Syncs the folders from `from` up to `to`: the journal's is the first.
    const auto syncFolders = [&](qsizetype from = 0, qsizetype to = -1) {
        for (qsizetype i = from; i < (to < 0 ? folders.size() : to); ++i) {
            const auto &[folder, target] = folders[i];
            int &fd = held.folders[std::size_t(i)];
            if (fd < 0)
                fd = ::open(QFile::encodeName(folder).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (!attempt(fd >= 0 && syncFile(fd, folder), target))
                return false;
        }
        return true;
    };
    // Every mark is written before the journal says the targets are being switched, and no
    // target is touched before. Each phase is on the disk before the first step it allows: the
    // journal, the marks and the staged copies before "cambiando", the switch's renames before
    // "hecho", so that a power cut leaves the journal at the phase reached or one behind. The
    // journal's name is on the disk before any mark's in another folder, so that no mark
    // outlives it: a cut between leaves a journal still staging, its marks gone. The staged
    // copies' names in those folders are there before the journal's, which then finds each of
    // them beside its target; one without a journal is new bytes never put in place, removed
    // untold. In one folder the journal's name and the marks' reach the disk in one sync.
    const bool apart = folders.size() > 1;
    if (apart)
        syncFolders(1);
    const bool journalWritten =
        failedPath.isEmpty() && writeSmall(firstTarget, journalBytes(journal), &held.journal);
    if (journalWritten && apart)
        syncFolders(0, 1);
    for (qsizetype i = 0; i < m_targets.size() && failedPath.isEmpty(); ++i) {
        const QString &t = m_targets[i];
        if (t != firstTarget)
            writeSmall(t,
                       markBytes({m_id, QDir(QFileInfo(t).path()).relativeFilePath(firstTarget),
                                  writesAt[std::size_t(i)]}),
                       nullptr);
    }
    if (failedPath.isEmpty() && syncFolders())
        writePhase(saveset::Phase::Switching);
    // Every old file is kept aside, and its kept name on the disk, before the first target is
    // replaced: a power cut may keep a later rename and lose an earlier one.
    for (qsizetype i = 0; i < m_targets.size() && failedPath.isEmpty(); ++i) {
        const QString &t = m_targets[i];
        if (existed[std::size_t(i)] && !attempt(keepAside(t, t + n.kept), t))
            break;
    }
    if (failedPath.isEmpty())
        syncFolders();
    for (qsizetype i = 0; i < m_targets.size() && failedPath.isEmpty(); ++i) {
        const QString &t = m_targets[i];
        if (m_removed[std::size_t(i)])
            attempt(removeFile(t), t);
        else
            attempt(replaceFile(staging(int(i)), t), t);
    }
    // The save is done once the journal says so; until then a cut goes back to the old files.
    if (failedPath.isEmpty() && syncFolders())
        writePhase(saveset::Phase::Committed);
    if (!failedPath.isEmpty()) {
        // Where even the roll-back is refused, the staged copies stay for the next touch, which
        // knows the set by them.
        if (journalWritten && !rollBack())
            m_leftForRecovery = true;
        throw Error(withReason(
            QStringLiteral("No se pudo guardar el archivo %1.").arg(shownPath(failedPath)),
            failReason));
    }
    m_done = true;
    for (qsizetype i = 0; i < m_targets.size(); ++i)
        rememberFile(m_targets[i], written[std::size_t(i)]);
    // What this save wrote goes, the journal last; whatever is left is tidied by the next touch,
    // as the journal says the save was done.
    // The journal's removal is made to follow theirs on the disk too: a mark or kept copy that
    // outlived its journal would be told as a save cut short.
    bool tidied = true;
    for (const QString &t : std::as_const(m_targets)) {
        tidied = removeFile(t + n.kept) && tidied;
        if (t != firstTarget)
            tidied = removeFile(markPath(t)) && tidied;
    }
    tidied = tidied && syncFolders();
    if (tidied)
        removeFile(markPath(firstTarget));
}

bool FileSetSave::rollBack()
{
    try {
        recoverTarget(journalTarget());
        return true;
    } catch (const Error &) {
        // The device refuses even that: the next touch puts the files back.
        return false;
    }
}

QString FileSetSave::journalTarget() const
{
    const QString folder = journalFolder(m_targets);
    for (const QString &t : m_targets) {
        if (QFileInfo(t).path() == folder)
            return t;
    }
    return m_targets[0];
}

void FileSetSave::recover(const QString &target)
{
    const QString path = journalPath(target);
    // A file with nothing of a set beside it, the common case, costs one listing of its folder.
    {
        const FolderLooks looks;
        if (dropUnbegunLeftovers(path))
            forgetListing(folderOf(path));
        if (!setPiecesBeside(path))
            return;
    }
    try {
        const SettlingForReader forReader;
        recoverTarget(path);
    } catch (const Error &e) {
        // What the disk refused stays for the next touch; the file is read as it stands.
        addNotice(e.description());
    }
    forgetListing(folderOf(path));
}

void FileSetSave::settle(const QString &target)
{
    const SettlingForSave forSave;
    const QString path = journalPath(target);
    recoverTarget(path);
    if (absent(markPath(path)))
        setAsideEarlierKept(path);
}

void FileSetSave::recoverFolder(const QString &folder, bool subfolders)
{
    recoverSetsIn(folder, subfolders);
}

QString FileSetSave::waitingFor(const QString &folder)
{
    const QString path = journalPath(folder);
    const QString above = QFileInfo(path).path();
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    const auto namesIt = [&](const QByteArray &field) {
        return field.startsWith(name + '/') || field.contains('/' + name + '/');
    };
    for (const SetNames *n : {&kTagged, &kEarlier}) {
        const QString saving = QLatin1String(n->saving);
        for (const QString &journal : filesIn(above, {QLatin1Char('*') + saving}, false)) {
            const std::optional<QByteArray> text =
                readSmallFile(journal, 1 << 20, {false, true, false});
            if (!text)
                continue;
            const QList<QByteArray> lines = text->split('\n');
            if (!std::any_of(lines.begin() + 1, lines.end(),
                             [&](const QByteArray &l) { return namesIt(l.split('\t').last()); }))
                continue;
            try {
                recoverTarget(journal.chopped(saving.size()));
            } catch (const Error &e) {
                return e.description();
            }
        }
    }
    return {};
}

void FileSetSave::tellSetsBeside(const QString &document)
{
    // Opening a document with nothing to settle costs one listing of its folder, shared by every
    // lookup (journals of other names, sets set aside there), and nothing more where it holds
    // neither.
    const QString path = journalPath(document);
    const QString folder = folderOf(path);
    const QString saving = QLatin1String(kTagged.saving);
    const QString asidePrefix = QLatin1String(kAsideFolderPrefix);
    QStringList journals;
    QStringList asides;
    // The folder's one listing, shared with the read gate of the document's files; only the
    // rare names that match are looked at.
    for (const QString &name : namesIn(folder).value_or(QStringList())) {
        const bool journal = name.endsWith(saving, Qt::CaseInsensitive);
        if (!journal && !name.startsWith(asidePrefix))
            continue;
        const QString found = folder + QLatin1Char('/') + name;
        struct stat st;
        if (journal &&
            !(::stat(QFile::encodeName(found).constData(), &st) == 0 && S_ISDIR(st.st_mode)))
            journals.append(found);
        else if (!journal && lstatPath(found, st) && S_ISDIR(st.st_mode))
            asides.append(name);
    }
    std::sort(asides.begin(), asides.end());
    for (const QString &notice :
         unsettledSetsBeside(path, journals) + earlierSetsBeside(path, journals))
        addNotice(notice);
    tellMixedSetsAsideOf(path, asides);
}

QString FileSetSave::wayOutAt(const QString &notice)
{
    return savelayer::wayOutAt(notice);
}

QString FileSetSave::wayOutQuestion(const QString &notice)
{
    return savelayer::wayOutQuestion(notice);
}

QString FileSetSave::setOfNotice(const QString &notice)
{
    return savelayer::setOfNotice(notice);
}

QString FileSetSave::takeWayOut(const QString &at)
{
    // A set-aside folder's journal names its targets from the folder above.
    QString told = settleSetAside(at);
    if (told.isEmpty())
        told = settleReachable(at);
    if (told.isEmpty())
        told = settleEarlierReachable(at);
    if (told.isEmpty())
        told = settleInstallCopiesAt(at);
    return told;
}

void FileSetSave::tellMixedSetsAside(const QString &folder)
{
    savelayer::tellMixedSetsAside(folder);
}

QStringList FileSetSave::takeNotices()
{
    return takeSetAsideNotices();
}
