#pragma once

// What stands at a path, looked at without following a link there: the one description every
// message of the program uses for it, and the checks of owner and kind the save layer's rules
// share.
#include <QString>
#include <QStringList>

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

} // namespace savelayer
