#include "platform/saverecovery.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/ownfiles.h"
#include "platform/pathlooks.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace savelayer {

namespace {

QString folderOf(const QString &path)
{
    return QFileInfo(path).path();
}

// Where every path a journal or mark at `mark` names must lie: the data folder for one in it.
// Elsewhere, where a document's set lives, the mark's own folder, or the one holding it where
// the set reaches there (a season's set reaches the pointer above its folder); links above it
// are the player's own arrangement.
QString setBase(const QString &mark, const QStringList &paths)
{
    if (inDataFolder(mark))
        return QDir::cleanPath(RutaTrabajo());
    const QString own = cleanFolderOf(mark);
    const auto allBelow = [&](const QString &folder) {
        return std::all_of(paths.begin(), paths.end(), [&](const QString &p) {
            return p.startsWith(folder + QLatin1Char('/'));
        });
    };
    const QString above = QFileInfo(own).path();
    return allBelow(own) || !allBelow(above) ? own : above;
}

// A path as the program writes it in a journal: absolute, no "." or ".." step, no control
// character.
bool wellFormed(const QString &path)
{
    return journalPath(path) == path && std::none_of(path.begin(), path.end(), isControl);
}

// Whether `path`, as a journal or mark of a writer that recorded no folder names it, lies below
// `base` as written, every folder from `base` down to it a real folder of the running user, no
// link. Nothing such a journal names is looked at before this holds.
bool namedBelow(const QString &base, const QString &path)
{
    if (!wellFormed(path) || !path.startsWith(base + QLatin1Char('/')))
        return false;
    for (QString f = folderOf(path); f != base; f = folderOf(f)) {
        if (f.size() <= base.size() || !ownFolder(f))
            return false;
    }
    return true;
}

// The lines of a journal or mark, read only from a file the program could have written: a
// regular file of the running user, not a link. A journal names a few files: a larger file of
// that name is a player's, and is not read whole.
QList<QByteArray> readMark(const QString &path)
{
    constexpr qint64 kLargestMark = 1 << 20;
    return readSmallFile(path, kLargestMark, {true, true}).value_or(QByteArray()).split('\n');
}

struct JournalEntry
{
    bool existed = false;
    QString file;    // as the set is reached now
    FolderId folder; // where the writer recorded it
};

// A set as its journal says, its paths as reached through the path its first target was
// reached by. Empty entries: nothing the program can follow.
struct Journal
{
    QList<JournalEntry> entries;
    // The writer recorded each file's folder: the set is followed through folders that still
    // have those identities, links and all. Otherwise only through real folders below `base`.
    bool identified = false;
    QString base;
};

// Each line "<existed>\t[<folder>\t]<path>".
bool parseEntry(const QByteArray &l, JournalEntry &e, bool &withFolder)
{
    if (l.size() < 3 || (l[0] != '0' && l[0] != '1') || l[1] != '\t')
        return false;
    e.existed = l[0] == '1';
    const QByteArray rest = l.mid(2);
    const qsizetype tab = rest.indexOf('\t');
    withFolder = tab > 0 && !rest.startsWith('/');
    if (withFolder) {
        e.folder = FolderId::fromText(rest.first(tab));
        e.file = QString::fromUtf8(rest.mid(tab + 1));
        return e.folder.valid();
    }
    e.file = QString::fromUtf8(rest);
    return true;
}

// The journal of the set whose first target is `firstTarget`.
Journal readJournal(const QString &firstTarget, const SetNames &n)
{
    const QString mark = markPath(firstTarget, n);
    const QList<QByteArray> lines = readMark(mark);
    Journal set;
    if (lines.value(0) != kJournalHeader)
        return set;
    QList<JournalEntry> entries;
    int identified = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        JournalEntry e;
        bool withFolder = false;
        if (!parseEntry(lines[i], e, withFolder) || !wellFormed(e.file))
            return set;
        identified += withFolder ? 1 : 0;
        entries.append(e);
    }
    if (entries.isEmpty() || (identified != 0 && identified != entries.size()))
        return set;
    QStringList named;
    if (identified == 0) {
        // An earlier writer's: only by the path as written, through real folders.
        for (const JournalEntry &e : entries)
            named.append(e.file);
        set.base = setBase(mark, named);
        if (entries[0].file != firstTarget ||
            !std::all_of(entries.begin(), entries.end(),
                         [&](const JournalEntry &e) { return namedBelow(set.base, e.file); }))
            return set;
        set.entries = entries;
        return set;
    }
    // The set as it lies from the folder its first target is reached by now, whatever path
    // the writer reached it by.
    if (QFileInfo(entries[0].file).fileName() != QFileInfo(firstTarget).fileName())
        return set;
    const QDir written(folderOf(entries[0].file));
    const QString reached = folderOf(firstTarget);
    for (JournalEntry &e : entries) {
        e.file = QDir::cleanPath(reached + QLatin1Char('/') + written.relativeFilePath(e.file));
        named.append(e.file);
    }
    set.base = setBase(mark, named);
    const bool proven = std::all_of(entries.begin(), entries.end(), [&](const JournalEntry &e) {
        return e.file.startsWith(set.base + QLatin1Char('/')) &&
               ownFolderId(folderOf(e.file)) == e.folder;
    });
    if (proven) {
        set.entries = entries;
        set.identified = true;
    }
    return set;
}

