#include "platform/setrecovery.h"

#include "platform/bytedigest.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/ownfiles.h"
#include "platform/pathlooks.h"
#include "platform/putback.h"
#include "platform/savefault.h"
#include "platform/savefile.h"
#include "platform/setaside.h"
#include "platform/setfolders.h"
#include "platform/setjournal.h"
#include "platform/setnotices.h"
#include "platform/setstate.h"
#include "platform/systemreason.h"
#include "platform/targetlooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace savelayer {

namespace {

constexpr qint64 kLargestJournal = 1 << 20;

// How a reader is told of a set that waits: what was found, that nothing was lost, and the way
// out, which the program takes when the player asks: the set settled on the old side from what
// can be reached, at the journal or mark beside `offerAt` ("" where it can't be taken).
[[noreturn]] void waitFor(const QStringList &files, const QString &why, const QString &offerAt,
                          bool folderAway, const QByteArray &id = {})
{
    const QString back =
        folderAway
            ? QStringLiteral("Conecte el disco o devuelva la carpeta a su sitio y vuelva a abrir "
                             "Corvanta: entonces se terminará.")
            : QStringLiteral("Si cambió de nombre o de sitio alguno de esos archivos o su "
                             "carpeta, devuélvalo a su sitio y vuelva a abrir Corvanta: entonces "
                             "se terminará.");
    // The names end on their last folder: a comma closes it before the verb.
    const QString text = QStringLiteral("Un guardado de %1, se interrumpió y no se puede "
                                        "terminar: %2. %3 %4")
                             .arg(namedByFolder(files), why, leftAsItStands(), back);
    offerWayOut(text, offerAt, QString::fromLatin1(id));
    throw Error(text);
}

// Whether the journal or mark at `at` + saving() is another user's file: its set is then that
// user's, judged as every set whose journal is not the running user's.
bool othersSetAt(const QString &at)
{
    return saveset::classify(saveset::Phase::Switching, {}, saveset::Direction::Back,
                             othersSetFile(at + saving()))
               .state == saveset::State::Foreign;
}

// A set as read from its journal's folder: its places, and what each holds.
struct ReadSet
{
    SetJournal journal;
    QList<Place> places;
    QList<saveset::Target> targets;
    QStringList files;      // every file the journal names, as the player knows it
    QStringList unfollowed; // names it gives that no set of its kind writes
};

// The journal's names, read in its folder: a document's files renamed together after the cut
// ("red13.*" to "otra.*", its tagged files with them) are followed by the stem they have now.
void followRenamedStem(SetJournal &j, const QString &folder, const QString &firstName)
{
    const QString written = j.entries[0].rel;
    if (!documentFolder(folder) || written == firstName || !plainName(written) ||
        renamed(written, stemOf(written), stemOf(firstName)) != firstName)
        return;
    const QString from = stemOf(written);
    for (SetJournal::Entry &e : j.entries) {
        if (plainName(e.rel) && stemOf(e.rel) == from)
            e.rel = renamed(e.rel, from, stemOf(firstName));
    }
}

ReadSet readSet(SetFolders &folders, const QString &firstName, SetJournal j)
{
    ReadSet s;
    followRenamedStem(j, folders.path(), firstName);
    const SetSuffixes n = suffixesOf(j.id);
    for (qsizetype i = 0; i < j.entries.size(); ++i) {
        const SetJournal::Entry &e = j.entries[i];
        const bool valid = validRelative(e.rel, folders.path()) && (i == 0) == (e.rel == firstName);
        if (!valid) {
            s.unfollowed.append(shownPath(e.rel));
            s.files.append(s.unfollowed.last());
            continue;
        }
        const Place p = folders.place(e.rel);
        saveset::Target t;
        t.shown = shownPath(p.shown);
        t.foundFile = e.found != "-";
        t.writesFile = e.writes != "-";
        t.sameBothSides = t.writesFile && e.foundDigest == e.writes;
        t.besideJournal = QDir::cleanPath(folderOf(p.shown)) == QDir::cleanPath(folders.path());
        if (!p.valid()) {
            t.reachable = false;
            t.unreachableWhy = systemReason(p.error);
        } else {
            t.marked = i == 0 || markedBy(p, j.id);
            t.keptOld = keptAt(p, n, e);
            t.stagedNew = ownAt(p, n.staged);
            t.holds = holdsAt(p, e, n);
        }
        s.files.append(t.shown);
        s.places.append(p);
        s.targets.append(t);
    }
    s.journal = std::move(j);
    return s;
}

// The journal, and the marks and copies carrying its id beside the targets in reach, set aside
// whole: a set naming what no set of its kind writes is never followed.
void setAsideSet(SetFolders &folders, const QString &firstTarget, const ReadSet &s)
{
    QList<Place> pieces{folders.place(fileNameOf(firstTarget))};
    for (const Place &p : s.places) {
        if (p.valid() && p.shown != pieces[0].shown && markedBy(p, s.journal.id))
            pieces.append(p);
    }
    setAside(folders, firstTarget, pieces, suffixesOf(s.journal.id), s.unfollowed, s.journal.id);
}

// `keptOld`: the kept copy is the set's, whoever owns it.
bool removeAll(const Place &p, const SetSuffixes &n, bool mark, bool keptOld)
{
    return removeAt(p, n.kept, keptOld) && removeAt(p, n.staged) &&
           (!mark || removeAt(p, n.saving));
}

constexpr char kRecordHeader[] = "corvanta-asentado";

// The record, in the data folder, of a set the player had settled from what could be reached
// while a folder of it was away: the journal's own lines under another header, so that a file
// of the set found later, by the id it carries, is brought to the same side.
QString recordName(const QByteArray &id)
{
    return QStringLiteral("corvanta-asentado-") + QString::fromLatin1(id);
}

// Writes the record of `journal` once: a record is never written over, as its id is the set's.
void writeRecord(const SetJournal &journal)
{
    const QString path = dataFolder() + QLatin1Char('/') + recordName(journal.id);
    QByteArray bytes = journalBytes(journal);
    bytes.replace(0, int(sizeof(kSetJournalHeader)) - 1, kRecordHeader);
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return;
        failRecovery(path, systemReason(errno));
    }
    const bool whole = ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size() &&
                       ::fsync(fd) == 0;
    const int why = errno;
    ::close(fd);
    if (!whole)
        failRecovery(path, systemReason(why));
}

