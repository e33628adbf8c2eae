/*
 * Clears the remains of an interrupted save out of the way without losing them, or deletes them
 * where the save is shown to have finished. setAside() makes a fresh folder, has moveAll() carry
 * the journal, marks and copies into it, and composes the notice; followAside() sends pieces found
 * later to the same folder. settleDamagedSetNew() goes the other way: it checks the marks against
 * the files on disk and deletes only after every check has passed. Moves and removals work by name
 * inside open folders, while listings go by path.
 */
#include "platform/setaside.h"

#include "platform/ownfiles.h"
#include "platform/savefile.h"
#include "platform/setjournal.h"
#include "platform/setnotices.h"
#include "platform/systemreason.h"
#include "platform/targetlooks.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace savelayer {

namespace {

// Moves `p`'s `suffix` file into the open folder `aside`: by a rename, or where the folder is on
// another disk (a season folder linked elsewhere) by a copy whose original then goes. `asidePath`
// is where `aside` stands.
bool moveInto(const Place &p, const QString &suffix, int aside, const QString &asidePath)
{
    const QByteArray name = QFile::encodeName(p.name + suffix);
    if (::renameat(p.folder, name.constData(), aside, name.constData()) == 0)
        return true;
    // Only a folder on another filesystem leads on to the copy; after any other error errno is
    // left for moveAll() to record.
    if (errno != EXDEV)
        return false;
    // The whole file is read into memory. The limit of 2^40 is far above the 2^20 of readLines()
    // because kept and staged copies hold a target's full contents, not a few lines.
    const std::optional<QByteArray> bytes =
        readOwnSmallFileAt(p.folder, p.name + suffix, 1LL << 40);
    if (!bytes)
        return false;
    // The copy is written before the original is unlinked, so a cut between the two leaves both
    // files rather than neither. O_EXCL keeps it from replacing a file already in the folder.
    if (!writeSyncedAt(aside, name, *bytes, O_EXCL, asidePath + QLatin1Char('/') + p.name + suffix))
        return false;
    // When this fails the copy stays in `aside` beside the untouched original, and the move still
    // counts as failed.
    return ::unlinkat(p.folder, name.constData(), 0) == 0;
}

// What moveAll() did, for the notice. `files` names every target visited, even one with nothing
// beside it; `kept` and `staged` name only those whose copy really moved.
struct Moved
{
    QStringList files;
    QStringList kept;
    QStringList staged;
    // The errno of the last move that failed; callers test it against 0 before telling the player
    // anything.
    int failure = 0;
};

// Moves the journal or mark, kept and staged files beside each of `targets` (the running user's
// own files, or links, which move as they are) into the open folder `aside`, which stands at
// `asidePath`.
Moved moveAll(const QList<Place> &targets, const SetSuffixes &n, int aside,
              const QString &asidePath)
{
    // statAt() doesn't follow links, so a link is judged as itself. A missing file, a folder or
    // another user's file is passed over and isn't a failure.
    const auto movable = [](const Place &p, const QString &suffix) {
        struct stat st;
        return statAt(p, suffix, st) &&
               (S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()));
    };
    Moved moved;
    for (const Place &p : targets) {
        if (!moved.files.contains(shownPath(p.shown)))
            moved.files.append(shownPath(p.shown));
        for (const QString &suffix : {n.saving, n.kept, n.staged}) {
            if (!movable(p, suffix))
                continue;
            if (!moveInto(p, suffix, aside, asidePath)) {
                // One refused move doesn't stop the others: as much as possible is carried over,
                // and a later failure overwrites this one.
                moved.failure = errno;
                continue;
            }
            if (suffix == n.kept)
                moved.kept.append(shownPath(p.shown));
            else if (suffix == n.staged)
                moved.staged.append(shownPath(p.shown));
        }
    }
    // The folder's new entries are synced here; the folders the files came from are synced by the
    // caller afterwards. `aside` is closed here too, so a caller must not use or close it again.
    syncFile(aside, asidePath);
    ::close(aside);
    return moved;
}

