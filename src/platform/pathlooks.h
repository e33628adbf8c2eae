#pragma once

// What stands at a path, looked at without following a link there: the one description every
// message of the program uses for it, and the checks of owner and kind the save layer's rules
// share.
#include <QString>
#include <QStringList>
#include <optional>

struct stat;

// What stands at `path` (a link itself, never what it leads to), in the words every message
// uses: "un archivo", "un archivo de otro usuario", "una carpeta", "una carpeta de otro
// usuario", "un enlace simbólico", "una tubería con nombre" or "un archivo especial" (a device
// or a socket). Empty for nothing there.
QString describeEntry(const QString &path);
QString describeEntry(const struct stat &st);

// Why what stands at `path` is no data file, in those words: "es una tubería con nombre, no un
// archivo de datos".
QString notDataFileReason(const QString &path);

// The program's own files in its data folder are never read or written through a symbolic link
// standing at their path, whatever it points to (a dangling one is no missing file): opening
// one fails with linkReason(), and what it points to is left alone. The player's files
// elsewhere follow their links as they always did. Whether `path` is such a link.
bool isLinkInDataFolder(const QString &path);

namespace savelayer {

bool lstatPath(const QString &path, struct stat &st);

// Nothing at all stands at `path`, not even a dangling link.
bool absent(const QString &path);

// A regular file of the running user, not a link: what the program's saves make.
bool ownFile(const QString &path);

bool absentOrOwn(const QString &path);

// Why what stands at `path`, one of a save's tagged names, is not the program's to replace:
// empty for nothing there or a regular file of the running user (of any mode).
QString inTheWay(const QString &path);

// A folder itself, not a link to one.
bool realFolder(const QString &path);

// A folder itself of the running user, not a link to one.
bool ownFolder(const QString &path);

// A folder of the running user, reached as its path leads, links and all: a folder the player
// keeps elsewhere behind a link is theirs all the same.
bool ownFolderReached(const QString &folder);

// The regular files and links in `folder` (and the folders below it, with `subfolders`) whose
// names match `patterns`, never looking into a linked folder below it, nor into a set-aside
// folder ("corvanta-apartado-…") below it.
QStringList filesIn(const QString &folder, const QStringList &patterns, bool subfolders);

// The names of every entry in `folder`, as one listing of it finds them; none when it can't be
// listed. While a FolderLooks lives on this thread, a folder is listed once and its names are
// reused until forgetListing() says that what the program did there changed them.
std::optional<QStringList> namesIn(const QString &folder);
void forgetListing(const QString &folder);

// Several files of the same folders looked at together (a document and its column files): each
// folder is listed once while the outermost one lives.
class FolderLooks
{
public:
    FolderLooks();
    ~FolderLooks();
    FolderLooks(const FolderLooks &) = delete;
    FolderLooks &operator=(const FolderLooks &) = delete;

private:
    bool m_outermost;
};

} // namespace savelayer