// The record of the set `id`, read as its journal; nothing where none was written.
std::optional<SetJournal> recordOf(const QByteArray &id)
{
    const std::optional<QByteArray> text = readSmallFile(
        dataFolder() + QLatin1Char('/') + recordName(id), kLargestJournal, {true, true, true});
    if (!text || !text->startsWith(QByteArray(kRecordHeader) + '\n'))
        return std::nullopt;
    QByteArray bytes = *text;
    bytes.replace(0, int(sizeof(kRecordHeader)) - 1, kSetJournalHeader);
    return parseSetJournal(bytes.split('\n'));
}

// Brings target `p` of a set back to the old side as far as it stands here: its kept copy back
// over what the set wrote there, a file the set created and holding its new bytes gone, its
// staged copy and `mark` gone. A target holding bytes of neither side is not the set's file: it
// stays, and so does its kept copy beside it. False where that left it so; throws where the
// disk refuses a step.
bool backHere(const Place &p, const SetSuffixes &n, const SetJournal::Entry &e, bool mark)
{
    const saveset::Holds holds = holdsAt(p, e, n);
    if (holds == saveset::Holds::Other)
        return false;
    bool ok = true;
    PutBack did = PutBack::Done;
    if (keptAt(p, n, e))
        ok = putBackKept(p, {e.writes}, n, did);
    else if (e.found == "-" && holds == saveset::Holds::New)
        ok = removeAt(p, {});
    if (ok && did == PutBack::Kept)
        return false;
    ok = ok && removeAt(p, n.staged) && (!mark || removeAt(p, n.saving));
    if (!ok)
        failRecovery(p.shown, systemReason(errno));
    return true;
}

