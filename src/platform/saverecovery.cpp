#include "platform/saverecovery.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/ownfiles.h"
#include "platform/pathlooks.h"
#include "platform/savefault.h"
#include "platform/systemreason.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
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

QString folderOf(const QString &path)
{
    return QFileInfo(path).path();
}

QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString dataFolder()
{
    return QDir::cleanPath(RutaTrabajo());
}

// A path as the program writes it in an earlier journal: absolute, no "." or ".." step, no
// control character.
bool wellFormed(const QString &path)
{
    return journalPath(path) == path && std::none_of(path.begin(), path.end(), isControl);
}

bool plainName(const QString &step)
{
    return !step.isEmpty() && step != QLatin1String(".") && step != QLatin1String("..") &&
           !step.contains(QLatin1Char('/')) && std::none_of(step.begin(), step.end(), isControl);
}

// Whether a set in `folder` is a document's: any folder but the data folder and those below it.
bool documentFolder(const QString &folder)
{
    const QString data = dataFolder();
    const QString here = QDir::cleanPath(folder);
    return here != data && !here.startsWith(data + QLatin1Char('/'));
}

// The name without its last extension: a document's files share it.
QString stemOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.first(dot) : name;
}

// `name` with the stem `from` it starts with replaced by `to`.
QString renamed(const QString &name, const QString &from, const QString &to)
{
    return name.startsWith(from) ? to + name.mid(from.size()) : name;
}

// Whether `rel` is a name a journal or mark in `folder` may give: only what that kind of set
// writes, in its own folders. Outside the data folder a set is a document's: its files beside
// it, in no other folder. In the data folder a set is the season's (the data folder and a season
// folder right below it) or a syndicate's (its own folder): a journal in the data folder names
// its files there or one folder down, a mark in a folder right below it names the journal one
// folder up, and nothing else steps out of its folder.
bool validRelative(const QString &rel, const QString &folder)
{
    const QString data = dataFolder();
    const QString here = QDir::cleanPath(folder);
    const QStringList steps = rel.split(QLatin1Char('/'));
    if (!plainName(steps.last()))
        return false;
    if (documentFolder(here))
        return steps.size() == 1;
    if (steps.size() == 1)
        return true;
    if (steps.size() != 2)
        return false;
    if (steps[0] == QLatin1String(".."))
        return QDir::cleanPath(folderOf(here)) == data;
    return here == data && plainName(steps[0]);
}

// A name a set acts on: the open folder it is in and its name there.
struct Place
{
    int folder = -1;
    QString name;
    QString shown; // for messages and the seam
    int error = 0; // why its folder could not be opened
    bool valid() const { return folder >= 0; }
    // Its folder is not there now (a disk unplugged, no permission, a name that leads nowhere),
    // rather than a link or a file where a journal of a writer that follows no link expects a
    // folder.
    bool away() const { return folder < 0 && error != ELOOP && error != ENOTDIR; }
};

