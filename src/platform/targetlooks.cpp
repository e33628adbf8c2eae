#include "platform/targetlooks.h"

#include "platform/bytedigest.h"
#include "platform/ownfiles.h"
#include "platform/pathlooks.h"
#include "platform/savenames.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace savelayer {

const QString &saving()
{
    static const QString s = QLatin1String(kTagged.saving);
    return s;
}

namespace {

constexpr qint64 kLargestJournal = 1 << 20;

// The first line of another user's file at `path`, if it is a regular file.
QByteArray othersHeader(const QString &path)
{
    struct stat st;
    if (!lstatPath(path, st) || !S_ISREG(st.st_mode) || st.st_uid == ::geteuid())
        return {};
    return readSmallFile(path, kLargestJournal, {false, true, true})
        .value_or(QByteArray())
        .split('\n')
        .value(0);
}

} // namespace

bool othersSetFile(const QString &path)
{
    const QByteArray head = othersHeader(path);
    return head == kSetJournalHeader || head == kSetMarkHeader;
}

// The digest of the regular file at `p` + `suffix`, read by its name in its folder, in the form
// of the digest `recorded` it is to be set against.
QByteArray digestAt(const Place &p, const QByteArray &recorded, const QString &suffix)
{
    const int fd = ::openat(p.folder, QFile::encodeName(p.name + suffix).constData(),
                            O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    ByteDigest digest = ByteDigest::like(recorded);
    const bool ok = digest.addAll(fd);
    ::close(fd);
    return ok ? digest.result() : QByteArray();
}

namespace {

qint64 sizeOf(const QByteArray &writes)
{
    return writes.left(writes.indexOf(':')).toLongLong();
}

} // namespace

// Whether the regular files at `a` and `b` hold the same bytes: one file twice, or two of one
// size whose digests agree.
bool sameBytes(const Place &a, const Place &b)
{
    struct stat sa;
    struct stat sb;
    if (!statAt(a, {}, sa) || !statAt(b, {}, sb) || !S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode) ||
        sa.st_size != sb.st_size)
        return false;
    if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino)
        return true;
    const QByteArray one = digestAt(a, {});
    return !one.isEmpty() && one == digestAt(b, {});
}

bool sameBytesAt(const Place &p, const QString &suffix)
{
    return sameBytes(p, Place{p.folder, p.name + suffix, p.shown + suffix});
}

// What stands at the target `p` against what the journal's entry `e` of a set with the endings
// `n` recorded. The size and time the save found are a quick path only: a copy that kept the
// bytes but not the times (to the nanosecond, or at all) is known by the digest of the bytes
// found, or, in a journal that recorded none, by the kept copy's bytes beside it.
saveset::Holds holdsAt(const Place &p, const SetJournal::Entry &e, const SetSuffixes &n)
{
    const bool found = e.found != "-";
    const bool writes = e.writes != "-";
    struct stat st;
    if (!statAt(p, {}, st)) {
        if (errno != ENOENT)
            return saveset::Holds::Other;
        return !found    ? saveset::Holds::Old
               : !writes ? saveset::Holds::New
                         : saveset::Holds::Nothing;
    }
    if (!S_ISREG(st.st_mode))
        return saveset::Holds::Other;
    // In a folder shared with another user, the file the save found may be that user's.
    if (found && foundToken(st) == e.found)
        return saveset::Holds::Old;
    if (writes && !e.writtenToken.isEmpty() && foundToken(st) == e.writtenToken &&
        st.st_uid == ::geteuid())
        return saveset::Holds::New;
    const bool oldSize = found && !e.foundDigest.isEmpty() &&
                         ByteDigest::sizeIn(e.foundDigest) == qint64(st.st_size);
    const bool newSize = writes && sizeOf(e.writes) == st.st_size;
    // One reading serves both sides where their digests have one form.
    QByteArray digest;
    if (oldSize) {
        digest = digestAt(p, e.foundDigest);
        if (digest == e.foundDigest)
            return saveset::Holds::Old;
    }
    if (st.st_uid != ::geteuid())
        return saveset::Holds::Other;
    if (newSize) {
        if (digest.isEmpty() ||
            ByteDigest::earlierForm(digest) != ByteDigest::earlierForm(e.writes))
            digest = digestAt(p, e.writes);
        if (digest == e.writes)
            return saveset::Holds::New;
    }
    if (found && e.foundDigest.isEmpty() && sameBytesAt(p, n.kept))
        return saveset::Holds::Old;
    return saveset::Holds::Other;
}

// Whether the copy of the old bytes carrying the set's id lies beside `p`: the running user's
// file, or another user's file that the save found at `p` and moved aside, as it was found.
bool keptAt(const Place &p, const SetSuffixes &n, const SetJournal::Entry &e)
{
    struct stat st;
    return statAt(p, n.kept, st) && S_ISREG(st.st_mode) &&
           (st.st_uid == ::geteuid() || (e.found != "-" && foundToken(st) == e.found));
}

// Whether the file at `p` + `saving` is this release's mark of the set `id`.
bool markedBy(const Place &p, const QByteArray &id)
{
    const std::optional<SetMark> m = parseSetMark(readLines(p.folder, p.name + saving()));
    return m && m->id == id;
}

} // namespace savelayer