// The entry of `record` naming the file `relHere` (relative to the journal's folder); where
// none does, as the file's folder was renamed or moved since, the one entry of its name.
const SetJournal::Entry *entryFor(const SetJournal &record, const QString &relHere)
{
    const SetJournal::Entry *byName = nullptr;
    int named = 0;
    for (const SetJournal::Entry &e : record.entries) {
        if (e.rel == relHere)
            return &e;
        if (fileNameOf(e.rel) == fileNameOf(relHere)) {
            byName = &e;
            ++named;
        }
    }
    return named == 1 ? byName : nullptr;
}

// What a target left as it stands is told with: where its old bytes wait, when they do.
QString leftText(const Place &p, const SetSuffixes &n)
{
    if (existsAt(p, n.kept))
        return keptBesideText(p.shown, p.shown + n.kept);
    return QStringLiteral("%1 no se ha tocado, porque no tiene lo que dejó ese guardado.")
        .arg(shownPath(p.shown));
}

// Tells what a folder that came back of a set settled on the old side was brought to; `left`
// says each file left as it stands.
void tellBroughtBack(const QStringList &files, const QStringList &left)
{
    QString notice = QStringLiteral("Un guardado interrumpido de %1, que se dejó como estaba "
                                    "antes mientras faltaba una de sus carpetas, ha quedado "
                                    "también como estaba en lo que ha vuelto.")
                         .arg(namedByFolder(files));
    for (const QString &sentence : left)
        notice += QLatin1Char(' ') + sentence;
    addNotice(notice);
}

// The id a journal damaged by hand still gives: its own line, where that stands whole, else the
// one id the copies beside its target and the marks naming it carry; empty where none tells.
QByteArray damagedJournalId(SetFolders &folders, const QString &firstName)
{
    for (const QByteArray &line : readLines(folders.root(), firstName + saving())) {
        if (line.startsWith("id ") && wellFormedId(line.mid(3)))
            return line.mid(3);
    }
    QSet<QByteArray> ids;
    for (const char *ending : {kTagged.kept, kTagged.staged}) {
        const QString prefix = firstName + QLatin1String(ending) + QLatin1Char('-');
        for (const QString &name : namesIn(folders.path()).value_or(QStringList())) {
            if (name.startsWith(prefix) && wellFormedId(name.mid(prefix.size()).toLatin1()))
                ids.insert(name.mid(prefix.size()).toLatin1());
        }
    }
    for (const auto &[p, m] : marksNaming(folders, firstName))
        ids.insert(m.id);
    return ids.size() == 1 ? *ids.begin() : QByteArray();
}

