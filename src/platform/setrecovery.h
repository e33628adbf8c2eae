#pragma once

// The recovery of a save set this release wrote: its journal says its id and the phase it
// reached, each of its files is known by the id it carries and the bytes it holds, and what may
// be done is what saveset::classify says, never read from a file's absence. Internal to
// src/platform, below FileSetSave.
#include <QString>
#include <QStringList>

namespace savelayer {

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

// Sets set aside into "corvanta-apartado-…" folders in `folder` whose journal went with them
// and whose targets, which stayed where they stood, are half old and half new now: one notice
// each, naming every file the set touched, the ones it created too, with the way out
// settleSetAside() takes. Told at every call while they stand so; a set made whole is not. A
// set-aside folder holding nothing but a mark is judged by its set's journal where that was set
// aside, and goes once the set is whole; with that journal nowhere, it is told at every call.
void tellMixedSetsAside(const QString &folder);
// The same, at an open of `document`, for the sets among those set aside into `asides` (the
// names of "corvanta-apartado-…" folders beside it, as one listing of its folder found them)
// whose journal names the document: told at every open while they stand so.
void tellMixedSetsAsideOf(const QString &document, const QStringList &asides);

// The way out of such a set, whose journal is `at` plus the journal's ending in its set-aside
// folder: each target holding what the set wrote gets its old bytes back where they are at
// hand (its kept copy in that folder or beside it; a file the set created goes). The journal
// stays in that folder, and judges the set whole from then on. Returns what was done, for the
// player; "" when `at` is not in a set-aside folder. Throws Error where the disk refuses a step.
QString settleSetAside(const QString &at);

} // namespace savelayer
