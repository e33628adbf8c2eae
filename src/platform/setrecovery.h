#pragma once

// The recovery of a save set this release wrote: its journal says its id and the phase it
// reached, each of its files is known by the id it carries and the bytes it holds, and what may
// be done is what saveset::classify says, never read from a file's absence. Internal to
// src/platform, below FileSetSave.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace savelayer {

class SetFolders;

// Settles the set whose journal or mark stands beside `target`, when it is one this release
// writes; false when there is none of those there. A set that waits (a folder away, a file that
// is not the set's) or is another user's throws Error saying what was found and what the player
// can do, and nothing is touched; so does a step the disk refuses.
bool recoverTaggedSet(const QString &target);

// The way out of a set that waits, taken by the player: the set whose journal or mark stands
// beside `target` is settled on the old side in what can be reached now (each kept copy back
// over what the set wrote, files it created gone, its marks and staged copies gone, its journal
// last), and a record of its id and that side is left in the data folder, never written over,
// so that a folder of it found later is brought to the same side. A file holding bytes of
// neither side is left as it stands, with its kept copy. Returns what was done and what that
// leaves, for the player; "" when nothing of such a set stands there. Throws Error where the
// disk refuses a step.
QString settleReachable(const QString &target);

// What this release's sets left in `folder` (and below, with `subfolders`) that no journal or
// mark of theirs stands beside, and whose journal is neither in that folder nor in the data
// folder above it: a staged copy, new bytes never put in place, goes; a kept copy, perhaps the
// last of the old bytes, is set aside and told, never removed. Returns the copies left where
// they are (another user's, or of a set that still stands).
QStringList settleLeftoverCopies(const QString &folder, bool subfolders);

// The sets of other names in a document's folder whose files are missing, or hold bytes of
// neither side, or lack their mark (files renamed or replaced after a cut): one text each for
// the player, saying what was found and what to do. Nothing is touched. `journals` are the
// journals and marks in that folder, as one listing of it found them.
QStringList unsettledSetsBeside(const QString &document, const QStringList &journals);

// Removes the records of sets settled on the old side of which nothing stands any more below the
// data folder, every folder of them in reach. For the start, once the sets there are settled.
void dropSpentRecords();

// The newest set-aside folder in `folders` holding this release's journal of the set `id`.
QString setAsideWithId(SetFolders &folders, const QString &firstName, const QByteArray &id);

} // namespace savelayer