// Settles the set whose journal stands beside `firstName` in `folderPath`.
void settleJournal(const QString &folderPath, const QString &firstName)
{
    SetFolders folders(folderPath, false);
    const QString firstTarget = QDir::cleanPath(folderPath + QLatin1Char('/') + firstName);
    const Place journal = folders.place(firstName);
    const std::optional<SetJournal> parsed =
        parseSetJournal(readLines(folders.root(), firstName + saving()));
    if (!parsed) {
        if (settleDamagedSetNew(folders, firstName))
            return;
        // Its set's copies beside it go along, and what is told of it joins its marks' box.
        const QByteArray id = damagedJournalId(folders, firstName);
        setAside(folders, firstTarget, {journal},
                 id.isEmpty() ? SetSuffixes(kTagged) : suffixesOf(id), {}, id);
        return;
    }
    const SetSuffixes n = suffixesOf(parsed->id);
    ReadSet s = readSet(folders, firstName, *parsed);
    if (!s.unfollowed.isEmpty())
        return setAsideSet(folders, firstTarget, s);
    if (recordOf(parsed->id)) {
        // The player settled this set on the old side while a folder of it was away: what is
        // found of it now follows, and the journal goes once nothing of it is out of reach.
        bool all = true;
        QStringList left;
        for (qsizetype i = 0; i < s.places.size(); ++i) {
            if (!s.targets[i].reachable) {
                all = false;
                continue;
            }
            if (!backHere(s.places[i], n, s.journal.entries[i], i > 0 && s.targets[i].marked))
                left.append(leftText(s.places[i], n));
        }
        tellBroughtBack(s.files, left);
        if (!all)
            return;
        folders.sync();
        if (!removeAt(journal, saving()))
            failRecovery(firstTarget, systemReason(errno));
        folders.sync();
        return;
    }
    const saveset::Verdict v =
        saveset::classify(s.journal.phase, s.targets, saveset::Direction::Back);
    switch (v.state) {
    case saveset::State::Waiting:
        waitFor(s.files, v.why, firstTarget, !s.targets[v.target].reachable, s.journal.id);
    case saveset::State::Foreign:
        othersSet(firstTarget);
    case saveset::State::Unfollowed:
        return setAsideSet(folders, firstTarget, s);
    case saveset::State::Staging:
        for (qsizetype i = 0; i < s.places.size(); ++i) {
            const Place &p = s.places[i];
            if (!removeAt(p, n.staged) || (i > 0 && s.targets[i].marked && !removeAt(p, n.saving)))
                failRecovery(p.shown, systemReason(errno));
        }
        break;
    case saveset::State::Switching:
        for (qsizetype i = 0; i < s.places.size(); ++i) {
            const Place &p = s.places[i];
            bool ok = true;
            PutBack did = PutBack::Done;
            if (s.targets[i].keptOld)
                ok = putBackKept(p, {s.journal.entries[i].writes}, n, did);
            else if (!s.targets[i].foundFile)
                ok = removeAt(p, {});
            // A file that arrived at the target since it was judged stays, with its kept copy.
            if (ok && did == PutBack::Kept) {
                addNotice(keptBesideText(p.shown, p.shown + n.kept));
                ok = removeAt(p, n.staged) && (i == 0 || removeAt(p, n.saving));
            } else {
                ok = ok && removeAll(p, n, i > 0, s.targets[i].keptOld);
            }
            if (!ok)
                failRecovery(p.shown, systemReason(errno));
        }
        break;
    case saveset::State::Committed:
        for (qsizetype i = 0; i < s.places.size(); ++i) {
            const Place &p = s.places[i];
            if (p.valid() &&
                !removeAll(p, n, i > 0 && markedBy(p, s.journal.id), s.targets[i].keptOld))
                failRecovery(p.shown, systemReason(errno));
        }
        // The journal goes last, once nothing of its set remains.
        if (!saveset::journalMayGo(s.targets))
            return;
        break;
    }
    folders.sync();
    if (!removeAt(journal, saving()))
        failRecovery(firstTarget, systemReason(errno));
    folders.sync();
}

