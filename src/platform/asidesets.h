#pragma once

// Sets set aside into "corvanta-apartado-…" folders are not forgotten: while their files stand
// half old and half new they are told at every start (and at every open of their document),
// and their way out puts the old bytes back. Internal to src/platform, below FileSetSave.
#include <QString>
#include <QStringList>

namespace savelayer {

// Sets set aside into "corvanta-apartado-…" folders in `folder` whose journal went with them
// and whose targets, which stayed where they stood, are half old and half new now: one notice
// each, naming every file the set touched, the ones it created too, with the way out
// settleSetAside() takes. Told at every call while they stand so; a set made whole is not. A
// set-aside folder holding nothing but a mark is judged by its set's journal where that was set
// aside, and goes once the set is whole; with that journal nowhere, it is told at every call.
void tellMixedSetsAside(const QString &folder);
// The same, at an open of `document`, for the sets among those set aside into `asides` (the
// names of "corvanta-apartado-…" folders beside it, as one listing of its folder found them)
// that name any of the document's files (those of its name beside it): told at every open while
// they stand so.
void tellMixedSetsAsideOf(const QString &document, const QStringList &asides);

// The way out of such a set, whose journal is `at` plus the journal's ending in its set-aside
// folder: each target holding what the set wrote gets its old bytes back where they are at
// hand (its kept copy in that folder or beside it; a file the set created goes). The journal
// stays in that folder, and judges the set whole from then on. Returns what was done, for the
// player; "" when `at` is not in a set-aside folder. Throws Error where the disk refuses a step.
QString settleSetAside(const QString &at);

} // namespace savelayer
