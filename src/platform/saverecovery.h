#pragma once

// The journal of a set of files and its recovery after a cut: what a journal and a part mark
// say, following them back from the folder they sit in, and setting aside a set that can't be
// followed. Below FileSetSave, which writes the sets; internal to src/platform.
#include "platform/savenames.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace savelayer {

// The folder a set's journal sits in: the deepest folder holding every target, so that a set
// spanning the data folder and a season folder is named from the data folder.
QString journalFolder(const QStringList &targets);

// Settles the unfinished set `target` belongs to, by the journals of both releases: one that
// can be followed is put back as it was, one that can't is set aside whole and told once.
// Throws Error with the system's reason only where the disk refuses a step.
void recoverTarget(const QString &target);
// Whether anything of a set may stand beside `target` for recoverTarget() to settle: a journal
// or mark of either release under its name, or a season-data install's copies beside a season
// file; true too where its folder can't be listed, which can't be told from nothing. One
// listing of the folder, shared with the other looks of a FolderLooks.
bool setPiecesBeside(const QString &target);
// The way out of an earlier release's set that waits, taken by the player: each file in reach
// proved the set's own is put back by its kept copy, and the journal or mark beside `target`
// is set aside with what stands beside it, and told. Returns what was put back, for the player.
QString settleEarlierReachable(const QString &target);

// Settles every journal and mark in `folder` (and below, with `subfolders`).
void recoverSetsIn(const QString &folder, bool subfolders);
// The staged and kept copies under the names of the release before ids that no mark stands
// beside: a staged one goes, a kept one is set aside and told, never removed.
void settleEarlierCopies(const QString &folder, bool subfolders);
// A kept copy under the name of the release before ids beside `target`, the running user's
// file, set aside with what stands beside it and told. Throws Error where the disk refuses.
void setAsideEarlierKept(const QString &target);

// The sets an earlier release left in a document's folder under other names whose files it
// found are missing (renamed after the cut): one text each for the player. Nothing is touched.
// `journals` are the journals and marks in that folder, as one listing of it found them.
QStringList earlierSetsBeside(const QString &document, const QStringList &journals);

} // namespace savelayer