// What the mark beside `target` says of its set.
struct PartMark
{
    QString firstTarget; // empty: not a mark the program can follow
    QString base;
    FolderId own; // the identity of the target's own folder, where the writer recorded it
};

// Each line of a mark: its header, the first target, then (where the writer recorded them)
// the identities of the first target's folder and of the mark's own.
PartMark readPartMark(const QString &target, const QList<QByteArray> &lines)
{
    PartMark part;
    QString first = QString::fromUtf8(lines.value(1));
    const FolderId firstFolder = FolderId::fromText(lines.value(2));
    const FolderId own = FolderId::fromText(lines.value(3));
    const QString mark = markPath(target);
    if (!firstFolder.valid()) {
        part.base = setBase(mark, {target, first});
        // A mark naming a journal outside is not followed there.
        if (namedBelow(part.base, target) && namedBelow(part.base, first))
            part.firstTarget = first;
        return part;
    }
    if (!wellFormed(first) || !own.valid() || !(ownFolderId(folderOf(target)) == own))
        return part;
    if (firstFolder == own)
        first = folderOf(target) + QLatin1Char('/') + QFileInfo(first).fileName();
    part.base = setBase(mark, {target, first});
    if (target.startsWith(part.base + QLatin1Char('/')) &&
        first.startsWith(part.base + QLatin1Char('/')) &&
        ownFolderId(folderOf(first)) == firstFolder) {
        part.firstTarget = first;
        part.own = own;
    }
    return part;
}

// Whether `target` carries the mark of the set whose first target is `firstTarget`.
bool markedBy(const QString &target, const QString &firstTarget, const SetNames &n)
{
    const QList<QByteArray> lines = readMark(markPath(target, n));
    return lines.value(0) == kPartHeader && readPartMark(target, lines).firstTarget == firstTarget;
}

[[noreturn]] void failRecovery(const QString &target, const QString &reason = {})
{
    throw Error(
        withReason(QStringLiteral("No se pudo recuperar el archivo %1 de un guardado interrumpido.")
                       .arg(shownPath(target)),
                   reason));
}

QMutex noticesMutex;
QStringList pendingNotices;

