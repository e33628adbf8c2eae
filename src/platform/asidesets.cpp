#include "platform/asidesets.h"

#include "platform/bytedigest.h"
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
#include "platform/setjournal.h"
#include "platform/setnotices.h"
#include "platform/setrecovery.h"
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

// A journal of this release found in a set-aside folder, and what each file it names in reach
// holds now: the targets stayed where they stood when the set was set aside.
struct AsideSet
{
    SetJournal journal;
    QList<Place> places; // parallel to `entries`: the target, or invalid where not followed
    QList<saveset::Holds> holds;
    QStringList files; // every file the journal names, as the player knows it
    QStringList named; // those of them the set may have touched: the ones it can follow
    QStringList created;
    QStringList newer; // those holding what the save wrote
    QStringList older; // those holding what was there before (nothing, for a created file)
    bool mixed() const { return !newer.isEmpty() && !older.isEmpty(); }
};

// Removes `files` from the set-aside folder `asidePath` (open as `aside`), in their order,
// stopping at the first that can't go, then the folder itself where that left it empty.
void clearAside(SetFolders &folders, int aside, const QString &asidePath, const QStringList &files)
{
    for (const QString &f : files)
        if (::unlinkat(aside, QFile::encodeName(f).constData(), 0) != 0)
            return;
    if (::unlinkat(folders.root(), QFile::encodeName(fileNameOf(asidePath)).constData(),
                   AT_REMOVEDIR) == 0)
        folders.sync();
}

std::optional<AsideSet> readAside(SetFolders &folders, int aside, const QString &journalName)
{
    const std::optional<SetJournal> j = parseSetJournal(readLines(aside, journalName));
    if (!j)
        return std::nullopt;
    const QString firstName = journalName.chopped(saving().size());
    const SetSuffixes n = suffixesOf(j->id);
    AsideSet s;
    for (qsizetype i = 0; i < j->entries.size(); ++i) {
        const SetJournal::Entry &e = j->entries[i];
        s.files.append(shownPath(QDir::cleanPath(folders.path() + QLatin1Char('/') + e.rel)));
        // A name no set of its kind writes is never followed, nor judged.
        const bool valid = validRelative(e.rel, folders.path()) && (i == 0) == (e.rel == firstName);
        if (valid)
            s.named.append(s.files.last());
        if (valid && e.found == "-" && e.writes != "-")
            s.created.append(s.files.last());
        const Place p = valid ? folders.place(e.rel) : Place{};
        const saveset::Holds h = p.valid() ? holdsAt(p, e, n) : saveset::Holds::Other;
        s.places.append(p);
        s.holds.append(h);
        // A target whose new bytes are its old ones is on both sides.
        if (e.found != "-" && e.foundDigest == e.writes)
            continue;
        if (h == saveset::Holds::New)
            s.newer.append(s.files.last());
        else if (h == saveset::Holds::Old)
            s.older.append(s.files.last());
    }
    s.journal = *j;
    return s;
}

} // namespace