// What the notice of a set aside says of the copies that moved.
QString copiesNotice(const Moved &moved, const SetSuffixes &n)
{
    // Stays empty when only a journal or mark moved. Each sentence begins with a space because the
    // text is appended to a finished notice.
    QString notice;
    const QStringList &kept = moved.kept;
    const QStringList &staged = moved.staged;
    if (!kept.isEmpty())
        notice += QStringLiteral(" Allí están también, sin que se haya borrado nada, las copias "
                                 "de lo que había antes del guardado en %1, que terminan en "
                                 "«%2».")
                      .arg(kept.join(QStringLiteral(", ")), n.kept);
    if (!staged.isEmpty())
        notice += QStringLiteral(" Las copias nuevas de %1, que no llegaron a ponerse en su "
                                 "lugar, terminan en «%2».")
                      .arg(staged.join(QStringLiteral(", ")), n.staged);
    return notice;
}

} // namespace

// The notice is added only once every move has succeeded. A failed move throws instead, and what
// had already moved stays in the new folder.
QString setAside(SetFolders &folders, const QString &firstTarget, const QList<Place> &targets,
                 const SetSuffixes &n, const QStringList &unfollowed, const QByteArray &id)
{
    const int root = folders.root();
    const QString stem =
        QLatin1String(kAsideFolderPrefix) +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem;
    // mkdirat() tests and claims the name in one step, so an existing folder is never reused: sets
    // put aside within the same second get stem, stem-2, stem-3. Without an open root the loop is
    // skipped and the check after it throws.
    for (int k = 2; root >= 0; ++k) {
        if (::mkdirat(root, QFile::encodeName(name).constData(), 0700) == 0)
            break;
        if (errno != EEXIST)
            failRecovery(firstTarget, systemReason(errno));
        name = stem + QLatin1Char('-') + QString::number(k);
    }
    if (root < 0)
        failRecovery(firstTarget, systemReason(errno));
    const int aside = ::openat(root, QFile::encodeName(name).constData(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (aside < 0)
        failRecovery(firstTarget, systemReason(errno));
    const QString asidePath = folders.path() + QLatin1Char('/') + name;
    // What moves first is the set's journal, or only a mark of it where its journal is lost.
    const QByteArray head = targets.isEmpty()
                                ? QByteArray()
                                : readLines(targets[0].folder, targets[0].name + n.saving).value(0);
    // Has to be known before moveAll() takes the file away. An empty, missing or unrecognised
    // first line selects the notice that promises only what was left, not a journal.
    const bool journal = head == kJournalHeader || head == kSetJournalHeader;
    Moved moved = moveAll(targets, n, aside, asidePath);
    folders.sync();
    if (moved.failure != 0)
        failRecovery(firstTarget, systemReason(moved.failure));
    // These files are only named in the notice, without repeats; nothing beside them is moved.
    for (const QString &u : unfollowed) {
        if (!moved.files.contains(u))
            moved.files.append(u);
    }
    const QString notice =
        (journal ? QStringLiteral("Un guardado de %1 se interrumpió y no se pudo terminar ni "
                                  "deshacer con seguridad, así que se abre lo que hay ahora en su "
                                  "lugar. Su diario está en la carpeta %2.")
                 : QStringLiteral("Un guardado de %1 se interrumpió y no se pudo terminar ni "
                                  "deshacer con seguridad, así que se abre lo que hay ahora en su "
                                  "lugar. Lo que quedaba de él está en la carpeta %2."))
            .arg(moved.files.join(QStringLiteral(", ")), shownPath(asidePath)) +
        copiesNotice(moved, n);
    offerWayOut(notice, {}, QString::fromLatin1(id));
    addNotice(notice);
    return asidePath;
}

namespace {

// Where the marks of a set whose journal stands beside `folders`' files may stand: beside the
// journal, and for a journal in the data folder in the folders right below it, as a season's
// files are ("" for the journal's own folder).
QStringList markFolders(SetFolders &folders)
{
    QStringList in{QString()};
    if (QDir::cleanPath(folders.path()) == QDir::cleanPath(dataFolder())) {
        for (const QString &sub :
             QDir(folders.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // Marks inside set-aside folders belong to sets already dealt with and must not count
            // as live ones; settleDamagedSetNew() reads those separately.
            if (!sub.startsWith(QLatin1String(kAsideFolderPrefix)))
                in.append(sub);
        }
    }
    return in;
}

} // namespace

QList<std::pair<Place, SetMark>> marksNaming(SetFolders &folders, const QString &firstName)
{
    QList<std::pair<Place, SetMark>> found;
    for (const QString &sub : markFolders(folders)) {
        const QString prefix = sub.isEmpty() ? QString() : sub + QLatin1Char('/');
        for (const QString &name :
             QDir(folders.path() + QLatin1Char('/') + sub)
                 .entryList({QLatin1Char('*') + saving()}, QDir::Files | QDir::Hidden)) {
            // The journal's own file is never a mark of its set.
            if (prefix + name == firstName + saving())
                continue;
            // Dropping the suffix gives the target the mark stands for, so callers can add other
            // suffixes to the same Place.
            const Place p = folders.place(prefix + name.chopped(saving().size()));
            const std::optional<SetMark> m = parseSetMark(readLines(p.folder, name));
            // A mark names its journal relative to its own folder. One in "t1" that says "../a"
            // gives "t1/../a", which cleans to "a" and matches a `firstName` of "a".
            if (m && QDir::cleanPath(prefix + m->journal) == firstName)
                found.append({p, *m});
        }
    }
    return found;
}

// Works in two halves: up to the last `return false` it only reads, and from the first removeAt()
// on a refusal throws. A new check belongs in the first half, or false could be returned with
// files already gone.
bool settleDamagedSetNew(SetFolders &folders, const QString &firstName)
{
    const Place journal = folders.place(firstName);
    if (!ownAt(journal, saving()))
        return false;
    QList<Place> marked;
    QList<SetMark> marks;
    for (const auto &[p, m] : marksNaming(folders, firstName)) {
        marked.append(p);
        marks.append(m);
    }
    QSet<QByteArray> asideIds; // of marks naming it already set aside, with what they kept
    for (const QString &sub : markFolders(folders)) {
        const QString prefix = sub.isEmpty() ? QString() : sub + QLatin1Char('/');
        const QDir here(folders.path() + QLatin1Char('/') + sub);
        for (const QString &aside :
             here.entryList({QLatin1String(kAsideFolderPrefix) + QLatin1Char('*')},
                            QDir::Dirs | QDir::NoSymLinks | QDir::Hidden)) {
            const QDir a(here.filePath(aside));
            for (const QString &name :
                 a.entryList({QLatin1Char('*') + saving()}, QDir::Files | QDir::Hidden)) {
                // Here `name` still carries the suffix, so p.name is the mark file itself and not
                // its target.
                const Place p = folders.place(prefix + aside + QLatin1Char('/') + name);
                const std::optional<SetMark> m = parseSetMark(readLines(p.folder, p.name));
                // The set-aside folder's own name is left out of the join: the mark's relative
                // name is resolved from the folder that holds the set-aside folder, not from
                // inside it.
                if (m && QDir::cleanPath(prefix + m->journal) == firstName)
                    asideIds.insert(m->id);
            }
        }
    }
    // Without a mark nothing shows what the save wrote, and an id already set aside means part of
    // this set lies elsewhere.
    if (marks.isEmpty() || asideIds.contains(marks[0].id))
        return false;
    const QByteArray id = marks[0].id;
    for (qsizetype i = 0; i < marks.size(); ++i) {
        const SetMark &m = marks[i];
        if (m.id != id || m.writes.isEmpty())
            return false;
        // "-" stands for a target that must be absent after the save, so one still existing
        // refuses the set. For anything else the digest of the file as it stands must equal the
        // recorded one.
        if (m.writes == "-" ? existsAt(marked[i]) : digestAt(marked[i], m.writes) != m.writes)
            return false;
    }
    // A mark, or an earlier release's journal, is not a journal of this set damaged.
    const QList<QByteArray> lines = readLines(journal.folder, firstName + saving());
    if (parseSetMark(lines) || lines.value(0) == kJournalHeader)
        return false;
    // A damaged journal may still parse, and then its id must agree with the marks. Where it
    // doesn't parse, the marks' id alone picks the suffixes.
    const std::optional<SetJournal> own = parseSetJournal(lines);
    const SetSuffixes n = suffixesOf(id);
    // The journal's target took its staged copy, and holds other bytes than its kept one.
    struct stat st;
    // Identical bytes in target and kept copy would mean the old content still stands. Without a
    // kept copy there is nothing to compare, and that test is skipped.
    if ((own && own->id != id) || existsAt(journal, n.staged) || !statAt(journal, {}, st) ||
        !S_ISREG(st.st_mode) || (existsAt(journal, n.kept) && sameBytesAt(journal, n.kept)))
        return false;
    // Each mark goes after its copies, so what remains after a cut can still be recognised by it.
    // removeAt() counts an absent file as removed, so a missing copy doesn't stop the loop.
    for (const Place &p : std::as_const(marked)) {
        if (!removeAt(p, n.kept) || !removeAt(p, n.staged) || !removeAt(p, saving()))
            failRecovery(p.shown, systemReason(errno));
    }
    if (!removeAt(journal, n.kept) || !removeAt(journal, n.staged))
        failRecovery(journal.shown, systemReason(errno));
    // Synced before the journal goes, so that its removal can't reach the disk ahead of the
    // others.
    folders.sync();
    if (!removeAt(journal, saving()))
        failRecovery(journal.shown, systemReason(errno));
    folders.sync();
    return true;
}

void markSettledOld(const QString &asidePath)
{
    const int aside = ::open(QFile::encodeName(asidePath).constData(),
                             O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const QString path = asidePath + QLatin1Char('/') + QLatin1String(kSettledOld);
    if (aside < 0)
        failRecovery(path, systemReason(errno));
    const bool written =
        writeSyncedAt(aside, kSettledOld, QByteArray(kSettledOld) + '\n', O_EXCL, path) &&
        syncFile(aside, asidePath);
    // Saved at once, since close() may change errno before the reason is built.
    const int why = errno;
    ::close(aside);
    if (!written)
        failRecovery(path, systemReason(why));
}

bool settledOld(int folder, const QString &aside)
{
    const int fd = ::openat(folder, QFile::encodeName(aside).constData(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    // Only the file's presence, type and owner count; its contents aren't read. A link under that
    // name doesn't pass.
    const bool there = ::fstatat(fd, kSettledOld, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    ::close(fd);
    return there;
}

void followAside(const Place &own, const SetSuffixes &n, int journalFolder,
                 const QString &asidePath)
{
    // Only the last step of `asidePath` is used, looked up inside `journalFolder`, which stays
    // open and remains the caller's to close.
    const int aside = ::openat(journalFolder, QFile::encodeName(fileNameOf(asidePath)).constData(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (aside < 0)
        failRecovery(own.shown, systemReason(errno));
    const Moved moved = moveAll({own}, n, aside, asidePath);
    if (moved.failure != 0)
        failRecovery(own.shown, systemReason(moved.failure));
    // moveAll() has synced the receiving folder; this is the one folder that lost entries.
    syncFile(own.folder, folderOf(own.shown));
    addNotice(QStringLiteral("Un guardado interrumpido de %1 ya se había apartado a la carpeta %2; "
                             "lo que quedaba de él junto a %1 se ha llevado también allí.")
                  .arg(shownPath(own.shown), shownPath(asidePath)) +
              copiesNotice(moved, n));
}

QString newestSetAside(SetFolders &folders, const QString &name,
                       const std::function<bool(const QList<QByteArray> &lines)> &holds)
{
    QStringList asides = QDir(folders.path())
                             .entryList({QLatin1String(kAsideFolderPrefix) + QLatin1Char('*')},
                                        QDir::Dirs | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    // The names carry a fixed-width UTC stamp, so for folders made in different seconds name order
    // is time order, and reversing it puts the newest first.
    std::reverse(asides.begin(), asides.end());
    for (const QString &a : std::as_const(asides)) {
        const int aside = ::openat(folders.root(), QFile::encodeName(a).constData(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const QList<QByteArray> lines = readLines(aside, name);
        if (aside >= 0)
            ::close(aside);
        // `holds` is also called for folders without the file: it gets no lines when the folder
        // couldn't be opened, and a single empty line when the file couldn't be read.
        if (holds(lines))
            return a;
    }
    return {};
}

} // namespace savelayer
