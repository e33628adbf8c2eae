#include "platform/saverecovery.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/installcopies.h"
#include "platform/ownfiles.h"
#include "platform/pathlooks.h"
#include "platform/putback.h"
#include "platform/savefault.h"
#include "platform/savefile.h"
#include "platform/setaside.h"
#include "platform/setfolders.h"
#include "platform/setnotices.h"
#include "platform/setrecovery.h"
#include "platform/setstate.h"
#include "platform/systemreason.h"
#include "platform/targetlooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace savelayer {

namespace {

constexpr qint64 kLargestMark = 1 << 20;

// A path as the program writes it in an earlier journal: absolute, no "." or ".." step, no
// control character.
bool wellFormed(const QString &path)
{
    return journalPath(path) == path && std::none_of(path.begin(), path.end(), isControl);
}

// A set with a file in a folder that is not there now is left whole as it stands, journal,
// marks and kept copies, until every folder of it is there again, or until the player takes the
// way out offered at the journal or mark beside `offerAt`; `wayOutKeeps`, where given, says
// what that way out keeps beside the files it puts back.
[[noreturn]] void waitForFolder(const QStringList &files, const Place &away, const QString &offerAt,
                                const QString &wayOutKeeps = {})
{
    QString text =
        QStringLiteral("Un guardado de %1, se interrumpió y no se puede terminar hasta que "
                       "vuelva a estar disponible la carpeta %2 (%3). %4 Conecte el disco o "
                       "devuelva la carpeta a su sitio y vuelva a abrir Corvanta: entonces se "
                       "terminará.")
            .arg(namedByFolder(files), shownPath(folderOf(away.shown)), systemReason(away.error),
                 leftAsItStands());
    if (!wayOutKeeps.isEmpty())
        text += QLatin1Char(' ') + wayOutKeeps;
    offerWayOut(text, offerAt, {});
    throw Error(text);
}

struct JournalEntry
{
    bool existed = false;
    QString rel;   // relative to the journal's folder; empty where it can't be followed
    QString named; // as the journal names it, for the player
};

// A journal as read from the folder it sits in.
struct Journal
{
    bool present = false; // a journal of the program's stands there
    bool proven = false;  // and every entry can be followed
    bool noLinks = false; // an earlier writer's: followed only through real folders
    QList<JournalEntry> entries;
};

// Each line "<existed>\t<name relative to the journal's folder>". Journals of earlier builds
// named each file by its whole path ("<existed>\t<path>", or with the folder's device and
// inode before the path): they are read as names relative to where the first one lay.
Journal parseJournal(const QList<QByteArray> &lines, const QString &firstTarget)
{
    Journal j;
    if (lines.value(0) != kJournalHeader)
        return j;
    j.present = true;
    const QString folder = folderOf(firstTarget);
    enum Form
    {
        Unknown,
        Relative,
        Whole,
        Identified
    } form = Unknown;
    QStringList wholes;
    bool ok = true;
    // A document's files renamed together after the cut ("red13.*" to "otra.*"): its journal
    // names them by the name they had, which is followed as the name they have now.
    const QString firstName = fileNameOf(firstTarget);
    QString writtenStem = stemOf(firstName);
    if (const QByteArray l = lines.value(1); documentFolder(folder) && l.size() > 2) {
        const QString w = QString::fromUtf8(l.mid(2));
        if (plainName(w) && renamed(w, stemOf(w), stemOf(firstName)) == firstName)
            writtenStem = stemOf(w);
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &l = lines[i];
        if (l.isEmpty())
            continue;
        if (l.size() < 3 || (l[0] != '0' && l[0] != '1') || l[1] != '\t') {
            ok = false;
            continue;
        }
        JournalEntry e;
        e.existed = l[0] == '1';
        QByteArray rest = l.mid(2);
        Form f = Relative;
        if (rest.startsWith('/')) {
            f = Whole;
        } else if (const qsizetype tab = rest.indexOf('\t'); tab > 0) {
            f = Identified;
            rest = rest.mid(tab + 1);
        }
        if (form != Unknown && f != form)
            ok = false;
        form = f;
        QString text = QString::fromUtf8(rest);
        e.named = text;
        if (f == Relative && plainName(text) && stemOf(text) == writtenStem)
            text = renamed(text, writtenStem, stemOf(firstName));
        if (f == Relative) {
            if (validRelative(text, folder))
                e.rel = text;
            else
                ok = false;
        } else if (wellFormed(text)) {
            wholes.append(text);
        } else {
            ok = false;
        }
        j.entries.append(e);
    }
    if (form == Whole || form == Identified) {
        // Relative to where the first lay when it was written, wherever the home lies now (a
        // backup restored under another path); an earlier writer that recorded no folder is
        // followed only through real folders.
        const QString written = folderOf(wholes.value(0));
        j.noLinks = form == Whole;
        for (qsizetype i = 0; i < j.entries.size() && i < wholes.size(); ++i) {
            const QString &w = wholes[i];
            if (i == 0 && fileNameOf(w) != fileNameOf(firstTarget)) {
                ok = false;
                continue;
            }
            const QString rel = QDir(written).relativeFilePath(w);
            if (validRelative(rel, folder))
                j.entries[i].rel = rel;
            else
                ok = false;
        }
    }
    j.proven = ok && !j.entries.isEmpty() && j.entries[0].rel == fileNameOf(firstTarget);
    return j;
}

// Whether the mark at `p` is a part mark of the set whose first target is named `firstName`.
bool markOf(const Place &p, const SetNames &n, const QString &firstName)
{
    const QList<QByteArray> lines = readLines(p.folder, p.name + QLatin1String(n.saving));
    const QString named = QString::fromUtf8(lines.value(1));
    if (lines.value(0) != kPartHeader)
        return false;
    // A document's mark, its files since renamed together.
    if (plainName(named) && documentFolder(folderOf(p.shown)) &&
        renamed(named, stemOf(named), stemOf(p.name)) == firstName)
        return true;
    return fileNameOf(named) == firstName;
}

// What stands at a target of an earlier release's set. Such a set recorded nothing of the bytes
// it wrote, so a file is known only by the bytes it kept, however the folder was copied since.
enum class EarlierHolds
{
    Old,     // not switched yet, or the same bytes as its kept copy
    Nothing, // nothing there (between the two renames of its switch), or an empty file it created
    Created, // bytes where the set found no file: its own or a later file alike
    Other,   // anything else beside its kept copy: the set's new bytes or a later file alike
};

EarlierHolds earlierHolds(const Place &p, const QString &kept, bool existed)
{
    struct stat target;
    if (!statAt(p, {}, target))
        return errno == ENOENT ? EarlierHolds::Nothing : EarlierHolds::Other;
    if (existsAt(p, kept))
        return sameBytesAt(p, kept) ? EarlierHolds::Old : EarlierHolds::Other;
    if (existed)
        return EarlierHolds::Old;
    return target.st_size == 0 ? EarlierHolds::Nothing : EarlierHolds::Created;
}

// "a", "a y b", "a, b y c".
QString joinedWithY(const QStringList &items)
{
    if (items.size() < 2)
        return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") +
           items.last();
}

QString quotedNames(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted.append(QStringLiteral("«%1»").arg(name));
    return joinedWithY(quoted);
}

// What a way out keeps of the files at `standing`: each stays beside its target under the name
// told.
QString keptBesideSentence(const QList<Place> &standing)
{
    QStringList asideNames;
    for (const Place &p : standing)
        asideNames.append(standingAsideName(p.folder, p.name));
    return QStringLiteral("Si lo deja como estaba, lo que hay ahora en su lugar no se pierde: se "
                          "guarda a su lado, como %1.")
        .arg(quotedNames(asideNames));
}

// What is said of files an earlier release's set created, which stay as they stand.
QString createdKeptText(const QStringList &created)
{
    if (created.isEmpty())
        return {};
    return (created.size() == 1
                ? QStringLiteral("%1 no existía antes de ese guardado, y no se puede saber si lo "
                                 "que tiene es lo que escribió ese guardado o un archivo "
                                 "posterior: se deja como está.")
                : QStringLiteral("%1 no existían antes de ese guardado, y no se puede saber si lo "
                                 "que tienen es lo que escribió ese guardado o archivos "
                                 "posteriores: se dejan como están."))
        .arg(namedByFolder(created));
}

// What a way out says of a file it kept beside its target under `asideAs`.
QString standingAsideText(const QString &name, const QString &asideAs)
{
    return QStringLiteral("Lo que había en «%1» no se ha perdido: está a su lado, como «%2».")
        .arg(name, asideAs);
}

// An earlier release's set whose switched targets `others` hold what their kept copies don't:
// nothing proves them the set's new bytes or the player's later files, so nothing is written
// over them. The set waits, told with both the file and its old bytes named, and with the way
// out at the journal beside `offerAt`, which keeps each such file beside it under the name told.
[[noreturn]] void waitForOldBytes(const QStringList &files, const QList<Place> &others,
                                  const QString &kept, const QStringList &created,
                                  const QString &offerAt)
{
    QStringList standing;
    QStringList keptNames;
    for (const Place &p : others) {
        standing.append(p.name);
        keptNames.append(p.name + kept);
    }
    QString text =
        QStringLiteral("Un guardado de %1 se interrumpió, y no se puede saber si lo que hay ahora "
                       "en %2 es lo que escribió ese guardado o un archivo posterior. Lo que "
                       "había antes está a su lado, en %3.")
            .arg(namedByFolder(files), quotedNames(standing), quotedNames(keptNames));
    if (!created.isEmpty())
        text += QLatin1Char(' ') + createdKeptText(created);
    text += QLatin1Char(' ') + leftAsItStands();
    const QString question =
        QStringLiteral("¿Quiere dejar ya como estaba antes de ese guardado todo lo que tocó? ") +
        keptBesideSentence(others);
    offerWayOut(text, offerAt, {}, question);
    throw Error(text);
}

// Puts the set whose journal `lines` are, beside `firstTarget`, back as it was before the save,
// then drops the journal. A target without its mark was never touched: the marks are all
// written before the first file moves. A set naming anything it can't follow (a name outside
// its folder, a file not the user's own) is set aside whole. A set with a file in a folder that
// is not there now is left as it stands, journal first: a mark there would otherwise outlive it
// and later read as a save that was done.
void undoFrom(SetFolders &folders, const QString &firstTarget, const Journal &j, const SetNames &n)
{
    const QString firstName = fileNameOf(firstTarget);
    QList<Place> places;
    QStringList unfollowed;
    QStringList files;
    for (const JournalEntry &e : j.entries) {
        if (!e.rel.isEmpty()) {
            places.append(folders.place(e.rel));
            files.append(shownPath(places.last().shown));
        } else {
            unfollowed.append(shownPath(e.named));
            files.append(unfollowed.last());
        }
    }
    // An earlier journal records no phase: it was written before any target was touched, so
    // its set is read as switching, each target to go back to its kept copy. Whether it can be
    // settled now is judged where every set's is.
    QList<saveset::Target> judged;
    for (const Place &p : std::as_const(places)) {
        saveset::Target t;
        t.shown = shownPath(p.shown);
        t.reachable = !p.away();
        t.unreachableWhy = systemReason(p.error);
        t.holds = saveset::Holds::Old;
        judged.append(t);
    }
    if (const saveset::Verdict v =
            saveset::classify(saveset::Phase::Switching, judged, saveset::Direction::Back);
        v.state == saveset::State::Waiting) {
        // Its way out puts back what is in reach now: what stands there and can't be proved the
        // set's is kept beside, and the box says under what name.
        QList<Place> standing;
        for (qsizetype i = 0; places.size() == j.entries.size() && i < places.size(); ++i) {
            const Place &p = places[i];
            if (p.valid() && (i == 0 || markOf(p, n, firstName)) && absentOrOwnAt(p, {}) &&
                absentOrOwnAt(p, QLatin1String(n.kept)) &&
                earlierHolds(p, QLatin1String(n.kept), j.entries[i].existed) == EarlierHolds::Other)
                standing.append(p);
        }
        waitForFolder(files, places[v.target], firstTarget,
                      standing.isEmpty() ? QString() : keptBesideSentence(standing));
    }
    const Place journal = folders.place(firstName);
    const auto asideAll = [&] {
        QList<Place> marked{journal};
        // A mark that a journal of a writer that followed no link can't reach (a season folder
        // now linked to another disk) goes along too, never left to read as a save done.
        SetFolders linked(folders.path(), false);
        for (qsizetype i = 0; i < places.size(); ++i) {
            const Place p = places[i].valid() || j.entries.size() != places.size()
                                ? places[i]
                                : linked.place(j.entries[i].rel);
            if (p.valid() && (i == 0 || markOf(p, n, firstName)))
                marked.append(p);
        }
        setAside(folders, firstTarget, marked, n, unfollowed);
    };
    const bool allValid =
        std::all_of(places.begin(), places.end(), [](const Place &p) { return p.valid(); });
    if (!j.proven || !allValid)
        return asideAll();
    const QString kept = QLatin1String(n.kept);
    const QString staged = QLatin1String(n.staged);
    const QString saving = QLatin1String(n.saving);
    if (!existsAt(journal, saving))
        return asideAll();
    QList<qsizetype> touched;
    QList<Place> others;
    QStringList created;
    for (qsizetype i = 0; i < places.size(); ++i) {
        const Place &p = places[i];
        if (i > 0 && !markOf(p, n, firstName))
            continue;
        if (!absentOrOwnAt(p, {}) || !absentOrOwnAt(p, kept) || !absentOrOwnAt(p, staged))
            return asideAll();
        const EarlierHolds h = earlierHolds(p, kept, j.entries[i].existed);
        if (h == EarlierHolds::Other)
            others.append(p);
        else if (h == EarlierHolds::Created)
            created.append(shownPath(p.shown));
        touched.append(i);
    }
    // Nothing is written over what can't be proved the set's, nor is anything touched before
    // the player chooses.
    if (!others.isEmpty())
        waitForOldBytes(files, others, kept, created, firstTarget);
    for (const qsizetype i : touched) {
        const Place &p = places[i];
        bool ok = true;
        PutBack did = PutBack::Done;
        if (existsAt(p, kept))
            ok = putBackKept(p, {}, n, did);
        else if (!j.entries[i].existed && !created.contains(shownPath(p.shown)))
            ok = removeAt(p, {});
        ok = ok && removeAt(p, staged);
        if (i > 0)
            ok = ok && removeAt(p, saving);
        if (!ok)
            failRecovery(p.shown, systemReason(errno));
    }
    if (!removeAt(journal, saving))
        failRecovery(firstTarget, systemReason(errno));
    folders.sync();
    if (!created.isEmpty())
        addNotice(QStringLiteral("Un guardado de %1 se interrumpió: lo que se sabe que tocó se "
                                 "ha dejado como estaba antes. %2")
                      .arg(namedByFolder(files), createdKeptText(created)));
}

// Every pair of a folder and a name where a mark's journal may be.
QList<std::pair<QString, QString>> journalPlaces(const QStringList &folders,
                                                 const QStringList &names)
{
    QList<std::pair<QString, QString>> out;
    for (const QString &name : names) {
        for (const QString &folder : folders)
            out.append({folder, name});
    }
    return out;
}

// The newest set-aside folder in `folders` holding the journal of `firstName` (`saving` after
// it) that names a file `target`, followed or not.
QString setAsideHolding(SetFolders &folders, const QString &firstName, const QString &saving,
                        const QString &target)
{
    return newestSetAside(folders, firstName + saving, [&](const QList<QByteArray> &lines) {
        const Journal j = parseJournal(lines, folders.path() + QLatin1Char('/') + firstName);
        return std::any_of(j.entries.begin(), j.entries.end(), [&](const JournalEntry &e) {
            return fileNameOf(e.rel.isEmpty() ? e.named : e.rel) == target;
        });
    });
}

// Whether another user's file at `path` reads as a journal or mark of the program.
bool othersJournal(const QString &path)
{
    const QByteArray head = readSmallFile(path, kLargestMark, {false, true, true})
                                .value_or(QByteArray())
                                .split('\n')
                                .value(0);
    return head == kJournalHeader || head == kPartHeader;
}

// The file `own` of a set whose journal was set aside by the way out the player took, which
// put back the old bytes of what could be reached then (`aside`, a set-aside folder in `probe`,
// holds the journal of `firstName`): found later, it is brought to that side as the way out
// would have, what stands there and is not the old file kept beside it under a name told; a
// file the set created is kept as it stands. Its mark and copies then follow the journal aside.
void bringBackEarlier(const Place &own, const SetNames &n, SetFolders &probe, const QString &aside,
                      const QString &firstName, const QString &relHere, const QString &asidePath)
{
    const int fd = ::openat(probe.root(), QFile::encodeName(aside).constData(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    const QList<QByteArray> lines = readLines(fd, firstName + QLatin1String(n.saving));
    ::close(fd);
    const Journal j = parseJournal(lines, probe.path() + QLatin1Char('/') + firstName);
    const auto e = std::find_if(j.entries.begin(), j.entries.end(),
                                [&](const JournalEntry &x) { return x.rel == relHere; });
    if (e == j.entries.end())
        return;
    const QString kept = QLatin1String(n.kept);
    if (!absentOrOwnAt(own, {}) || !absentOrOwnAt(own, kept)) {
        addNotice(QStringLiteral("%1 no se ha dejado como estaba antes del guardado, como el resto "
                                 "de ese guardado, porque no es un archivo suyo: se deja como "
                                 "está, y lo que había antes se guarda en la carpeta %2, sin que "
                                 "se haya borrado nada.")
                      .arg(shownPath(own.shown), shownPath(asidePath)));
        return;
    }
    if (earlierHolds(own, kept, e->existed) == EarlierHolds::Created) {
        addNotice(createdKeptText({shownPath(own.shown)}));
        return;
    }
    QString asideAs;
    PutBack did = PutBack::Done;
    bool ok = true;
    if (existsAt(own, kept))
        ok = putBackOldSettingAside(own, {own.folder, own.name + kept, own.shown + kept}, n,
                                    asideAs, did);
    else if (!e->existed)
        ok = removeAt(own, {});
    if (!ok)
        failRecovery(own.shown, systemReason(errno));
    syncFolder(folderOf(own.shown));
    if (did == PutBack::Kept) {
        addNotice(keptBesideText(own.shown, own.shown + kept));
        return;
    }
    QString told = QStringLiteral("Se ha dejado como estaba antes del guardado %1, como el resto "
                                  "de ese guardado.")
                       .arg(shownPath(own.shown));
    if (!asideAs.isEmpty())
        told += QLatin1Char(' ') + standingAsideText(own.name, asideAs);
    addNotice(told);
}

// recoverTarget() for the names of one release.
void recoverWith(const QString &target, const SetNames &n)
{
    const QString folder = folderOf(target);
    const QString name = fileNameOf(target);
    const QString saving = QLatin1String(n.saving);
    SetFolders here(folder, false);
    const QList<QByteArray> lines = readLines(here.root(), name + saving);
    if (lines.value(0) == kJournalHeader) {
        const Journal j = parseJournal(lines, target);
        SetFolders folders(folder, j.noLinks);
        return undoFrom(folders, target, j, n);
    }
    if (lines.value(0) != kPartHeader) {
        // Another user's save cut short (a folder the family shares): only they may settle it,
        // and what stands may be a mix.
        struct stat st;
        if (&n == &kTagged && statAt(here.place(name), saving, st) && S_ISREG(st.st_mode) &&
            st.st_uid != ::geteuid() && othersJournal(target + saving))
            addNotice(QStringLiteral("Un guardado de %1 que hizo otro usuario del ordenador se "
                                     "interrumpió, y solo ese usuario puede terminarlo: se abre lo "
                                     "que hay, que puede no estar completo. Pídale que abra el "
                                     "archivo con Corvanta antes de usarlo.")
                          .arg(shownPath(target)));
        return;
    }
    // A part mark: its journal is beside it, or, for a season folder's file, in the data folder
    // above; a journal of another release named it by its whole path.
    const QString named = QString::fromUtf8(lines.value(1));
    const QString firstName = fileNameOf(named);
    // A document's files renamed together after the cut: its mark still names the journal's
    // file by the name it had.
    QStringList firstNames{firstName};
    if (documentFolder(folder) && plainName(named) &&
        renamed(named, stemOf(named), stemOf(name)) != named)
        firstNames.append(renamed(named, stemOf(named), stemOf(name)));
    // Where its journal may sit: as the mark names it, from the mark's folder; a mark of an
    // earlier build named it by its whole path, looked for beside the mark, above it, or in a
    // folder beside or below it of the same name.
    const bool belowData = QDir::cleanPath(folderOf(folder)) == dataFolder();
    QStringList candidates;
    if (!named.startsWith(QLatin1Char('/'))) {
        if (validRelative(named, folder))
            candidates.append(QDir::cleanPath(folder + QLatin1Char('/') + folderOf(named)));
    } else {
        const QString written = fileNameOf(folderOf(named));
        candidates.append(folder);
        if (belowData) {
            candidates.append(folderOf(folder));
            if (plainName(written))
                candidates.append(folderOf(folder) + QLatin1Char('/') + written);
        }
        if (QDir::cleanPath(folder) == dataFolder() && plainName(written))
            candidates.append(folder + QLatin1Char('/') + written);
    }
    if (!plainName(firstName))
        candidates.clear();
    const Place own = here.place(name);
    for (const auto &[journalFolder, firstName] : journalPlaces(candidates, firstNames)) {
        const QString relHere =
            QDir(journalFolder).relativeFilePath(QDir::cleanPath(folder) + QLatin1Char('/') + name);
        const QString first = journalFolder + QLatin1Char('/') + firstName;
        SetFolders probe(journalFolder, false);
        if (probe.root() < 0) {
            // Its journal's folder is not there now: the set waits for it, kept copy and all,
            // whether the mark names it as this release or an earlier one does.
            const Place away = probe.place(firstName);
            if (away.away())
                waitForFolder({shownPath(target)}, away, target);
            continue;
        }
        const QList<QByteArray> journalLines = readLines(probe.root(), firstName + saving);
        if (journalLines.value(0) != kJournalHeader) {
            // A set set aside without this mark (its folder was not there then, or its journal
            // could not name it): the mark and its copies follow it, never read as a save done.
            if (const QString aside = setAsideHolding(probe, firstName, saving, name);
                !aside.isEmpty()) {
                const QString asidePath = journalFolder + QLatin1Char('/') + aside;
                if (settledOld(probe.root(), aside))
                    bringBackEarlier(own, n, probe, aside, firstName, relHere, asidePath);
                return followAside(own, n, probe.root(), asidePath);
            }
            continue;
        }
        const Journal j = parseJournal(journalLines, first);
        const bool namesThis = std::any_of(j.entries.begin(), j.entries.end(),
                                           [&](const JournalEntry &e) { return e.rel == relHere; });
        if (namesThis) {
            SetFolders folders(journalFolder, j.noLinks);
            return undoFrom(folders, first, j, n);
        }
    }
    // A mark whose journal can't be found is never a save that was done: its kept copy may be
    // the last of the old bytes. It is set aside with its copies, and told.
    setAside(here, target, {own}, n);
}

} // namespace

QString settleEarlierReachable(const QString &target)
{
    const QString folder = folderOf(target);
    for (const SetNames *n : {&kEarlier, &kTagged}) {
        const QString saving = QLatin1String(n->saving);
        const QString kept = QLatin1String(n->kept);
        SetFolders here(folder, false);
        const Place own = here.place(fileNameOf(target));
        const QList<QByteArray> lines = readLines(here.root(), fileNameOf(target) + saving);
        if (lines.value(0) == kPartHeader) {
            // Its journal's folder is away: nothing proves what this file holds, so its copies
            // are kept aside, and told.
            setAside(here, target, {own}, *n);
            return QStringLiteral("Lo que quedaba de ese guardado junto a %1 se ha llevado a una "
                                  "carpeta aparte, como se le dice.")
                .arg(shownPath(target));
        }
        if (lines.value(0) != kJournalHeader)
            continue;
        const Journal j = parseJournal(lines, target);
        SetFolders folders(folder, j.noLinks);
        if (!existsAt(folders.place(fileNameOf(target)), saving))
            continue;
        QStringList back;
        QStringList asides;
        QStringList created;
        // Whether every file the set may have touched was settled here: otherwise its journal
        // goes aside, for what is found later to follow.
        bool whole = true;
        for (qsizetype i = 0; i < j.entries.size(); ++i) {
            if (j.entries[i].rel.isEmpty()) {
                whole = false;
                continue;
            }
            const Place p = folders.place(j.entries[i].rel);
            if (p.valid() && i > 0 && !markOf(p, *n, fileNameOf(target)))
                continue;
            if (p.away() || !absentOrOwnAt(p, {}) || !absentOrOwnAt(p, kept)) {
                whole = false;
                continue;
            }
            const EarlierHolds h = earlierHolds(p, kept, j.entries[i].existed);
            bool ok = true;
            PutBack did = PutBack::Done;
            QString asideAs;
            if (h == EarlierHolds::Created)
                created.append(shownPath(p.shown));
            else if (existsAt(p, kept))
                ok = putBackOldSettingAside(p, {p.folder, p.name + kept, p.shown + kept}, *n,
                                            asideAs, did);
            else if (!j.entries[i].existed)
                ok = removeAt(p, {});
            if (ok && did == PutBack::Kept) {
                whole = false;
                continue;
            }
            ok = ok && removeAt(p, QLatin1String(n->staged)) && (i == 0 || removeAt(p, saving));
            if (!ok)
                failRecovery(p.shown, systemReason(errno));
            if (h != EarlierHolds::Created)
                back.append(shownPath(p.shown));
            if (!asideAs.isEmpty())
                asides.append(standingAsideText(p.name, asideAs));
        }
        if (whole) {
            if (!removeAt(folders.place(fileNameOf(target)), saving))
                failRecovery(target, systemReason(errno));
            folders.sync();
        } else {
            // The journal itself goes aside: a mark of it found later follows it there, told,
            // and is never read as a save done; its file is brought to the side settled here.
            markSettledOld(setAside(folders, target, {folders.place(fileNameOf(target))}, *n));
        }
        QString told;
        if (!back.isEmpty())
            told = QStringLiteral("Se ha dejado como estaba antes del guardado %1.")
                       .arg(namedByFolder(back));
        for (const QString &sentence : std::as_const(asides))
            told += QLatin1Char(' ') + sentence;
        if (!created.isEmpty())
            told += QLatin1Char(' ') + createdKeptText(created);
        return told.trimmed();
    }
    return {};
}

QString journalFolder(const QStringList &targets)
{
    QString common = folderOf(targets.value(0));
    for (const QString &t : targets) {
        while (!folderOf(t).startsWith(common + QLatin1Char('/')) && folderOf(t) != common &&
               common != folderOf(common))
            common = folderOf(common);
    }
    return common;
}

void recoverTarget(const QString &target)
{
    checkInstallCopiesBeside(target);
    recoverWith(target, kEarlier);
    if (!recoverTaggedSet(target))
        recoverWith(target, kTagged);
}

bool setPiecesBeside(const QString &target)
{
    const std::optional<QStringList> names = namesIn(folderOf(target));
    if (!names)
        return true;
    const QString name = fileNameOf(target);
    for (const SetNames *n : {&kEarlier, &kTagged}) {
        const QString journal = name + QLatin1String(n->saving);
        if (std::any_of(names->begin(), names->end(), [&](const QString &entry) {
                return entry.compare(journal, Qt::CaseInsensitive) == 0;
            }))
            return true;
    }
    return installCopiesMayStandBeside(target, *names);
}

void recoverSetsIn(const QString &folder, bool subfolders)
{
    // A folder reached through a link is the player's arrangement: the sets in it are settled
    // from where their journals sit.
    if (!ownFolderReached(folder))
        return;
    for (const SetNames *n : {&kEarlier, &kTagged}) {
        const QString saving = QLatin1String(n->saving);
        for (const QString &m : filesIn(folder, {QLatin1Char('*') + saving}, subfolders)) {
            // Settling one set may already have tidied the mark of another target.
            if (!ownFile(m))
                continue;
            try {
                if (n == &kEarlier || !recoverTaggedSet(m.chopped(saving.size())))
                    recoverWith(m.chopped(saving.size()), *n);
            } catch (const Error &e) {
                addNotice(e.description());
            }
        }
    }
    settleLeftoverCopies(folder, subfolders);
    settleEarlierCopies(folder, subfolders);
    if (QDir::cleanPath(folder) == dataFolder() ||
        QDir::cleanPath(folderOf(QDir::cleanPath(folder))) == dataFolder())
        dropSpentRecords();
}

void settleEarlierCopies(const QString &folder, bool subfolders)
{
    // What no journal names is only settled where no link leads, and only under names that are
    // the program's for sure. A staged file is only used while its set commits: with no mark
    // beside its target it never will be, and goes. A kept file may be the last copy of the old
    // bytes (its journal removed by hand, its set's other folder away): it is never removed for
    // want of a mark, but set aside with what stands beside it, and told.
    if (!realFolder(folder))
        return;
    const QString staged = QLatin1String(kTagged.staged);
    for (const QString &leftover : filesIn(folder, {QLatin1Char('*') + staged}, subfolders)) {
        const QString target = leftover.chopped(staged.size());
        if (ownFile(leftover) && absent(markPath(target)) &&
            (QFileInfo::exists(target) || !QFileInfo::exists(keptPath(target))))
            removeEntry(leftover, {folder, true, true});
    }
    const QString kept = QLatin1String(kTagged.kept);
    for (const QString &leftover : filesIn(folder, {QLatin1Char('*') + kept}, subfolders)) {
        const QString target = leftover.chopped(kept.size());
        if (!absent(markPath(target)))
            continue;
        try {
            setAsideEarlierKept(target);
        } catch (const Error &e) {
            addNotice(e.description());
        }
    }
}

void setAsideEarlierKept(const QString &target)
{
    if (!ownFile(keptPath(target)))
        return;
    SetFolders here(folderOf(target), false);
    setAside(here, target, {here.place(fileNameOf(target))}, kTagged);
}

QStringList earlierSetsBeside(const QString &document, const QStringList &journals)
{
    QStringList found;
    if (journals.isEmpty())
        return found;
    const QString folder = folderOf(document);
    SetFolders here(folder, false);
    const QString saving = QLatin1String(kTagged.saving);
    for (const QString &path : journals) {
        const QString name = fileNameOf(path).chopped(saving.size());
        if (name == fileNameOf(document) || !ownFile(path))
            continue;
        const Journal j = parseJournal(readLines(here.root(), fileNameOf(path)),
                                       folder + QLatin1Char('/') + name);
        if (!j.present)
            continue;
        QStringList files;
        QStringList missing;
        for (const JournalEntry &e : j.entries) {
            const QString shown =
                shownPath(e.rel.isEmpty() ? e.named : folder + QLatin1Char('/') + e.rel);
            files.append(shown);
            if (e.existed && !e.rel.isEmpty() && !existsAt(here.place(e.rel)))
                missing.append(shownPath(e.rel));
        }
        if (missing.isEmpty())
            continue;
        found.append(renamedSetText(
            fileNameOf(document), files,
            missing.join(QStringLiteral(", ")) +
                (missing.size() > 1 ? QStringLiteral(" no están") : QStringLiteral(" no está"))));
    }
    return found;
}

} // namespace savelayer
