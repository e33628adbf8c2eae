#pragma once

#include "platform/pathlooks.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The one reader of small files and the one removal of the save layer, so that each safety rule
// they keep holds in one place for every caller.

struct SmallFileRules
{
    // Only what the program could have written: a regular file of the running user, never
    // reached through a link at its name, wherever it lies. Another user's file reads as nothing.
    bool ownOnly = false;
    // A file that can't be opened or read reads as nothing, rather than throwing.
    bool quiet = false;
    // Never through a link at its name, wherever it lies: a link reads as nothing. Links in the
    // data folder, and with ownOnly, are refused anyway.
    bool noFollow = false;
};

// The bytes of the regular file at `path` when it holds no more than `maximum`; nothing for
// anything else there: no file, a folder, a fifo, a device, a socket, a link in the data folder,
// a larger file or one that grows while it is read. Opened once, non-blocking, and looked at
// through the descriptor, so what is read is what was looked at and a fifo never holds the
// program. A file that can't be opened or read throws Error naming it ("No se pudo abrir el
// archivo …" or "No se pudo leer el archivo …", with the system's reason), unless `quiet`.
std::optional<QByteArray> readSmallFile(const QString &path, qint64 maximum,
                                        SmallFileRules rules = {});

// The same for the file `name` in the open folder `folder`, never through a link at that name,
// only a regular file of the running user, and quietly: what the save layer's journals are read
// with, from the folder they sit in.
std::optional<QByteArray> readOwnSmallFileAt(int folder, const QString &name, qint64 maximum);

struct RemovalRules
{
    // Where the removal's folder is reached from with no link followed at any step (empty: the
    // folder as its path leads, links and all).
    QString below;
    // Only a regular file of the running user goes; anything else stays and the removal fails.
    bool ownOnly = false;
    // The removal is a step of the save seam: offered to the hook first, told to it once done.
    bool step = true;
};

// Removes the entry at `path` (a link itself, never what it points to; never a folder). Its
// folder is opened once and both the look and the removal are made in it, so a folder swapped
// for a link meanwhile is not removed through. True when nothing stands at `path` afterwards,
// a missing file included; false otherwise, with errno saying why (0 where the seam refused).
bool removeEntry(const QString &path, const RemovalRules &rules);