namespace {

void tellMixedIn(const QString &folder, const QStringList &asides, const QString &naming);

// A set-aside folder `asidePath` (open as `aside` in `folders`) that holds nothing but this
// release's mark `markName`: the set is judged by its journal, wherever it was set aside, and
// told while its files stand mixed, or the folder goes once they are provably whole; with its
// journal nowhere to be found, what little is known is told at every start.
// Whether the journal `mark` points at from `folder` stands in place with the mark's id: its own
// recovery then settles the set, and tells it.
bool journalInPlace(const QString &folder, const SetMark &mark)
{
    if (!validRelative(mark.journal, folder))
        return false;
    SetFolders probe(QDir::cleanPath(folder + QLatin1Char('/') + folderOf(mark.journal)), false);
    if (probe.root() < 0)
        return false;
    const std::optional<SetJournal> live =
        parseSetJournal(readLines(probe.root(), fileNameOf(mark.journal) + saving()));
    return live && live->id == mark.id;
}

// A set whose journal was damaged or emptied by hand, each of its marks set aside in a folder
// of its own with its copies, its journal in another: judged whole from all of them.
struct DamagedSet
{
    struct Member
    {
        QString aside; // the folder the mark was set aside into, in the marks' folder
        QString name;  // its target's name
        SetMark mark;
    };
    QList<Member> members;
    QString journalFolder; // where the journal's target stands
    QString journalAside;  // the set-aside folder there holding the damaged journal, "." for none
    QString journalName;   // the journal's target's name
    QStringList newer;
    QStringList older;
    QStringList other;
    bool mixed() const { return !newer.isEmpty() && !older.isEmpty(); }
    // Every file of it holds one side or the other: the way out can make it old whole.
    bool settleable() const { return mixed() && other.isEmpty(); }
};

// The time of the last change of the file `name` in the open folder `folder`.
std::optional<timespec> changedAt(int folder, const QString &name)
{
    struct stat st;
    if (::fstatat(folder, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return st.st_ctim;
}

// The newest set-aside folder of `folders`' folder holding the running user's damaged journal
// `name` (neither a journal nor a mark this release reads).
QString damagedJournalAside(SetFolders &folders, const QString &name)
{
    // A journal emptied by hand reads as no file at all: it is known by the file being there.
    // Where it stands in place still, it is its own record: "." is returned.
    const Place here = folders.place(name.chopped(saving().size()));
    const QList<QByteArray> lines = readLines(here.folder, name);
    if (ownAt(here, saving()) && lines.value(0) != kJournalHeader && !parseSetJournal(lines) &&
        !parseSetMark(lines))
        return QStringLiteral(".");
    QStringList asides = QDir(folders.path())
                             .entryList({QLatin1String(kAsideFolderPrefix) + QLatin1Char('*')},
                                        QDir::Dirs | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    std::reverse(asides.begin(), asides.end());
    for (const QString &a : std::as_const(asides)) {
        const Place p = folders.place(a + QLatin1Char('/') + name);
        const QList<QByteArray> lines = readLines(p.folder, name);
        if (ownAt(p, {}) && lines.value(0) != kJournalHeader && !parseSetJournal(lines) &&
            !parseSetMark(lines))
            return a;
    }
    return {};
}

// The set of the mark `mark` in the marks' folder `folders`, where its journal is found
// damaged: every mark of its id set aside in `asides` there, and what each file holds now.
std::optional<DamagedSet> damagedSet(SetFolders &folders, const QStringList &asides,
                                     const SetMark &mark)
{
    if (!validRelative(mark.journal, folders.path()) || journalInPlace(folders.path(), mark))
        return std::nullopt;
    DamagedSet s;
    s.journalFolder = QDir::cleanPath(folders.path() + QLatin1Char('/') + folderOf(mark.journal));
    s.journalName = fileNameOf(mark.journal);
    SetFolders probe(s.journalFolder, false);
    if (probe.root() < 0 || !setAsideWithId(probe, s.journalName, mark.id).isEmpty())
        return std::nullopt;
    s.journalAside = damagedJournalAside(probe, s.journalName + saving());
    if (s.journalAside.isEmpty())
        return std::nullopt;
    const SetSuffixes n = suffixesOf(mark.id);
    for (const QString &a : asides) {
        const QStringList held =
            QDir(folders.path() + QLatin1Char('/') + a)
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        const QStringList marks = held.filter(saving());
        if (marks.size() != 1 || !marks[0].endsWith(saving()))
            continue;
        const QString name = marks[0].chopped(saving().size());
        const Place in = folders.place(a + QLatin1Char('/') + name);
        const std::optional<SetMark> m = parseSetMark(readLines(in.folder, marks[0]));
        if (!m || m->id != mark.id || m->journal != mark.journal || m->writes.isEmpty())
            continue;
        for (const QString &h : held) {
            if (h != marks[0] && h != name + n.kept && h != name + n.staged)
                return std::nullopt;
        }
        s.members.append({a, name, *m});
    }
    // Each marked file by what it holds against its mark and its kept copy.
    for (const DamagedSet::Member &m : std::as_const(s.members)) {
        const Place p = folders.place(m.name);
        const Place kept = folders.place(m.aside + QLatin1Char('/') + m.name + n.kept);
        const QString shown = shownPath(p.shown);
        if (m.mark.writes == "-" ? !existsAt(p) : digestAt(p, m.mark.writes) == m.mark.writes)
            s.newer.append(shown);
        else if (existsAt(kept) ? sameBytes(p, kept) : !existsAt(p))
            s.older.append(shown);
        else
            s.other.append(shown);
    }
    // The journal's own file: old while it holds its kept copy's bytes, or nothing where it had
    // none, or waits for its staged copy; new where it took that copy and has not changed since
    // its journal was set aside.
    const Place j = probe.place(s.journalName);
    const Place asideJ =
        probe.place(QDir::cleanPath(s.journalAside + QLatin1Char('/') + s.journalName));
    const bool keptJ = existsAt(j, n.kept) || existsAt(asideJ, n.kept);
    const bool stagedJ = existsAt(j, n.staged) || existsAt(asideJ, n.staged);
    const QString shownJ = shownPath(j.shown);
    const std::optional<timespec> at = changedAt(j.folder, s.journalName);
    const std::optional<timespec> asideAt = changedAt(asideJ.folder, s.journalName + saving());
    const bool unchanged =
        at && asideAt &&
        std::pair(at->tv_sec, at->tv_nsec) <= std::pair(asideAt->tv_sec, asideAt->tv_nsec);
    const Place keptBesideJ = probe.place(s.journalName + n.kept);
    const Place keptAsideJ{asideJ.folder, asideJ.name + n.kept, asideJ.shown + n.kept};
    if (!existsAt(j) ? !keptJ
                     : keptJ && sameBytes(j, existsAt(keptBesideJ) ? keptBesideJ : keptAsideJ))
        s.older.append(shownJ);
    else if (!stagedJ && unchanged)
        s.newer.append(shownJ);
    else
        s.other.append(shownJ);
    return s;
}

void tellMarkOnly(SetFolders &folders, int aside, const QString &asidePath, const QString &markName,
                  const SetMark &mark)
{
    const QString folder = folders.path();
    const QString target = folder + QLatin1Char('/') + markName.chopped(saving().size());
    if (journalInPlace(folder, mark))
        return;
    if (validRelative(mark.journal, folder)) {
        const QString journalFolder =
            QDir::cleanPath(folder + QLatin1Char('/') + folderOf(mark.journal));
        const QString journalName = fileNameOf(mark.journal);
        SetFolders probe(journalFolder, false);
        const QString journalAside =
            probe.root() < 0 ? QString() : setAsideWithId(probe, journalName, mark.id);
        const int fd = journalAside.isEmpty()
                           ? -1
                           : ::openat(probe.root(), QFile::encodeName(journalAside).constData(),
                                      O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            const std::optional<AsideSet> s = readAside(probe, fd, journalName + saving());
            ::close(fd);
            if (s && s->mixed())
                return tellMixedIn(journalFolder, {journalAside}, {});
            // Judged on the files it may touch: a name it can't follow is not the set's.
            bool whole = s.has_value();
            for (qsizetype i = 0; whole && i < s->places.size(); ++i)
                whole = !s->places[i].valid() || s->holds[i] == saveset::Holds::New ||
                        s->holds[i] == saveset::Holds::Old;
            if (whole) {
                // Nothing but the mark is there, and the set it marked is whole: it goes.
                if (allowedSaveStep())
                    clearAside(folders, aside, asidePath, {markName});
                return;
            }
        }
    }
    // A mark holds no bytes of the set: where its file holds what that save wrote there, nothing
    // of the old side was left with it, and what it says of its file is known.
    const Place own = folders.place(markName.chopped(saving().size()));
    if (!mark.writes.isEmpty() && own.valid() && digestAt(own, mark.writes) == mark.writes) {
        if (allowedSaveStep())
            clearAside(folders, aside, asidePath, {markName});
        return;
    }
    const QString text =
        QStringLiteral("Un guardado interrumpido de %1 dejó en la carpeta %2 solo su marca, sin su "
                       "diario ni copias de lo que había antes: no se sabe qué otros archivos "
                       "tocó, ni si %1 tiene lo que había antes de ese guardado o lo que escribió, "
                       "y Corvanta no tiene con qué dejarlo como estaba. %3")
            .arg(shownPath(target), shownPath(asidePath), leftAsItStands());
    offerWayOut(text, {}, QString::fromLatin1(mark.id));
    addNoticeAgain(text);
}

// A set-aside folder `asidePath` (open as `aside` in `folders`) holding this release's mark
// `markName` and the kept copy of its target, with its journal nowhere: the target is judged
// against that copy, the old bytes. Told at every start while the target holds anything else,
// with the way out that puts the copy back; once it holds them, the folder goes, unless it holds
// a staged copy too.
void tellMarkAndKept(SetFolders &folders, int aside, const QString &asidePath,
                     const QString &markName, const SetMark &mark, bool staged)
{
    const QString name = markName.chopped(saving().size());
    const QString target = folders.path() + QLatin1Char('/') + name;
    if (journalInPlace(folders.path(), mark))
        return;
    const Place p = folders.place(name);
    const QString keptName = name + suffixesOf(mark.id).kept;
    if (p.valid() && sameBytes(p, Place{aside, keptName, keptName})) {
        if (staged || !allowedSaveStep())
            return;
        // The mark first: a kept copy left alone is never read as a set.
        clearAside(folders, aside, asidePath, {markName, keptName});
        return;
    }
    const QString text =
        QStringLiteral("Un guardado interrumpido de %1 se apartó a la carpeta %2 sin su diario, "
                       "y %1 no tiene lo que había antes de ese guardado: eso sigue en esa "
                       "carpeta, en %3. No se sabe qué otros archivos tocó ese guardado. %4")
            .arg(shownPath(target), shownPath(asidePath), keptName, leftAsItStands());
    offerWayOut(text, asidePath + QLatin1Char('/') + name, QString::fromLatin1(mark.id));
    addNoticeAgain(text);
}

// Tells the set `d`, whose marks are set aside in `folders`, while its files stand mixed: with
// the way out where every file holds one side or the other.
void tellDamaged(SetFolders &folders, const DamagedSet &d)
{
    if (!d.mixed())
        return;
    QStringList where;
    if (d.journalAside != QLatin1String("."))
        where.append(shownPath(d.journalFolder + QLatin1Char('/') + d.journalAside));
    for (const DamagedSet::Member &m : d.members)
        where.append(shownPath(folders.path() + QLatin1Char('/') + m.aside));
    QString text =
        QStringLiteral("Un guardado interrumpido cuyo diario se dañó se apartó a %1, y "
                       "sus archivos siguen mezclados: tienen ya lo que escribió ese "
                       "guardado %2, y siguen como estaban antes %3.")
            .arg(where.join(QStringLiteral(", ")), namedByFolder(d.newer), namedByFolder(d.older));
    if (!d.other.isEmpty())
        text += QStringLiteral(" %1 no tiene lo de antes ni lo que escribió ese guardado.")
                    .arg(namedByFolder(d.other));
    text += QLatin1Char(' ') + leftAsItStands();
    const DamagedSet::Member &first = d.members.first();
    offerWayOut(text,
                d.settleable() ? folders.path() + QLatin1Char('/') + first.aside +
                                     QLatin1Char('/') + first.name
                               : QString(),
                QString::fromLatin1(first.mark.id));
    addNoticeAgain(text);
}

// Whether `file` is one of the document `naming`'s files: itself, or one beside it of its stem
// ("red13.cnd" beside "red13.tqr"); every file, without a document.
bool ofDocument(const QString &file, const QString &naming)
{
    return naming.isEmpty() || file == naming ||
           (folderOf(file) == folderOf(naming) &&
            stemOf(fileNameOf(file)) == stemOf(fileNameOf(naming)));
}

// Tells each set in the set-aside folders `asides` of `folder` whose files stand half old and
// half new, and, with `naming`, only those that name one of that document's files.
void tellMixedIn(const QString &folder, const QStringList &asides, const QString &naming)
{
    SetFolders folders(folder, false);
    if (folders.root() < 0)
        return;
    QSet<QByteArray> toldSets;
    for (const QString &a : asides) {
        const int aside = ::openat(folders.root(), QFile::encodeName(a).constData(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (aside < 0)
            continue;
        const QString asidePath = folder + QLatin1Char('/') + a;
        const QStringList journals =
            QDir(asidePath).entryList({QLatin1Char('*') + saving()}, QDir::Files | QDir::Hidden);
        const QStringList held = QDir(asidePath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                           QDir::Hidden | QDir::System);
        if (naming.isEmpty() && tellMixedInstallAside(folder, a, held)) {
            ::close(aside);
            continue;
        }
        if (held.size() == 1 && journals == held) {
            const QString target = folder + QLatin1Char('/') + held[0].chopped(saving().size());
            const std::optional<SetMark> m = parseSetMark(readLines(aside, held[0]));
            if (m && ofDocument(shownPath(target), naming))
                tellMarkOnly(folders, aside, asidePath, held[0], *m);
            ::close(aside);
            continue;
        }
        // A mark with its kept copy, and its staged one if any: no journal came with them.
        if (journals.size() == 1 && held.size() <= 3) {
            const QString name = journals[0].chopped(saving().size());
            const std::optional<SetMark> m = parseSetMark(readLines(aside, journals[0]));
            const SetSuffixes n = m ? suffixesOf(m->id) : SetSuffixes(kTagged);
            const bool staged = held.contains(name + n.staged);
            // A mark this release would not write proves nothing of the copy beside it.
            if (m && validRelative(m->journal, folder) && held.contains(name + n.kept) &&
                held.size() == 2 + (staged ? 1 : 0)) {
                if (const std::optional<DamagedSet> d = damagedSet(folders, asides, *m)) {
                    const QStringList files = d->newer + d->older + d->other;
                    if (!toldSets.contains(m->id) &&
                        std::any_of(files.begin(), files.end(),
                                    [&](const QString &f) { return ofDocument(f, naming); }))
                        tellDamaged(folders, *d);
                    toldSets.insert(m->id);
                } else if (ofDocument(shownPath(folder + QLatin1Char('/') + name), naming)) {
                    tellMarkAndKept(folders, aside, asidePath, journals[0], *m, staged);
                }
                ::close(aside);
                continue;
            }
        }
        for (const QString &name : journals) {
            const std::optional<AsideSet> s = readAside(folders, aside, name);
            if (!s || !s->mixed() ||
                std::none_of(s->named.begin(), s->named.end(),
                             [&](const QString &f) { return ofDocument(f, naming); }))
                continue;
            // Each file named once, by what it holds now; one the save created says so.
            QStringList newer;
            for (const QString &f : s->newer)
                newer.append(s->created.contains(f) ? f + QStringLiteral(" (lo creó ese guardado)")
                                                    : f);
            QString text =
                QStringLiteral("Un guardado interrumpido se apartó a la carpeta %1, y "
                               "sus archivos siguen mezclados: tienen ya lo que "
                               "escribió ese guardado %2, y siguen como estaban antes "
                               "%3.")
                    .arg(shownPath(asidePath), namedByFolder(newer), namedByFolder(s->older));
            text += QLatin1Char(' ') + leftAsItStands();
            offerWayOut(text, asidePath + QLatin1Char('/') + name.chopped(saving().size()),
                        QString::fromLatin1(s->journal.id));
            addNoticeAgain(text);
        }
        ::close(aside);
    }
}

} // namespace

void tellMixedSetsAside(const QString &folder)
{
    // A set-aside folder holds records, never sets of its own.
    if (fileNameOf(folder).startsWith(QLatin1String(kAsideFolderPrefix)))
        return;
    tellMixedIn(folder,
                QDir(folder).entryList({QLatin1String(kAsideFolderPrefix) + QLatin1Char('*')},
                                       QDir::Dirs | QDir::NoSymLinks | QDir::Hidden, QDir::Name),
                {});
}

void tellMixedSetsAsideOf(const QString &document, const QStringList &asides)
{
    if (!asides.isEmpty())
        tellMixedIn(folderOf(document), asides, shownPath(document));
}

namespace {

// The way out of the set `d`: every file holding what the save wrote gets its old bytes back,
// or goes where the save created it, through the one put-back, and what was set aside of it
// goes. Taken only where that leaves it old whole.
QString settleDamaged(SetFolders &folders, const DamagedSet &d)
{
    if (!d.settleable())
        return QStringLiteral("No había nada que dejar como estaba: esos archivos no tienen lo "
                              "de antes ni lo que escribió ese guardado.");
    const SetSuffixes n = suffixesOf(d.members.first().mark.id);
    SetFolders probe(d.journalFolder, false);
    const auto back = [&](const Place &p, const Place &kept, const QByteArray &writes) {
        PutBack did = PutBack::Done;
        const bool ok = existsAt(kept)
                            ? putBackOld(p, {kept.folder, kept.name, kept.shown}, {writes}, n, did)
                            : removeAt(p, {});
        if (!ok)
            failRecovery(p.shown, systemReason(errno));
        return did == PutBack::Done;
    };
    QStringList left;
    for (const DamagedSet::Member &m : d.members) {
        const Place p = folders.place(m.name);
        if (d.newer.contains(shownPath(p.shown)) &&
            !back(p, folders.place(m.aside + QLatin1Char('/') + m.name + n.kept), m.mark.writes))
            left.append(shownPath(p.shown));
    }
    const Place j = probe.place(d.journalName);
    if (d.newer.contains(shownPath(j.shown))) {
        const Place asideKept = probe.place(
            QDir::cleanPath(d.journalAside + QLatin1Char('/') + d.journalName) + n.kept);
        // Its journal is gone: what it holds is known unchanged since then, and is taken as
        // what the save wrote.
        const QByteArray now = digestAt(j, d.members.first().mark.writes);
        if (!back(j, existsAt(j, n.kept) ? probe.place(d.journalName + n.kept) : asideKept, now))
            left.append(shownPath(j.shown));
    }
    if (!left.isEmpty())
        return QStringLiteral("No se ha tocado nada más: %1 ha cambiado desde entonces.")
            .arg(namedByFolder(left));
    // What was set aside of it goes: the marks first, the journal last.
    const auto clear = [](SetFolders &in, const QString &asideName, const QStringList &names) {
        const int aside = in.place(asideName + QLatin1Char('/')).folder;
        QStringList there;
        struct stat st;
        for (const QString &name : names) {
            if (::fstatat(aside, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) ==
                0)
                there.append(name);
        }
        clearAside(in, aside, in.path() + QLatin1Char('/') + asideName, there);
    };
    for (const DamagedSet::Member &m : d.members)
        clear(folders, m.aside, {m.name + saving(), m.name + n.staged, m.name + n.kept});
    clear(probe, d.journalAside,
          {d.journalName + n.staged, d.journalName + n.kept, d.journalName + saving()});
    folders.sync();
    probe.sync();
    return QStringLiteral("Se ha dejado como estaba antes del guardado %1.")
        .arg(namedByFolder(d.newer));
}

} // namespace

QString settleSetAside(const QString &at)
{
    const QString asidePath = folderOf(at);
    if (!fileNameOf(asidePath).startsWith(QLatin1String(kAsideFolderPrefix)))
        return {};
    SetFolders folders(folderOf(asidePath), false);
    const int aside =
        folders.root() < 0
            ? -1
            : ::openat(folders.root(), QFile::encodeName(fileNameOf(asidePath)).constData(),
                       O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (aside < 0)
        failRecovery(at, systemReason(errno));
    const std::optional<AsideSet> s = readAside(folders, aside, fileNameOf(at) + saving());
    QStringList back;
    QStringList left;
    const std::optional<SetMark> m =
        s ? std::nullopt : parseSetMark(readLines(aside, fileNameOf(at) + saving()));
    const std::optional<DamagedSet> d =
        m ? damagedSet(folders,
                       QDir(folders.path())
                           .entryList({QLatin1String(kAsideFolderPrefix) + QLatin1Char('*')},
                                      QDir::Dirs | QDir::NoSymLinks | QDir::Hidden, QDir::Name),
                       *m)
          : std::nullopt;
    if (d && d->mixed()) {
        ::close(aside);
        return settleDamaged(folders, *d);
    }
    if (m && validRelative(m->journal, folders.path())) {
        // Only a mark and the kept copy of its target: the copy goes back, and with it what
        // was left of that save there.
        const QString name = fileNameOf(at);
        const SetSuffixes n = suffixesOf(m->id);
        const Place p = folders.place(name);
        struct stat st;
        const bool kept = ::fstatat(aside, QFile::encodeName(name + n.kept).constData(), &st,
                                    AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISREG(st.st_mode);
        const auto gone = [&](const QString &file) {
            return ::unlinkat(aside, QFile::encodeName(file).constData(), 0) == 0 ||
                   errno == ENOENT;
        };
        if (p.valid() && kept) {
            // The mark says what the save wrote there: anything else at the target now (a
            // later save) stays, and the old bytes stay aside, the mark gone, told no more.
            const QString keptPath = asidePath + QLatin1Char('/') + name + n.kept;
            PutBack did = PutBack::Done;
            if (!putBackOld(p, {aside, name + n.kept, keptPath}, {m->writes}, n, did) ||
                (did == PutBack::Done && !gone(name + n.staged)) || !gone(name + saving())) {
                const int why = errno;
                ::close(aside);
                failRecovery(p.shown, systemReason(why));
            }
            if (did == PutBack::Done) {
                clearAside(folders, aside, asidePath, {});
                back.append(shownPath(p.shown));
            } else {
                left.append(keptBesideText(p.shown, keptPath));
            }
        } else if (!kept) {
            left.append(QStringLiteral("%1 no se ha tocado, porque no se encuentra lo que tenía "
                                       "antes.")
                            .arg(shownPath(folders.path() + QLatin1Char('/') + name)));
        }
    }
    for (qsizetype i = 0; s && i < s->places.size(); ++i) {
        const SetJournal::Entry &e = s->journal.entries[i];
        const Place &p = s->places[i];
        const SetSuffixes n = suffixesOf(s->journal.id);
        if (p.valid() && s->holds[i] == saveset::Holds::Other) {
            // Not what the save left there: it stays, and where its old bytes wait is said.
            const QString keptAside = asidePath + QLatin1Char('/') + p.name + n.kept;
            if (existsAt(p, n.kept))
                left.append(keptBesideText(p.shown, p.shown + n.kept));
            else if (QFileInfo::exists(keptAside))
                left.append(keptBesideText(p.shown, keptAside));
            continue;
        }
        if (s->holds[i] != saveset::Holds::New || (e.found != "-" && e.foundDigest == e.writes))
            continue;
        struct stat st;
        bool ok = true;
        PutBack did = PutBack::Done;
        const QString keptAside = asidePath + QLatin1Char('/') + p.name + n.kept;
        if (e.found == "-")
            ok = removeAt(p, {});
        else if (::fstatat(aside, QFile::encodeName(p.name + n.kept).constData(), &st,
                           AT_SYMLINK_NOFOLLOW) == 0 &&
                 S_ISREG(st.st_mode))
            ok = putBackOld(p, {aside, p.name + n.kept, keptAside}, {e.writes}, n, did);
        else if (keptAt(p, n, e))
            ok = putBackKept(p, {e.writes}, n, did);
        else {
            left.append(QStringLiteral("%1 no se ha tocado, porque no se encuentra lo que tenía "
                                       "antes.")
                            .arg(s->files[i]));
            continue;
        }
        if (ok && did == PutBack::Kept) {
            left.append(
                keptBesideText(p.shown, existsAt(p, n.kept) ? p.shown + n.kept : keptAside));
            continue;
        }
        if (!ok) {
            const int why = errno;
            ::close(aside);
            failRecovery(p.shown, systemReason(why));
        }
        back.append(s->files[i]);
    }
    ::fsync(aside);
    ::close(aside);
    folders.sync();
    QString told;
    if (!back.isEmpty())
        told += QStringLiteral("Se ha dejado como estaba antes del guardado %1.")
                    .arg(namedByFolder(back));
    for (const QString &sentence : std::as_const(left))
        told += QLatin1Char(' ') + sentence;
    if (told.isEmpty())
        told = QStringLiteral("No había nada que dejar como estaba: esos archivos ya no están "
                              "mezclados.");
    return told.trimmed();
}

} // namespace savelayer