// Moves what a save cut short left of `targets` (its journal or marks, and the kept and staged
// files of this release) into a new folder beside the first, so that nothing the program kept
// is lost and none of it stands in the way of the next save. Only the running user's regular
// files move; the targets themselves stay as they are.
void setAside(const QStringList &targets, const SetNames &n)
{
    const QString folder = folderOf(targets[0]);
    const QString stem =
        QStringLiteral("corvanta-apartado-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = folder + QLatin1Char('/') + stem;
    for (int k = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++k)
        aside = folder + QLatin1Char('/') + stem + QLatin1Char('-') + QString::number(k);
    std::error_code ec;
    if (!std::filesystem::create_directory(nativePath(aside), ec) ||
        ::chmod(QFile::encodeName(aside).constData(), 0700) != 0)
        failRecovery(targets[0], systemReason(ec ? ec.value() : errno));
    QStringList moved;
    for (const QString &t : targets) {
        for (const QString &p : {markPath(t, n), stagedPath(t), keptPath(t)}) {
            if (!ownFile(p))
                continue;
            std::filesystem::rename(
                nativePath(p), nativePath(aside + QLatin1Char('/') + QFileInfo(p).fileName()), ec);
            if (ec)
                failRecovery(t, systemReason(ec.value()));
            if (!moved.contains(t))
                moved.append(t);
        }
    }
    if (moved.isEmpty()) {
        QDir().rmdir(aside);
        return;
    }
    syncFolder(folder);
    QStringList shown;
    for (const QString &t : moved)
        shown.append(shownPath(t));
    const QMutexLocker lock(&noticesMutex);
    pendingNotices.append(
        QStringLiteral("Un guardado de %1 se interrumpió y no se pudo deshacer ni terminar con "
                       "seguridad. Lo que dejó (su diario, las copias anteriores y las nuevas) "
                       "está ahora en la carpeta %2. Los archivos se conservan tal como estaban "
                       "y el guardado sigue.")
            .arg(shown.join(QStringLiteral(", ")), shownPath(aside)));
}

// Leaves the set of `target` as it is, telling of it as `report` says; a save sets it aside
// with the files beside `target` its journal names (`sameFolder`), and goes on.
void unproven(const QString &target, Report report, const SetNames &n,
              const QStringList &sameFolder = {})
{
    if (report == Report::Silently)
        return;
    if (report == Report::SetAside) {
        QStringList targets = {target};
        for (const QString &t : sameFolder) {
            if (!targets.contains(t))
                targets.append(t);
        }
        return setAside(targets, n);
    }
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

// The files beside `firstTarget` a journal there names, by name: what setting its set aside
// moves along, whether or not the rest of the journal can be followed.
QStringList namedBeside(const QString &firstTarget, const SetNames &n)
{
    const QList<QByteArray> lines = readMark(markPath(firstTarget, n));
    QStringList beside;
    if (lines.value(0) != kJournalHeader)
        return beside;
    QString writtenFolder;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        JournalEntry e;
        bool withFolder = false;
        if (!parseEntry(lines[i], e, withFolder) || !wellFormed(e.file))
            continue;
        if (writtenFolder.isEmpty())
            writtenFolder = folderOf(e.file);
        if (folderOf(e.file) != writtenFolder)
            continue;
        // Its mark names the same journal, as written, whether or not it can be followed.
        const QString here =
            folderOf(firstTarget) + QLatin1Char('/') + QFileInfo(e.file).fileName();
        const QList<QByteArray> part = readMark(markPath(here, n));
        const QString named = QString::fromUtf8(part.value(1));
        if (part.value(0) == kPartHeader && folderOf(named) == writtenFolder &&
            QFileInfo(named).fileName() == QFileInfo(firstTarget).fileName())
            beside.append(here);
    }
    return beside;
}

// Whether the files of a set that undoing or tidying `file` would touch are all the program's
// own: regular files of the running user or nothing. `file` is below the set's base already.
bool provenOwn(const QString &file, const SetNames &n, bool withMark)
{
    return absentOrOwn(file) && absentOrOwn(keptPath(file, n)) &&
           absentOrOwn(stagedPath(file, n)) && (!withMark || absentOrOwn(markPath(file, n)));
}

// A removal of the recovery: only a regular file of the running user, in the folder the writer
// recorded, or, where it recorded none, in a folder reached from the set's base with no link.
bool removeOwn(const QString &base, FolderId folder, const QString &path)
{
    return removeEntry(path, folder.valid() ? removalIn(folder, true)
                                            : RemovalRules{base, true, true, {}});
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
    const PartMark part = readPartMark(target, lines);
    if (part.firstTarget.isEmpty())
        return unproven(target, report, n);
    const Journal set = readJournal(part.firstTarget, n);
    const bool inSet = std::any_of(set.entries.begin(), set.entries.end(),
                                   [&](const JournalEntry &e) { return e.file == target; });
    if (inSet) {
        undoSet(part.firstTarget, n, report);
        return;
    }
    // Its journal is there but can't be followed back to this file: the kept file may be the
    // only copy of what it held.
    if (readMark(markPath(part.firstTarget, n)).value(0) == kJournalHeader)
        return unproven(target, report, n);
    // Its set was finished or put back; only the tidying was cut short.
    if (!provenOwn(target, n, true))
        return unproven(target, report, n);
    if (!removeOwn(part.base, part.own, keptPath(target, n)) ||
        !removeOwn(part.base, part.own, stagedPath(target, n)) ||
        !removeOwn(part.base, part.own, m))
        failRecovery(target);
}

} // namespace

QByteArray journalText(const QStringList &targets, const std::vector<bool> &existed)
{
    QList<FolderId> folders;
    for (const QString &t : targets)
        folders.append(ownFolderId(folderOf(t)));
    // A folder not the user's own gets an earlier writer's journal, followed only as written.
    const bool identified =
        std::all_of(folders.begin(), folders.end(), [](FolderId f) { return f.valid(); });
    QByteArray text = QByteArray(kJournalHeader) + '\n';
    for (qsizetype i = 0; i < targets.size(); ++i) {
        text += existed[std::size_t(i)] ? "1\t" : "0\t";
        if (identified)
            text += folders[i].text() + '\t';
        text += targets[i].toUtf8() + '\n';
    }
    return text;
}

