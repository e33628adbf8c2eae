/*
 * Puts a file's earlier bytes back under its name after a save, leaving alone a file that save
 * can't be shown to have written. putBackOld is the core: it compares the target with the old
 * copy, and replaces differing bytes only when their digest is the recorded one. putBackOldBeside
 * and putBackKept work out the places and hand over to it, while putBackOldSettingAside first
 * renames a differing file away so that the core finds the name free. A result of true with `did`
 * at Kept means a file was left standing; false means a step failed or was refused.
 */
#include "platform/putback.h"

#include "platform/ownfiles.h"
#include "platform/pathlooks.h"
#include "platform/savefault.h"
#include "platform/savefile.h"
#include "platform/targetlooks.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace savelayer {

namespace {

// The old bytes' rename over the target; with `empty`, only while nothing stands there.
bool renameOver(int fromFolder, const QByteArray &from, const Place &p, bool empty)
{
    // With RENAME_NOREPLACE a file that took the name since the look makes this fail with EEXIST,
    // which the callers treat as a file to keep.
    const QByteArray to = QFile::encodeName(p.name);
    if (::renameat2(fromFolder, from.constData(), p.folder, to.constData(),
                    empty ? RENAME_NOREPLACE : 0) == 0)
        return true;
    // A file system without the flag: the look just taken is all there is.
    if (empty && errno == EINVAL)
        return ::renameat(fromFolder, from.constData(), p.folder, to.constData()) == 0;
    return false;
}

// The SHA-256 in lower-case hex of the regular file at `p`; empty where it can't be read.
QByteArray sha256At(const Place &p)
{
    const int fd = ::openat(p.folder, QFile::encodeName(p.name).constData(),
                            O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    QFile file;
    // Once open, the QFile owns the descriptor and closes it on every return below; only a failed
    // open leaves it to be closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return {};
    return hash.result().toHex();
}

// The digest of the file at `p` in the form of `recorded`: a set's own, or an installation's
// SHA-256.
QByteArray digestOf(const Place &p, const QByteArray &recorded)
{
    // Exactly 64 characters with no colon are taken as a SHA-256. The computed hex is lower case,
    // so one recorded in upper case would not match and the file would stay.
    return recorded.size() == 64 && !recorded.contains(':') ? sha256At(p) : digestAt(p, recorded);
}

} // namespace

bool putBackOld(const Place &p, const OldBytes &old, const Written &written, const SetSuffixes &n,
                PutBack &did)
{
    did = PutBack::Kept;
    const Place from{old.folder, old.name, old.shown};
    struct stat st;
    const bool there = statAt(p, {}, st);
    // Only ENOENT in a valid place means the name is free. After any other failed look a file may
    // still stand there, so nothing is moved.
    if (!there && (!p.valid() || errno != ENOENT))
        return false;
    if (there && sameBytes(p, from)) {
        // Already back: only the copy goes.
        if (!removeAt(from, {}, true))
            return false;
        did = PutBack::Done;
        return true;
    }
    if (there) {
        // An empty digest or "-" proves nothing about who wrote the file, so it stays, as does
        // anything that is not a regular file.
        const bool setsOwn = S_ISREG(st.st_mode) && !written.digest.isEmpty() &&
                             written.digest != "-" && digestOf(p, written.digest) == written.digest;
        if (!setsOwn)
            return true;
    }
    if (!allowedSaveStep())
        return false;
    const QByteArray name = QFile::encodeName(old.name);
    if (!renameOver(old.folder, name, p, !there)) {
        if (errno == EEXIST)
            return true; // a file arrived there meanwhile: it stays
        if (errno != EXDEV)
            return false;
        // Another disk: a synced copy beside the target takes its name, then the old bytes go.
        const std::optional<QByteArray> bytes = readOwnSmallFileAt(old.folder, old.name, 1LL << 40);
        // Nothing comes back for a copy that is not a regular file of the running user or is
        // larger than 1 TiB (1LL << 40 bytes); the target is still untouched then.
        if (!bytes)
            return false;
        // Staged in the target's own folder, so the rename that follows stays on one disk and the
        // target never shows half-written bytes.
        const QByteArray staged = QFile::encodeName(p.name + n.staged);
        if (!writeSyncedAt(p.folder, staged, *bytes, O_TRUNC | O_NOFOLLOW, p.shown + n.staged) ||
            !allowedSaveStep())
            return false;
        if (!renameOver(p.folder, staged, p, !there)) {
            if (errno != EEXIST)
                return false;
            ::unlinkat(p.folder, staged.constData(), 0);
            return true;
        }
        noteSaveEvent(SaveEvent::Renamed, p.shown);
        // Set before the old copy goes: the bytes are back even if that last unlink fails and the
        // result is false.
        did = PutBack::Done;
        return ::unlinkat(old.folder, name.constData(), 0) == 0;
    }
    noteSaveEvent(SaveEvent::Renamed, p.shown);
    did = PutBack::Done;
    return true;
}

bool putBackOldBeside(const QString &target, const QString &old, const QByteArray &writtenSha256,
                      PutBack &did)
{
    did = PutBack::Kept;
    const QFileInfo info(target);
    const int folder =
        ::open(QFile::encodeName(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    // Only the file name of `old` is used; the copy is looked for in the target's folder whatever
    // path it came with.
    const bool ok =
        putBackOld({folder, info.fileName(), target}, {folder, QFileInfo(old).fileName(), old},
                   {writtenSha256}, kTagged, did);
    const int failure = errno;
    ::close(folder);
    errno = failure;
    return ok;
}

bool putBackKept(const Place &p, const Written &written, const SetSuffixes &n, PutBack &did)
{
    return putBackOld(p, {p.folder, p.name + n.kept, p.shown + n.kept}, written, n, did);
}

QString standingAsideName(int folder, const QString &name)
{
    // A dot at the start begins no ending: datos.csv gives "datos (apartado).csv", then "datos
    // (apartado 2).csv", while .datos gives ".datos (apartado)".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ending = dot > 0 ? name.mid(dot) : QString();
    for (int k = 1;; ++k) {
        const QString candidate =
            stem +
            (k == 1 ? QStringLiteral(" (apartado)") : QStringLiteral(" (apartado %1)").arg(k)) +
            ending;
        // A look that fails for another reason leaves the rename to say why.
        struct stat st;
        if (::fstatat(folder, QFile::encodeName(candidate).constData(), &st, AT_SYMLINK_NOFOLLOW) !=
            0)
            return candidate;
    }
}

bool putBackOldSettingAside(const Place &p, const OldBytes &old, const SetSuffixes &n,
                            QString &asideAs, PutBack &did)
{
    asideAs.clear();
    did = PutBack::Kept;
    struct stat st;
    if (!statAt(p, {}, st)) {
        if (!p.valid() || errno != ENOENT)
            return false;
    } else if (!sameBytes(p, {old.folder, old.name, old.shown})) {
        // A folder, link or special file is not moved away: it stays, with asideAs empty and `did`
        // at Kept.
        if (!S_ISREG(st.st_mode))
            return true;
        // The file standing there keeps its bytes under a name of its own, never over another.
        const QByteArray from = QFile::encodeName(p.name);
        // The free name is only a look, so another file may take it before the rename. That gives
        // EEXIST, and the next round picks a new name after asking the seam again.
        for (;;) {
            const QString name = standingAsideName(p.folder, p.name);
            if (!allowedSaveStep())
                return false;
            if (::renameat2(p.folder, from.constData(), p.folder,
                            QFile::encodeName(name).constData(), RENAME_NOREPLACE) == 0 ||
                (errno == EINVAL && !existsAt({p.folder, name, name}) &&
                 ::renameat(p.folder, from.constData(), p.folder,
                            QFile::encodeName(name).constData()) == 0)) {
                asideAs = name;
                break;
            }
            if (errno != EEXIST)
                return false;
        }
        // From here asideAs names where the standing file went, even if putting the old bytes back
        // then fails, so the caller can still tell of it.
        noteSaveEvent(SaveEvent::Renamed, folderOf(p.shown) + QLatin1Char('/') + asideAs);
    }
    return putBackOld(p, old, {}, n, did);
}

QString keptBesideText(const QString &target, const QString &oldBytes)
{
    // Both paths go in through one arg call, so a "%2" inside the first path is not replaced by
    // the second.
    return QStringLiteral("%1 no se ha tocado, porque no tiene lo que dejó ese guardado (puede "
                          "ser un guardado posterior); lo que tenía antes de ese guardado sigue "
                          "a su lado, en %2.")
        .arg(shownPath(target), shownPath(oldBytes));
}

} // namespace savelayer
