#include "platform/installcopies.h"

#include "platform/error.h"
#include "platform/ownfiles.h"
#include "platform/pathlooks.h"
#include "platform/savefault.h"
#include "platform/savenames.h"
#include "platform/setfolders.h"
#include "platform/setnotices.h"
#include "platform/targetlooks.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace savelayer {

namespace {

// The files a season-data install writes, and where its journal lies in the data folder: kept
// here by name, as the installer sits above this layer.
const QStringList kSeasonFiles{QStringLiteral("Jlig2.rar"), QStringLiteral("Jquin.rar"),
                               QStringLiteral("Jornadas.rar"), QStringLiteral("Nomeq.rar"),
                               QStringLiteral("Hist.rar")};
const QString kInstallJournal = QStringLiteral("Actualizacion/Instalacion.diario");

bool seasonFile(const QString &target)
{
    if (!kSeasonFiles.contains(fileNameOf(target)))
        return false;
    const QString data = dataFolder();
    const QString folder = QDir::cleanPath(folderOf(target));
    return folder == data || QDir::cleanPath(folderOf(folder)) == data;
}

// The names among `names` that an install's hidden copy of a season file takes.
QStringList installCopiesAmong(const QStringList &names)
{
    static const QRegularExpression copy(QStringLiteral("^\\.(.+)\\.(nuevo|anterior)-([0-9a-f]{8}|"
                                                        "[0-9a-f]{16})$"));
    QStringList found;
    for (const QString &name : names) {
        if (!name.startsWith(QLatin1Char('.')))
            continue;
        const QRegularExpressionMatch m = copy.match(name);
        if (m.hasMatch() && kSeasonFiles.contains(m.captured(1)))
            found.append(name);
    }
    return found;
}

// Whether this data folder's install journal names the set `id`: its recovery settles it.
bool journalNames(const QString &id)
{
    const std::optional<QByteArray> text = readSmallFile(
        dataFolder() + QLatin1Char('/') + kInstallJournal, 1 << 20, {true, true, true});
    return text && text->contains(id.toLatin1());
}

// Whether this data folder set the install journal of the set `id` aside: nobody follows it.
bool journalSetAside(const QString &id)
{
    const QFileInfo journal(dataFolder() + QLatin1Char('/') + kInstallJournal);
    const QStringList aside = QDir(journal.path())
                                  .entryList({journal.fileName() + QStringLiteral(".apartado-*-") +
                                              id + QLatin1Char('*')},
                                             QDir::Files | QDir::Hidden);
    return !aside.isEmpty();
}

// The id an install copy's name carries.
QString idOf(const QString &entry)
{
    return entry.mid(entry.lastIndexOf(QLatin1Char('-')) + 1);
}

// The running user's copies among `entries` in `folder` whose download nobody can follow any
// more (its journal set aside here, or, on the player's word, lost): settled from what they
// hold. A copy holding the bytes its file holds goes; any other is moved, whole, into a folder
// of its own beside them, so that nothing is lost and nothing stands in the way. Told once.
// `all` takes every copy no journal here names; else only those whose journal was set aside.
// Returns the entries left; `told` what was done, for the player.
QStringList settleUnfollowed(const QString &folder, const QStringList &entries, bool all,
                             QString &told)
{
    static const QRegularExpression copy(
        QStringLiteral("^\\.(.+)\\.(?:nuevo|anterior)-([0-9a-f]{8}|[0-9a-f]{16})$"));
    SetFolders here(folder, false);
    if (here.root() < 0)
        return entries;
    QStringList left;
    QStringList gone;
    QStringList moved;
    QString asideName;
    int aside = -1;
    for (const QString &entry : entries) {
        const QRegularExpressionMatch m = copy.match(entry);
        const Place c = here.place(entry);
        if (!m.hasMatch() || !ownAt(c, {}) || journalNames(m.captured(2)) ||
            (!all && !journalSetAside(m.captured(2)))) {
            left.append(entry);
            continue;
        }
        const Place target = here.place(m.captured(1));
        if (sameBytes(c, target)) {
            if (removeAt(c, {}))
                gone.append(entry);
            else
                left.append(entry);
            continue;
        }
        if (aside < 0) {
            asideName = QLatin1String(kAsideFolderPrefix) +
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                        QLatin1Char('-') + m.captured(2);
            if (::mkdirat(here.root(), QFile::encodeName(asideName).constData(), 0700) == 0 ||
                errno == EEXIST)
                aside = ::openat(here.root(), QFile::encodeName(asideName).constData(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        const QByteArray name = QFile::encodeName(entry);
        if (aside >= 0 && allowedSaveStep() &&
            ::renameat(here.root(), name.constData(), aside, name.constData()) == 0) {
            noteSaveEvent(SaveEvent::Renamed,
                          folder + QLatin1Char('/') + asideName + QLatin1Char('/') + entry);
            moved.append(entry);
        } else {
            left.append(entry);
        }
    }
    if (aside >= 0) {
        ::fsync(aside);
        ::close(aside);
    }
    if (gone.isEmpty() && moved.isEmpty())
        return left;
    here.sync();
    QString text = QStringLiteral("En la carpeta %1 quedaban copias de una descarga de datos de "
                                  "temporada que se interrumpió y que ya nadie puede terminar.")
                       .arg(shownPath(folder));
    if (!gone.isEmpty())
        text += QStringLiteral(" Se han quitado las que tenían lo mismo que su archivo: %1.")
                    .arg(gone.join(QStringLiteral(", ")));
    if (!moved.isEmpty())
        text += QStringLiteral(" Las que tenían otra cosa se han guardado, sin tocar sus "
                               "archivos, dentro de ella en la carpeta %1: %2.")
                    .arg(asideName, moved.join(QStringLiteral(", ")));
    told = text;
    return left;
}

// The SHA-256 of the regular file at `p`, in hex as an install's journal records it; empty
// where it can't be read.
QByteArray sha256At(const Place &p)
{
    const int fd = ::openat(p.folder, QFile::encodeName(p.name).constData(),
                            O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    struct stat st;
    QFile file;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return hash.addData(&file) ? hash.result().toHex() : QByteArray();
}

} // namespace

bool tellMixedInstallAside(const QString &folder, const QString &asideName, const QStringList &held)
{
    if (held.isEmpty() || installCopiesAmong(held).size() != held.size())
        return false;
    const QString id = idOf(held.first());
    const QFileInfo journal(dataFolder() + QLatin1Char('/') + kInstallJournal);
    const QStringList records =
        QDir(journal.path())
            .entryList(
                {journal.fileName() + QStringLiteral(".apartado-*-") + id + QLatin1Char('*')},
                QDir::Files | QDir::Hidden, QDir::Name);
    const std::optional<QByteArray> text =
        records.isEmpty() ? std::nullopt
                          : readSmallFile(journal.path() + QLatin1Char('/') + records.last(),
                                          1 << 20, {true, true, true});
    if (!text)
        return true;
    // The season's files judged by the bytes the download's record says it found and wrote.
    SetFolders here(folder, false);
    SetFolders data(dataFolder(), false);
    QStringList newer;
    QStringList older;
    for (const QByteArray &line : text->split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 6 || fields[0] != "paso" || fields[4] == fields[5])
            continue;
        const QString name =
            fileNameOf(QString::fromUtf8(QByteArray::fromPercentEncoding(fields[1])));
        if (!kSeasonFiles.contains(name))
            continue;
        const bool history = name == QLatin1String("Hist.rar");
        const Place p = (history ? data : here).place(name);
        if (!p.valid())
            continue;
        const QByteArray holds = sha256At(p);
        if (!holds.isEmpty() && holds == fields[4])
            newer.append(shownPath(p.shown));
        else if (holds.isEmpty() ? fields[5] == "-" && !existsAt(p, {}) : holds == fields[5])
            older.append(shownPath(p.shown));
    }
    if (newer.isEmpty() || older.isEmpty())
        return true;
    addNoticeAgain(
        QStringLiteral("Una descarga de datos de temporada que se interrumpió dejó los datos de la "
                       "temporada mezclados: tienen ya lo que descargó %1, y siguen como estaban "
                       "antes %2. Lo que quedaba de ella está en la carpeta %3. Para dejarlos "
                       "completos, descargue de nuevo los datos de temporada con «Actualización "
                       "por Internet», en el menú Resultados. Mientras sigan así, Corvanta se lo "
                       "dirá cada vez que se abra.")
            .arg(namedByFolder(newer), namedByFolder(older),
                 shownPath(folder + QLatin1Char('/') + asideName)));
    return true;
}

bool installCopiesMayStandBeside(const QString &target, const QStringList &names)
{
    return seasonFile(target) && !installCopiesAmong(names).isEmpty();
}

void checkInstallCopiesBeside(const QString &target)
{
    if (!seasonFile(target))
        return;
    const QString folder = folderOf(target);
    QStringList found;
    bool others = false;
    // The season's files change together: a copy beside any of them holds the folder's set.
    QString settled;
    QStringList entries = settleUnfollowed(
        folder, installCopiesAmong(namesIn(folder).value_or(QStringList())), false, settled);
    if (!settled.isEmpty())
        addNotice(settled);
    std::sort(entries.begin(), entries.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString &entry : entries) {
        const QString path = folder + QLatin1Char('/') + entry;
        struct stat st;
        if (!lstatPath(path, st) || !S_ISREG(st.st_mode))
            continue;
        others = others || st.st_uid != ::geteuid();
        found.append(entry);
    }
    if (found.isEmpty())
        return;
    // Whose the set is, its journal tells: one this data folder names is the running user's,
    // whoever saved the files its copies hold or the file in the target's place. Without it
    // only the owners are left to tell: after its switch a copy holds the old file, whoever
    // saved it last, and the new file in the target's place tells whose the set is too.
    const bool ownJournal = std::any_of(entries.begin(), entries.end(),
                                        [](const QString &e) { return journalNames(idOf(e)); });
    struct stat st;
    others = !ownJournal && (others || (lstatPath(target, st) && st.st_uid != ::geteuid()));
    const bool forSave = settlingForSave();
    if (ownJournal && !others && !forSave)
        return;
    const QString whose =
        others ? QStringLiteral("La hizo otro usuario del ordenador en una carpeta de temporada "
                                "que comparten, y solo ese usuario puede terminarla: pídale que "
                                "abra Corvanta.")
        : ownJournal
            ? QStringLiteral("Corvanta la terminará o la deshará al abrirse, como se le dice.")
            : QStringLiteral("Su registro no está en esta carpeta de datos. Si la descarga se "
                             "hizo desde otra carpeta de datos de Corvanta, se terminará cuando "
                             "se abra Corvanta con la carpeta de datos desde la que se hizo; si "
                             "no, nadie podrá terminarla.");
    const QString head =
        forSave ? QStringLiteral("No se ha guardado %1: junto a él quedan copias de una descarga "
                                 "de datos de temporada que se interrumpió (%2). ")
                : QStringLiteral("En la carpeta %1 quedan copias de una descarga de datos de "
                                 "temporada que se interrumpió (%2). ");
    const QString text =
        head.arg(forSave ? namedByFolder({shownPath(target)}) : shownPath(folder),
                 found.join(QStringLiteral(", "))) +
        whose +
        (forSave ? QStringLiteral(" No se ha tocado nada.") : QLatin1Char(' ') + leftAsItStands());
    if (!others && !ownJournal)
        offerWayOut(text, target, idOf(entries.value(0)),
                    QStringLiteral("¿Quiere que Corvanta quite ya esas copias de en medio? Las "
                                   "que tengan lo mismo que su archivo se quitan y las demás se "
                                   "guardan en una carpeta aparte; los archivos de la temporada "
                                   "no se tocan."));
    throw Error(text);
}

QString settleInstallCopiesAt(const QString &target)
{
    if (!seasonFile(target))
        return {};
    const QString folder = folderOf(target);
    QString told;
    settleUnfollowed(folder, installCopiesAmong(namesIn(folder).value_or(QStringList())), true,
                     told);
    return told;
}

} // namespace savelayer
