#pragma once

// Setting aside a save set that can't be followed or proven: its journal, marks and copies move
// whole into a new folder beside the journal, so that nothing the program kept is lost and none
// of it stands in the way, and the player is told once what moved where. Internal to
// src/platform.
#include "platform/savenames.h"
#include "platform/setfolders.h"
#include "platform/setjournal.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace savelayer {

// Sets a set aside whole, once, at the first touch: the journal or mark, kept and staged files
// beside each of `targets` (the running user's own files, or links, which move as they are) go
// into a new folder "corvanta-apartado-<date>-<time>" in `folders`' own folder. The targets
// stay as they stand, and are opened so; the notice names them and `unfollowed`, the files the
// journal names that could not be followed, and says how to put a kept copy back. `id`, where
// the set's is known, joins the notice to what else is told of that set, in one box. Returns
// the new folder's path.
QString setAside(SetFolders &folders, const QString &firstTarget, const QList<Place> &targets,
                 const SetSuffixes &n, const QStringList &unfollowed = {},
                 const QByteArray &id = {});

// The marks, in place, that name the journal beside `firstName` in `folders`: beside it, and for
// a journal in the data folder in the folders right below it. Each with its target.
QList<std::pair<Place, SetMark>> marksNaming(SetFolders &folders, const QString &firstName);

// A set whose journal beside `firstName` in `folders` was damaged or emptied by hand, found
// standing new whole: each of its marks (beside its target in that folder, or in a folder right
// below the data folder where the journal is there) holds the one id and its target what that
// mark says the save wrote, and the journal's own target is no longer waiting for its staged
// copy. Nothing of it is then left to put back: its marks and copies go, the journal last, and
// true is returned. False, with nothing touched, where that can't be shown. Throws Error where
// the disk refuses a step.
bool settleDamagedSetNew(SetFolders &folders, const QString &firstName);

// The file, in a set-aside folder, saying that the player took the way out of its set, which
// settled what could be reached on the old side: a file of the set found later follows.
inline constexpr char kSettledOld[] = "corvanta-asentado";
// Leaves that file in the set-aside folder `asidePath`. Throws Error where the disk refuses.
void markSettledOld(const QString &asidePath);
// Whether the set-aside folder `aside` in the open folder `folder` holds that file.
bool settledOld(int folder, const QString &aside);

// A mark, kept and staged copies of a set already set aside into `asidePath` (a folder in the
// open folder `journalFolder`), found later: they follow it there, with a notice.
void followAside(const Place &own, const SetSuffixes &n, int journalFolder,
                 const QString &asidePath);

// The newest set-aside folder in `folders`' own folder whose file `name` has lines `holds`
// accepts; "" when none has.
QString newestSetAside(SetFolders &folders, const QString &name,
                       const std::function<bool(const QList<QByteArray> &lines)> &holds);

} // namespace savelayer
