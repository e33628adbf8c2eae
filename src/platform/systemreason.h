#pragma once

#include <QString>

class QFileDevice;

// Why the system refused a file operation, in the words the program shows: the messages of a
// save that failed name it, so a player learns that the disk is full and not only that the
// file could not be written.

// The reason for an errno value ("no queda espacio en el disco"); "" for one it has no words for.
QString systemReason(int code);

// The errno value that keeps the running user from creating files in `folder` (EACCES for a
// permission they lack, EROFS for a read-only disk...); 0 when they can.
int folderWriteError(const QString &folder);

// Why one of the program's own files in its data folder was neither read nor written: a
// symbolic link stands at its path.
QString linkReason();

// Why one of the program's own files in its data folder was neither read, written nor removed:
// a fifo, a device or a socket stands at its path, which no data file is.
QString notDataFileReason();

// Whether `code` is a permission the user lacks, not a fault of the disk.
bool isPermissionError(int code);

// The reason a file failed to open, write, flush, commit, copy, rename or be removed, read from
// its error; a device that reports none gives errno's, so ask right after the failed call.
QString systemReason(const QFileDevice &file);

// "No se pudo guardar X." and "no queda espacio en el disco" give
// "No se pudo guardar X: no queda espacio en el disco."; without a reason the message stays.
QString withReason(const QString &message, const QString &reason);

// withReason with the reason `file` failed.
QString withReason(const QString &message, const QFileDevice &file);