QByteArray partMarkText(const QString &target, const QString &firstTarget)
{
    QByteArray text = QByteArray(kPartHeader) + '\n' + firstTarget.toUtf8() + '\n';
    const FolderId first = ownFolderId(folderOf(firstTarget));
    const FolderId own = ownFolderId(folderOf(target));
    if (first.valid() && own.valid())
        text += first.text() + '\n' + own.text() + '\n';
    return text;
}

// Puts every target of an unfinished set back as it was before the save, then drops the
// journal. A target without its mark was never touched: the marks are all written before the
// first file moves. A set naming anything it can't prove (a path outside its base, a folder
// that is not the one the writer recorded, a file not the user's own) is left whole as it is.
void undoSet(const QString &firstTarget, const SetNames &n, Report report)
{
    const Journal set = readJournal(firstTarget, n);
    const auto unprovenSet = [&] {
        unproven(firstTarget, report, n,
                 report == Report::SetAside ? namedBeside(firstTarget, n) : QStringList());
    };
    if (set.entries.isEmpty())
        return unprovenSet();
    const QList<JournalEntry> &entries = set.entries;
    QList<qsizetype> touched;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i > 0 && !markedBy(entries[i].file, firstTarget, n))
            continue;
        if (!provenOwn(entries[i].file, n, i > 0))
            return unprovenSet();
        touched.append(i);
    }
    const auto removed = [&](const JournalEntry &e, const QString &path) {
        return removeOwn(set.base, set.identified ? e.folder : FolderId(), path);
    };
    for (const qsizetype i : touched) {
        const JournalEntry &e = entries[i];
        bool ok = true;
        // A kept file that is a hard link of the target itself is already in place.
        if (QFileInfo::exists(keptPath(e.file, n)))
            ok = replaceFile(keptPath(e.file, n), e.file) && removed(e, keptPath(e.file, n));
        else if (!e.existed)
            ok = removed(e, e.file);
        ok = ok && removed(e, stagedPath(e.file, n));
        if (i > 0)
            ok = ok && removed(e, markPath(e.file, n));
        if (!ok)
            failRecovery(e.file, systemReason(errno));
    }
    if (!removed(entries[0], markPath(firstTarget, n)))
        failRecovery(firstTarget, systemReason(errno));
}

void recoverTarget(const QString &target, Report report)
{
    recoverWith(target, kEarlier, report);
    recoverWith(target, kTagged, report);
}

void recoverSetsIn(const QString &folder, bool subfolders)
{
    // A folder reached through a link is the player's arrangement: the sets in it are followed
    // where their journals prove the folder the one they were written in.
    if (!ownFolderId(folder).valid())
        return;
    for (const SetNames *n : {&kEarlier, &kTagged}) {
        const QString saving = QLatin1String(n->saving);
        for (const QString &m : filesIn(folder, {QLatin1Char('*') + saving}, subfolders)) {
            // Recovering one set may already have tidied the mark of another target.
            if (ownFile(m))
                recoverWith(m.chopped(saving.size()), *n, Report::Silently);
        }
    }
    // What no journal names is only tidied where no link leads: a staged file is only used
    // while its set commits, and a kept one while it is pending, so with no mark beside its
    // target neither will be. A target that is missing while its kept file is there was moved
    // aside by a replacement of some other kind, cut short: its files stay, the kept one may be
    // the only copy. Only this release's names are the program's for sure.
    if (!realFolder(folder))
        return;
    for (const char *suffix : {kTagged.staged, kTagged.kept}) {
        const QString tag = QLatin1String(suffix);
        for (const QString &leftover : filesIn(folder, {QLatin1Char('*') + tag}, subfolders)) {
            const QString target = leftover.chopped(tag.size());
            if (ownFile(leftover) && absent(markPath(target)) &&
                (QFileInfo::exists(target) || !QFileInfo::exists(keptPath(target))))
                removeEntry(leftover, {folder, true, true, {}});
        }
    }
}

QStringList takeSetAsideNotices()
{
    const QMutexLocker lock(&noticesMutex);
    return std::exchange(pendingNotices, QStringList());
}

} // namespace savelayer
