#include "platform/saverecovery.h"

#include "platform/error.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/ownfiles.h"
#include "platform/savefile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>

namespace savelayer {

namespace {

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

// The lines of a journal or mark, read only from a file the program could have written: a
// regular file of the running user, not a link. A journal names a few files: a larger file of
// that name is a player's, and is not read whole.
QList<QByteArray> readMark(const QString &path)
{
    constexpr qint64 kLargestMark = 1 << 20;
    return readSmallFile(path, kLargestMark, {true, true}).value_or(QByteArray()).split('\n');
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
            removeEntry(path, {folder, true, seam});
    }
}

} // namespace

void removeTemporariesOf(const QString &target)
{
    const QFileInfo info(target);
    removeTemporaries(info.path(), QRegularExpression::escape(info.fileName()), false, false);
}

namespace {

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

// A removal of the recovery: only a regular file of the running user, in a folder reached from
// the set's base with no link followed.
bool removeOwn(const QString &base, const QString &path)
{
    return removeEntry(path, {base, true, true});
}

} // namespace

// Puts every target of an unfinished set back as it was before the save, then drops the
// journal. A target without its mark was never touched: the marks are all written before the
// first file moves. A set naming anything outside its base, or with anything not proven the
// program's own, is left whole as it is.
void undoSet(const QString &firstTarget, const SetNames &n, Report report)
{
    const QList<JournalEntry> entries = readJournal(firstTarget, n);
    QStringList named;
    for (const JournalEntry &e : entries)
        named.append(e.file);
    const QString base = setBase(markPath(firstTarget, n), named);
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
            ok = replaceFile(keptPath(e.file, n), e.file) && removeOwn(base, keptPath(e.file, n));
        else if (!e.existed)
            ok = removeOwn(base, e.file);
        ok = ok && removeOwn(base, stagedPath(e.file, n));
        if (i > 0)
            ok = ok && removeOwn(base, markPath(e.file, n));
        if (!ok)
            failRecovery(e.file);
    }
    if (!removeOwn(base, markPath(firstTarget, n)))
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
    const QString firstTarget = QString::fromUtf8(lines.value(1));
    const QString base = setBase(m, {target, firstTarget});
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
    if (!removeOwn(base, keptPath(target, n)) || !removeOwn(base, stagedPath(target, n)) ||
        !removeOwn(base, m))
        failRecovery(target);
}

void recoverTarget(const QString &target, Report report)
{
    recoverWith(target, kEarlier, report);
    recoverWith(target, kTagged, report);
}

} // namespace savelayer

using namespace savelayer;

void removeInterruptedSaves(const QString &folder, bool subfolders)
{
    if (!realFolder(folder))
        return;
    removeTemporaries(folder, QStringLiteral(".+"), subfolders, true);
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
                removeEntry(leftover, {folder, true, true});
        }
    }
}