// The folders of a set, each opened once from the folder its journal sits in as that is
// reached now, whatever path the writer reached it by: every step of the recovery is made by
// names inside them.
class SetFolders
{
public:
    SetFolders(QString folder, bool noLinks) : m_path(std::move(folder)), m_noLinks(noLinks) {}
    ~SetFolders()
    {
        for (const int fd : std::as_const(m_fds)) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    SetFolders(const SetFolders &) = delete;
    SetFolders &operator=(const SetFolders &) = delete;

    const QString &path() const { return m_path; }
    int root() { return open(QString()); }

    // Where `rel`, a name validRelative() accepts, lies; invalid when its folder can't be
    // reached.
    Place place(const QString &rel)
    {
        const qsizetype slash = rel.lastIndexOf(QLatin1Char('/'));
        Place p;
        const QString in = slash < 0 ? QString() : rel.first(slash);
        p.folder = open(in);
        p.error = m_errors.value(in);
        p.name = rel.mid(slash + 1);
        p.shown = QDir::cleanPath(m_path + QLatin1Char('/') + rel);
        return p;
    }

    // Makes the renames and removals in every folder opened durable.
    void sync()
    {
        for (const int fd : std::as_const(m_fds)) {
            if (fd >= 0)
                ::fsync(fd);
        }
    }

private:
    int open(const QString &rel)
    {
        const auto known = m_fds.constFind(rel);
        if (known != m_fds.constEnd())
            return *known;
        int fd = -1;
        constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
        if (rel.isEmpty() || rel == QLatin1String("..")) {
            const QString folder = rel.isEmpty() ? m_path : folderOf(m_path);
            fd = ::open(QFile::encodeName(folder).constData(), kFlags);
        } else {
            const qsizetype slash = rel.lastIndexOf(QLatin1Char('/'));
            const int parent = open(slash < 0 ? QString() : rel.first(slash));
            if (parent < 0)
                errno = m_errors.value(slash < 0 ? QString() : rel.first(slash));
            else
                fd = ::openat(parent, QFile::encodeName(rel.mid(slash + 1)).constData(),
                              kFlags | (m_noLinks ? O_NOFOLLOW : 0));
        }
        m_fds.insert(rel, fd);
        if (fd < 0)
            m_errors.insert(rel, errno);
        return fd;
    }

    QString m_path;
    bool m_noLinks;
    QHash<QString, int> m_fds;
    QHash<QString, int> m_errors;
};

bool statAt(const Place &p, const QString &suffix, struct stat &st)
{
    return p.valid() && ::fstatat(p.folder, QFile::encodeName(p.name + suffix).constData(), &st,
                                  AT_SYMLINK_NOFOLLOW) == 0;
}

bool existsAt(const Place &p, const QString &suffix = {})
{
    struct stat st;
    return statAt(p, suffix, st);
}

bool ownAt(const Place &p, const QString &suffix)
{
    struct stat st;
    return statAt(p, suffix, st) && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool absentOrOwnAt(const Place &p, const QString &suffix)
{
    struct stat st;
    if (!statAt(p, suffix, st))
        return p.valid() && errno == ENOENT;
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// A removal of the recovery, a step of the save seam: only a regular file of the running user.
bool removeAt(const Place &p, const QString &suffix)
{
    struct stat st;
    if (!statAt(p, suffix, st))
        return p.valid() && errno == ENOENT;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        errno = EPERM;
        return false;
    }
    if (!allowedSaveStep())
        return false;
    if (::unlinkat(p.folder, QFile::encodeName(p.name + suffix).constData(), 0) != 0)
        return false;
    noteSaveEvent(SaveEvent::Removed, p.shown + suffix);
    return true;
}

// Renames the file `from` beside `p` over `p` itself, a step of the save seam.
bool putBack(const Place &p, const QString &from)
{
    if (!allowedSaveStep())
        return false;
    if (::renameat(p.folder, QFile::encodeName(p.name + from).constData(), p.folder,
                   QFile::encodeName(p.name).constData()) != 0)
        return false;
    noteSaveEvent(SaveEvent::Renamed, p.shown);
    return true;
}

QList<QByteArray> readLines(int folder, const QString &name)
{
    if (folder < 0)
        return {};
    return readOwnSmallFileAt(folder, name, kLargestMark).value_or(QByteArray()).split('\n');
}

// The set stays as it is, journal and all, and is settled at a later touch: what stands is
// read meanwhile, and may be a mix.
[[noreturn]] void failRecovery(const QString &target, const QString &reason = {})
{
    throw Error(
        withReason(QStringLiteral("No se pudo recuperar el archivo %1 de un guardado interrumpido.")
                       .arg(shownPath(target)),
                   reason) +
        QStringLiteral(" Se abre lo que hay, que puede no estar completo; no se ha borrado nada. "
                       "Corvanta terminará de recuperarlo la próxima vez que lo abra con permiso "
                       "para escribir en esa carpeta."));
}

// A set with a file in a folder that is not there now is left whole as it stands, journal,
// marks and kept copies, until every folder of it is there again.
[[noreturn]] void waitForFolder(const QStringList &files, const Place &away)
{
    throw Error(QStringLiteral("Un guardado de %1 se interrumpió y no se puede terminar hasta que "
                               "vuelva a estar disponible la carpeta %2 (%3). Se abre lo que hay, "
                               "que puede no estar completo; no se ha borrado nada. Conecte el "
                               "disco o devuelva la carpeta a su sitio y vuelva a abrir Corvanta: "
                               "entonces se terminará.")
                    .arg(files.join(QStringLiteral(", ")), shownPath(folderOf(away.shown)),
                         systemReason(away.error)));
}

QMutex noticesMutex;
QStringList pendingNotices;
QSet<QString> toldNotices;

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

// Moves `p`'s `suffix` file into the open folder `aside`: by a rename, or where the folder is on
// another disk (a season folder linked elsewhere) by a copy whose original then goes.
bool moveInto(const Place &p, const QString &suffix, int aside)
{
    const QByteArray name = QFile::encodeName(p.name + suffix);
    if (::renameat(p.folder, name.constData(), aside, name.constData()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    const std::optional<QByteArray> bytes =
        readOwnSmallFileAt(p.folder, p.name + suffix, 1LL << 40);
    if (!bytes)
        return false;
    const int fd = ::openat(aside, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes->size()) {
        const ssize_t w = ::write(fd, bytes->constData() + done, std::size_t(bytes->size() - done));
        if (w <= 0 && errno != EINTR)
            break;
        done += w > 0 ? w : 0;
    }
    const bool whole = done == bytes->size() && ::fsync(fd) == 0;
    ::close(fd);
    return whole && ::unlinkat(p.folder, name.constData(), 0) == 0;
}

struct Moved
{
    QStringList files;
    QStringList kept;
    QStringList staged;
    int failure = 0;
};

// Moves the journal or mark, kept and staged files beside each of `targets` (the running user's
// own files, or links, which move as they are) into the open folder `aside`.
Moved moveAll(const QList<Place> &targets, const SetNames &n, int aside)
{
    const auto movable = [](const Place &p, const QString &suffix) {
        struct stat st;
        return statAt(p, suffix, st) &&
               (S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()));
    };
    Moved moved;
    for (const Place &p : targets) {
        if (!moved.files.contains(shownPath(p.shown)))
            moved.files.append(shownPath(p.shown));
        for (const QString &suffix : {QString::fromLatin1(n.saving), QString::fromLatin1(n.kept),
                                      QString::fromLatin1(n.staged)}) {
            if (!movable(p, suffix))
                continue;
            if (!moveInto(p, suffix, aside)) {
                moved.failure = errno;
                continue;
            }
            if (suffix == QLatin1String(n.kept))
                moved.kept.append(shownPath(p.shown));
            else if (suffix == QLatin1String(n.staged))
                moved.staged.append(shownPath(p.shown));
        }
    }
    ::fsync(aside);
    ::close(aside);
    return moved;
}

// What the notice of a set aside says of the copies that moved.
QString copiesNotice(const Moved &moved, const SetNames &n)
{
    QString notice;
    const QStringList &kept = moved.kept;
    const QStringList &staged = moved.staged;
    if (!kept.isEmpty())
        notice += QStringLiteral(" Allí están también las copias de antes del guardado de %1, "
                                 "que terminan en «%2»: puede que lo que hay en su lugar no esté "
                                 "completo. Para volver a una de ellas, cierre Corvanta y "
                                 "cópiela en el lugar de su archivo, con el nombre sin «%2».")
                      .arg(kept.join(QStringLiteral(", ")), QLatin1String(n.kept));
    if (!staged.isEmpty())
        notice += QStringLiteral(" Las copias nuevas de %1, que no llegaron a ponerse en su "
                                 "lugar, terminan en «%2».")
                      .arg(staged.join(QStringLiteral(", ")), QLatin1String(n.staged));
    return notice;
}

// Sets a set that can't be followed aside whole, once, at the first touch: its journal, the
// marks, kept and staged files beside the targets it names (the running user's own files, or
// links, which move as they are) go into a new folder beside the journal, so that nothing the
// program kept is lost and none of it stands in the way. The targets stay as they stand, and are
// opened so; the player is told once what moved where, and how to put a kept copy back.
void setAside(SetFolders &folders, const QString &firstTarget, const QList<Place> &targets,
              const SetNames &n, const QStringList &unfollowed = {})
{
    const int root = folders.root();
    const QString stem =
        QStringLiteral("corvanta-apartado-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem;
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
    Moved moved = moveAll(targets, n, aside);
    folders.sync();
    if (moved.failure != 0)
        failRecovery(firstTarget, systemReason(moved.failure));
    for (const QString &u : unfollowed) {
        if (!moved.files.contains(u))
            moved.files.append(u);
    }
    addNotice(
        QStringLiteral("Un guardado de %1 se interrumpió y no se pudo terminar ni deshacer con "
                       "seguridad, así que se abre lo que hay ahora en su lugar. Su diario está "
                       "en la carpeta %2.")
            .arg(moved.files.join(QStringLiteral(", ")), shownPath(asidePath)) +
        copiesNotice(moved, n));
}

// A mark, kept and staged copies of a set already set aside into `asidePath`, found later (their
// folder was not there then, or the journal could not name them): they follow it there.
void followAside(const Place &own, const SetNames &n, int journalFolder, const QString &asidePath)
{
    const int aside = ::openat(journalFolder, QFile::encodeName(fileNameOf(asidePath)).constData(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (aside < 0)
        failRecovery(own.shown, systemReason(errno));
    const Moved moved = moveAll({own}, n, aside);
    if (moved.failure != 0)
        failRecovery(own.shown, systemReason(moved.failure));
    ::fsync(own.folder);
    addNotice(QStringLiteral("Un guardado interrumpido de %1 ya se había apartado a la carpeta %2; "
                             "lo que quedaba de él junto a %1 se ha llevado también allí.")
                  .arg(shownPath(own.shown), shownPath(asidePath)) +
              copiesNotice(moved, n));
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
    for (const Place &p : std::as_const(places)) {
        if (p.away())
            waitForFolder(files, p);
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
    QList<qsizetype> touched;
    for (qsizetype i = 0; i < places.size(); ++i) {
        const Place &p = places[i];
        if (i > 0 && !markOf(p, n, firstName))
            continue;
        if (!absentOrOwnAt(p, {}) || !absentOrOwnAt(p, kept) || !absentOrOwnAt(p, staged))
            return asideAll();
        touched.append(i);
    }
    for (const qsizetype i : touched) {
        const Place &p = places[i];
        bool ok = true;
        // A kept file that is a hard link of the target itself is already in place.
        if (existsAt(p, kept))
            ok = putBack(p, kept) && removeAt(p, kept);
        else if (!j.entries[i].existed)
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
    QStringList asides = QDir(folders.path())
                             .entryList({QStringLiteral("corvanta-apartado-*")},
                                        QDir::Dirs | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    std::reverse(asides.begin(), asides.end());
    for (const QString &a : std::as_const(asides)) {
        const int aside = ::openat(folders.root(), QFile::encodeName(a).constData(),
                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const QList<QByteArray> lines = readLines(aside, firstName + saving);
        if (aside >= 0)
            ::close(aside);
        const Journal j = parseJournal(lines, folders.path() + QLatin1Char('/') + firstName);
        if (std::any_of(j.entries.begin(), j.entries.end(), [&](const JournalEntry &e) {
                return fileNameOf(e.rel.isEmpty() ? e.named : e.rel) == target;
            }))
            return a;
    }
    return {};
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
    const QString kept = QLatin1String(n.kept);
    const QString staged = QLatin1String(n.staged);
    for (const auto &[journalFolder, firstName] : journalPlaces(candidates, firstNames)) {
        const QString relHere =
            QDir(journalFolder).relativeFilePath(QDir::cleanPath(folder) + QLatin1Char('/') + name);
        const QString first = journalFolder + QLatin1Char('/') + firstName;
        SetFolders probe(journalFolder, false);
        if (probe.root() < 0) {
            // Its journal's folder is not there now: the set waits for it, kept copy and all.
            const Place away = probe.place(firstName);
            if (!named.startsWith(QLatin1Char('/')) && away.away())
                waitForFolder({shownPath(target)}, away);
            continue;
        }
        const QList<QByteArray> journalLines = readLines(probe.root(), firstName + saving);
        if (journalLines.value(0) != kJournalHeader) {
            // A set set aside without this mark (its folder was not there then, or its journal
            // could not name it): the mark and its copies follow it, never read as a save done.
            if (const QString aside = setAsideHolding(probe, firstName, saving, name);
                !aside.isEmpty())
                return followAside(own, n, probe.root(), journalFolder + QLatin1Char('/') + aside);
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
    // A mark whose journal is gone: the set was done (the journal's removal is its commit
    // point) or put back, and only its tidying was cut short. The kept copy is then no longer
    // needed; a set with anything not the user's own is set aside rather than tidied.
    if (!absentOrOwnAt(own, {}) || !absentOrOwnAt(own, kept) || !absentOrOwnAt(own, staged) ||
        !ownAt(own, saving))
        return setAside(here, target, {own}, n);
    if (!removeAt(own, kept) || !removeAt(own, staged) || !removeAt(own, saving))
        failRecovery(target, systemReason(errno));
    here.sync();
}

} // namespace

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

QByteArray journalText(const QString &first, const QStringList &targets,
                       const std::vector<bool> &existed)
{
    const QDir folder(folderOf(first));
    QByteArray text = QByteArray(kJournalHeader) + '\n';
    // The first is named first: the name a reader finds the journal by.
    const qsizetype f = targets.indexOf(first);
    text += existed[std::size_t(f)] ? "1\t" : "0\t";
    text += fileNameOf(first).toUtf8() + '\n';
    for (qsizetype i = 0; i < targets.size(); ++i) {
        if (i == f)
            continue;
        text += existed[std::size_t(i)] ? "1\t" : "0\t";
        text += folder.relativeFilePath(targets[i]).toUtf8() + '\n';
    }
    return text;
}

QByteArray partMarkText(const QString &target, const QString &first)
{
    return QByteArray(kPartHeader) + '\n' +
           QDir(folderOf(target)).relativeFilePath(first).toUtf8() + '\n';
}

void undoSet(const QString &firstTarget, const SetNames &n)
{
    SetFolders here(folderOf(firstTarget), false);
    const QList<QByteArray> lines =
        readLines(here.root(), fileNameOf(firstTarget) + QLatin1String(n.saving));
    const Journal j = parseJournal(lines, firstTarget);
    if (!j.present)
        return;
    SetFolders folders(folderOf(firstTarget), j.noLinks);
    undoFrom(folders, firstTarget, j, n);
}

void recoverTarget(const QString &target)
{
    recoverWith(target, kEarlier);
    recoverWith(target, kTagged);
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
                recoverWith(m.chopped(saving.size()), *n);
            } catch (const Error &e) {
                addNotice(e.description());
            }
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
                removeEntry(leftover, {folder, true, true});
        }
    }
}

QStringList takeSetAsideNotices()
{
    const QMutexLocker lock(&noticesMutex);
    return std::exchange(pendingNotices, QStringList());
}

void addNotice(const QString &notice)
{
    const QMutexLocker lock(&noticesMutex);
    if (toldNotices.contains(notice))
        return;
    toldNotices.insert(notice);
    pendingNotices.append(notice);
}

} // namespace savelayer