// Follows the mark beside `target` to its journal: the set is settled from there when that
// journal carries the mark's id and names this file where it is; otherwise nothing is read as
// done.
void followMark(const QString &target, const QList<QByteArray> &lines)
{
    const QString folder = folderOf(target);
    const QString name = fileNameOf(target);
    SetFolders here(folder, false);
    const Place own = here.place(name);
    const std::optional<SetMark> mark = parseSetMark(lines);
    if (!mark || !validRelative(mark->journal, folder)) {
        // Not a mark this release writes: its copies are kept, aside, and told.
        setAside(here, target, {own}, mark ? suffixesOf(mark->id) : SetSuffixes(kTagged));
        return;
    }
    QString journalName = fileNameOf(mark->journal);
    const QString journalFolder =
        QDir::cleanPath(folder + QLatin1Char('/') + folderOf(mark->journal));
    // Its set was settled on the old side while this folder was away: it follows.
    if (const std::optional<SetJournal> record = recordOf(mark->id)) {
        const QString relHere = QDir(journalFolder).relativeFilePath(QDir::cleanPath(target));
        if (const SetJournal::Entry *e = entryFor(*record, relHere)) {
            QStringList files;
            for (const SetJournal::Entry &f : record->entries)
                files.append(shownPath(journalFolder + QLatin1Char('/') + f.rel));
            const SetSuffixes n = suffixesOf(mark->id);
            const bool back = backHere(own, n, *e, true);
            tellBroughtBack(files, back ? QStringList() : QStringList{leftText(own, n)});
            return;
        }
    }
    SetFolders probe(journalFolder, false);
    const QString journalPath = journalFolder + QLatin1Char('/') + journalName;
    if (probe.root() < 0) {
        const Place away = probe.place(journalName);
        waitFor({shownPath(target)},
                QStringLiteral("su diario está en la carpeta %1, que no está disponible: %2")
                    .arg(shownPath(journalFolder), systemReason(away.error)),
                target, true, mark->id);
    }
    // A document's files renamed together after the cut: its mark names the journal's file by
    // the name it had.
    QStringList names{journalName};
    if (documentFolder(folder) && plainName(journalName))
        names.append(renamed(journalName, stemOf(journalName), stemOf(name)));
    for (const QString &candidate : std::as_const(names)) {
        const std::optional<SetJournal> j =
            parseSetJournal(readLines(probe.root(), candidate + saving()));
        if (!j || j->id != mark->id)
            continue;
        const QString relHere = QDir(journalFolder).relativeFilePath(QDir::cleanPath(target));
        SetJournal named = *j;
        followRenamedStem(named, journalFolder, candidate);
        if (std::any_of(named.entries.begin(), named.entries.end(),
                        [&](const SetJournal::Entry &e) { return e.rel == relHere; }))
            return settleJournal(journalFolder, candidate);
        // The journal names this file in a folder that is away, or where its namesake lacks
        // the set's mark (this folder renamed or moved while the set waited, perhaps another
        // made in its place): the set waits for it, and its journal tells it, once.
        if (std::any_of(named.entries.begin(), named.entries.end(),
                        [&](const SetJournal::Entry &e) {
                            if (fileNameOf(e.rel) != name || !validRelative(e.rel, journalFolder))
                                return false;
                            const Place p = probe.place(e.rel);
                            return p.away() || (p.valid() && !markedBy(p, mark->id));
                        }))
            return settleJournal(journalFolder, candidate);
        waitFor({shownPath(target)},
                QStringLiteral("lleva la marca de un guardado cuyo diario, %1, no lo nombra en "
                               "este sitio: el archivo o su carpeta cambió de nombre o de sitio")
                    .arg(shownPath(journalFolder + QLatin1Char('/') + candidate)),
                {}, false, mark->id);
    }
    if (othersSetAt(journalPath))
        othersSet(journalPath);
    // Its journal damaged or emptied by hand, with every file of the set holding what it wrote.
    if (settleDamagedSetNew(probe, journalName))
        return;
    // Its journal was set aside without it: it follows, with its copies.
    if (const QString aside = setAsideWithId(probe, journalName, mark->id); !aside.isEmpty())
        return followAside(own, suffixesOf(mark->id), probe.root(),
                           journalFolder + QLatin1Char('/') + aside);
    // A mark whose journal is not there is never a save that was done: its kept copy may be the
    // last of the old bytes, and goes aside with it, told with what later starts tell of it.
    setAside(here, target, {own}, suffixesOf(mark->id), {}, mark->id);
}

// The id in a copy's name "<target><ending>-<id>", when it is one.
QByteArray idAfter(const QString &name, const QString &ending, QString &target)
{
    const qsizetype at = name.lastIndexOf(ending + QLatin1Char('-'));
    if (at <= 0)
        return {};
    const QByteArray id = name.mid(at + ending.size() + 1).toLatin1();
    if (!wellFormedId(id))
        return {};
    target = name.left(at);
    return id;
}

