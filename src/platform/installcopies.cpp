#include "platform/installcopies.h"

#include "platform/error.h"
#include "platform/pathlooks.h"
#include "platform/savenames.h"
#include "platform/setfolders.h"
#include "platform/setnotices.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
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

} // namespace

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
    QStringList entries = installCopiesAmong(namesIn(folder).value_or(QStringList()));
    std::sort(entries.begin(), entries.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString &entry : entries) {
        const QString path = folder + QLatin1Char('/') + entry;
        struct stat st;
        if (!lstatPath(path, st) || !S_ISREG(st.st_mode))
            continue;
        others = others || st.st_uid != ::geteuid();
        found.append(shownPath(path));
    }
    if (found.isEmpty())
        return;
    // After its switch a copy holds the old file, whoever saved it last: the new file in the
    // target's place tells whose the set is too.
    struct stat st;
    others = others || (lstatPath(target, st) && st.st_uid != ::geteuid());
    const bool ownJournal = QFileInfo::exists(dataFolder() + QLatin1Char('/') + kInstallJournal);
    const bool forSave = settlingForSave();
    if (ownJournal && !others && !forSave)
        return;
    const QString whose =
        others ? QStringLiteral("La hizo otro usuario del ordenador en una carpeta de temporada "
                                "que comparten, y solo ese usuario puede terminarla: pídale que "
                                "abra Corvanta.")
        : ownJournal
            ? QStringLiteral("Corvanta la terminará o la deshará al abrirse, como se le dice.")
            : QStringLiteral("Su registro no está en esta carpeta de datos: se terminará cuando "
                             "se abra Corvanta con la carpeta de datos desde la que se hizo.");
    const QString head =
        forSave ? QStringLiteral("No se ha guardado %1: junto a él quedan copias de una descarga "
                                 "de datos de temporada que se interrumpió (%2). ")
                : QStringLiteral("Junto a %1 quedan copias de una descarga de datos de temporada "
                                 "que se interrumpió (%2). ");
    throw Error(
        head.arg(shownPath(target), found.join(QStringLiteral(", "))) + whose +
        (forSave ? QStringLiteral(" No se ha tocado nada.") : QLatin1Char(' ') + leftAsItStands()));
}

} // namespace savelayer
