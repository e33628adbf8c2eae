#include "platform/setfolders.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/ownfiles.h"
#include "platform/savefault.h"
#include "platform/savenames.h"
#include "platform/systemreason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>

namespace savelayer {

namespace {

constexpr qint64 kLargestMark = 1 << 20;

} // namespace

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

bool plainName(const QString &step)
{
    return !step.isEmpty() && step != QLatin1String(".") && step != QLatin1String("..") &&
           !step.contains(QLatin1Char('/')) && std::none_of(step.begin(), step.end(), isControl);
}

bool documentFolder(const QString &folder)
{
    const QString data = dataFolder();
    const QString here = QDir::cleanPath(folder);
    return here != data && !here.startsWith(data + QLatin1Char('/'));
}

QString stemOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.first(dot) : name;
}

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

bool statAt(const Place &p, const QString &suffix, struct stat &st)
{
    return p.valid() && ::fstatat(p.folder, QFile::encodeName(p.name + suffix).constData(), &st,
                                  AT_SYMLINK_NOFOLLOW) == 0;
}

bool existsAt(const Place &p, const QString &suffix)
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

bool removeAt(const Place &p, const QString &suffix, bool anyOwner)
{
    struct stat st;
    if (!statAt(p, suffix, st))
        return p.valid() && errno == ENOENT;
    if (!S_ISREG(st.st_mode) || (!anyOwner && st.st_uid != ::geteuid())) {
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

QList<QByteArray> readLines(int folder, const QString &name)
{
    if (folder < 0)
        return {};
    return readOwnSmallFileAt(folder, name, kLargestMark).value_or(QByteArray()).split('\n');
}
[[noreturn]] void failRecovery(const QString &target, const QString &reason)
{
    throw Error(
        withReason(QStringLiteral("No se pudo recuperar el archivo %1 de un guardado interrumpido.")
                       .arg(shownPath(target)),
                   reason) +
        QStringLiteral(" Se abre lo que hay, que puede no estar completo; no se ha borrado nada. "
                       "Corvanta terminará de recuperarlo la próxima vez que lo abra con permiso "
                       "para escribir en esa carpeta."));
}

} // namespace savelayer