// Whether this release's journal or mark of the set `id` stands beside `p`.
bool setFileOf(const Place &p, const QByteArray &id)
{
    const QList<QByteArray> lines = readLines(p.folder, p.name + saving());
    if (const auto m = parseSetMark(lines))
        return m->id == id;
    const auto j = parseSetJournal(lines);
    return j && j->id == id;
}

// The ids of this release's journals in `folder`, and, for a folder right below the data
// folder, in the data folder too: where the journal of a set with a copy in `folder` may be.
QSet<QByteArray> journalIdsFor(const QString &folder)
{
    QSet<QByteArray> ids;
    QStringList folders{folder};
    if (QDir::cleanPath(folderOf(QDir::cleanPath(folder))) == dataFolder())
        folders.append(dataFolder());
    for (const QString &f : std::as_const(folders)) {
        SetFolders here(f, false);
        for (const QString &path : filesIn(f, {QLatin1Char('*') + saving()}, false)) {
            if (const auto j = parseSetJournal(readLines(here.root(), fileNameOf(path))))
                ids.insert(j->id);
        }
    }
    return ids;
}

// A kept copy beside `p` of a set the player or the program settled on the old side, found
// without its mark (a folder of it renamed, copied or back from another disk): it goes back
// where the target holds what the set wrote, or goes where the target holds its bytes already.
// False where no record of the set names the file, or the target holds anything else.
bool backToSettledSide(const Place &p, const QByteArray &id)
{
    const std::optional<SetJournal> record = recordOf(id);
    const SetJournal::Entry *e = record ? entryFor(*record, p.name) : nullptr;
    if (!e)
        return false;
    const SetSuffixes n = suffixesOf(id);
    PutBack did = PutBack::Kept;
    if (!putBackKept(p, {e->writes}, n, did))
        failRecovery(p.shown, systemReason(errno));
    return did == PutBack::Done;
}

} // namespace

void dropSpentRecords()
{
    const QString data = dataFolder();
    const QString prefix = recordName({});
    const QStringList records = filesIn(data, {prefix + QLatin1Char('*')}, false);
    if (records.isEmpty())
        return;
    // What of any set stands anywhere below the data folder, a season folder on another disk
    // too: its journals, marks and copies.
    const QStringList patterns{
        QLatin1Char('*') + saving(),
        QLatin1Char('*') + QLatin1String(kTagged.staged) + QStringLiteral("-*"),
        QLatin1Char('*') + QLatin1String(kTagged.kept) + QStringLiteral("-*")};
    QStringList pieces = filesIn(data, patterns, true);
    for (const QFileInfo &linked :
         QDir(data).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (linked.isSymLink())
            pieces += filesIn(linked.filePath(), patterns, true);
    }
    SetFolders folders(data, false);
    bool dropped = false;
    for (const QString &path : records) {
        const QByteArray id = fileNameOf(path).mid(prefix.size()).toLatin1();
        const std::optional<SetJournal> record = recordOf(id);
        if (!record)
            continue;
        // A folder of the set out of reach now may hold what is left of it.
        bool spent = std::all_of(
            record->entries.begin(), record->entries.end(), [&](const SetJournal::Entry &e) {
                return !validRelative(e.rel, data) || folders.place(e.rel).valid();
            });
        for (qsizetype i = 0; spent && i < pieces.size(); ++i) {
            const QString name = fileNameOf(pieces[i]);
            if (name.endsWith(QLatin1Char('-') + QString::fromLatin1(id))) {
                spent = false;
            } else if (name.endsWith(saving())) {
                SetFolders in(folderOf(pieces[i]), false);
                const QList<QByteArray> lines = readLines(in.root(), name);
                const std::optional<SetMark> m = parseSetMark(lines);
                const std::optional<SetJournal> j = m ? std::nullopt : parseSetJournal(lines);
                spent = !(m && m->id == id) && !(j && j->id == id);
            }
        }
        if (spent && removeAt(folders.place(fileNameOf(path)), {}))
            dropped = true;
    }
    if (dropped)
        folders.sync();
}

