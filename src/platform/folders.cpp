/*
 * Maps folder numbers to the platform's standard paths and builds the program's own paths on them,
 * purely as text: nothing is created or checked on disk.
 */
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withoutTrailingSlash(QString path)
{
    // A lone "/" stays, since chopping it would leave an empty path.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

QString specialFolder(int id)
{
    QStandardPaths::StandardLocation location;
    switch (id) {
    case kFolderDesktop:
        location = QStandardPaths::DesktopLocation;
        break;
    case kFolderDocuments:
        location = QStandardPaths::DocumentsLocation;
        break;
    // Both numbers lead to one folder here.
    case kFolderAppData:
    case kFolderLocalAppData:
        location = QStandardPaths::GenericDataLocation;
        break;
    default:
        return {};
    }
    return withoutTrailingSlash(QStandardPaths::writableLocation(location));
}

QString RutaTrabajo()
{
    return joinPath(specialFolder(kFolderAppData), QStringLiteral("Corvanta"));
}

bool inDataFolder(const QString &path)
{
    // The closing slash keeps a sibling such as "Corvanta2" from passing as inside.
    const QString folder = QDir::cleanPath(RutaTrabajo()) + QLatin1Char('/');
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(folder);
}

QString programFolder()
{
    return withoutTrailingSlash(QCoreApplication::applicationDirPath());
}

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    QString n = name;
    while (n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    const QString f = withoutTrailingSlash(folder);
    // Only a root folder still ends in "/" here: "/" with "/a" gives "/a", not "//a".
    return f.endsWith(QLatin1Char('/')) ? f + n : f + QLatin1Char('/') + n;
}