// The newest set-aside folder in `folders` holding this release's journal of the set `id`.
QString setAsideWithId(SetFolders &folders, const QString &firstName, const QByteArray &id)
{
    return newestSetAside(folders, firstName + saving(), [&id](const QList<QByteArray> &lines) {
        const std::optional<SetJournal> j = parseSetJournal(lines);
        return j && j->id == id;
    });
}

bool recoverTaggedSet(const QString &target)
{
    SetFolders here(folderOf(target), false);
    struct stat st;
    if (here.root() < 0 && lstatPath(target + saving(), st)) {
        // A journal or mark in a folder that can't be read now (its permission changed for a
        // moment) can't be told from nothing: its set is left whole until it can.
        waitFor({shownPath(target)},
                QStringLiteral("su carpeta, %1, no se puede leer ahora: %2")
                    .arg(shownPath(folderOf(target)),
                         systemReason(here.place(fileNameOf(target)).error)),
                {}, true);
    }
    const QList<QByteArray> lines = readLines(here.root(), fileNameOf(target) + saving());
    if (lines.value(0) == kSetJournalHeader) {
        settleJournal(folderOf(target), fileNameOf(target));
        return true;
    }
    if (lines.value(0) == kSetMarkHeader) {
        followMark(target, lines);
        return true;
    }
    if (othersSetAt(target))
        othersSet(target);
    return false;
}

QString settleReachable(const QString &target)
{
    const QString folder = folderOf(target);
    SetFolders here(folder, false);
    const QList<QByteArray> lines = readLines(here.root(), fileNameOf(target) + saving());
    QStringList back;
    QStringList left;
    QStringList away;
    if (const std::optional<SetJournal> j = parseSetJournal(lines)) {
        const SetSuffixes n = suffixesOf(j->id);
        const ReadSet s = readSet(here, fileNameOf(target), *j);
        if (!s.unfollowed.isEmpty())
            return {};
        writeRecord(s.journal);
        for (qsizetype i = 0; i < s.places.size(); ++i) {
            if (!s.targets[i].reachable)
                away.append(s.files[i]);
            else if (backHere(s.places[i], n, s.journal.entries[i], i > 0 && s.targets[i].marked))
                back.append(s.files[i]);
            else
                left.append(leftText(s.places[i], n));
        }
        if (!removeAt(here.place(fileNameOf(target)), saving()))
            failRecovery(target, systemReason(errno));
    } else if (const std::optional<SetMark> m = parseSetMark(lines)) {
        // Its journal's folder is away: only this file is known, and is brought back by its
        // kept copy; the record lets the rest follow when that folder comes back.
        const Place own = here.place(fileNameOf(target));
        const SetSuffixes n = suffixesOf(m->id);
        const QString journalFolder =
            QDir::cleanPath(folder + QLatin1Char('/') + folderOf(m->journal));
        SetJournal record{m->id, saveset::Phase::Switching, {}};
        const QByteArray writes = m->writes.isEmpty() ? QByteArray("-") : m->writes;
        record.entries.append(SetJournal::Entry{
            QDir(journalFolder).relativeFilePath(QDir::cleanPath(target)), "-", writes});
        writeRecord(record);
        PutBack did = PutBack::Done;
        if (existsAt(own, n.kept) && !putBackKept(own, {writes}, n, did))
            failRecovery(target, systemReason(errno));
        if (did == PutBack::Kept)
            left.append(leftText(own, n));
        if (!removeAt(own, n.staged) || !removeAt(own, n.saving))
            failRecovery(target, systemReason(errno));
        if (did == PutBack::Done)
            back.append(shownPath(target));
        away.append(shownPath(journalFolder + QLatin1Char('/') + fileNameOf(m->journal)));
    } else {
        return {};
    }
    here.sync();
    QString told;
    if (!back.isEmpty())
        told += QStringLiteral("Se ha dejado como estaba antes del guardado %1.")
                    .arg(namedByFolder(back));
    for (const QString &sentence : std::as_const(left))
        told += QLatin1Char(' ') + sentence;
    if (!away.isEmpty())
        told += QStringLiteral(" %1 sigue como quedó, donde no se puede llegar ahora: si vuelve, "
                               "Corvanta lo dejará también como estaba antes y se lo dirá.")
                    .arg(namedByFolder(away));
    return told.trimmed();
}

QStringList settleLeftoverCopies(const QString &folder, bool subfolders)
{
    const QString staged = QLatin1String(kTagged.staged);
    const QString kept = QLatin1String(kTagged.kept);
    QHash<QString, QSet<QByteArray>> journals;
    QStringList left;
    for (const QString &path : filesIn(folder,
                                       {QLatin1Char('*') + staged + QStringLiteral("-*"),
                                        QLatin1Char('*') + kept + QStringLiteral("-*")},
                                       subfolders)) {
        QString target;
        const bool isStaged = !idAfter(fileNameOf(path), staged, target).isEmpty();
        const QByteArray id = idAfter(fileNameOf(path), isStaged ? staged : kept, target);
        // Setting one copy aside takes the other copies beside its target along.
        if (id.isEmpty() || absent(path))
            continue;
        left.append(path);
        if (!ownFile(path))
            continue;
        const QString in = folderOf(path);
        if (!journals.contains(in))
            journals.insert(in, journalIdsFor(in));
        // A set whose journal stands waits for it to settle it, wherever its files are now.
        if (journals.value(in).contains(id))
            continue;
        SetFolders here(in, false);
        const Place p = here.place(target);
        // Beside another user's journal or mark the copy is of that user's set, cut short,
        // though the file be ours (a hard link of the file that set replaced): theirs to settle.
        if (!p.valid() || setFileOf(p, id) || othersSetAt(p.shown))
            continue;
        try {
            if (isStaged) {
                if (!removeAt(p, suffixesOf(id).staged))
                    failRecovery(p.shown, systemReason(errno));
            } else if (!backToSettledSide(p, id)) {
                setAside(here, p.shown, {p}, suffixesOf(id));
            }
            left.removeLast();
        } catch (const Error &e) {
            addNotice(e.description());
        }
    }
    return left;
}

QStringList unsettledSetsBeside(const QString &document, const QStringList &journals)
{
    QStringList found;
    if (journals.isEmpty())
        return found;
    const QString folder = folderOf(document);
    SetFolders folders(folder, false);
    if (folders.root() < 0)
        return found;
    const QString own = fileNameOf(document);
    for (const QString &path : journals) {
        const QString name = fileNameOf(path).chopped(saving().size());
        if (name == own || !ownFile(path))
            continue;
        const std::optional<SetJournal> j =
            parseSetJournal(readLines(folders.root(), fileNameOf(path)));
        if (!j)
            continue;
        const ReadSet s = readSet(folders, name, *j);
        const saveset::Verdict v =
            saveset::classify(s.journal.phase, s.targets, saveset::Direction::Back);
        QString why = v.state == saveset::State::Waiting ? v.why : QString();
        for (qsizetype i = 0; why.isEmpty() && i < s.targets.size(); ++i) {
            const saveset::Target &t = s.targets[i];
            if (t.reachable && t.foundFile && t.holds == saveset::Holds::Nothing)
                why = QStringLiteral("%1 no está").arg(saveset::namedIn(s.targets, i));
        }
        if (why.isEmpty() && !s.unfollowed.isEmpty())
            why = QStringLiteral("nombra %1, que no es de esa carpeta")
                      .arg(s.unfollowed.join(QStringLiteral(", ")));
        if (why.isEmpty())
            continue;
        found.append(renamedSetText(own, s.files, why));
    }
    return found;
}

} // namespace savelayer
