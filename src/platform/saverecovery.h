#pragma once

// The journal of a set of files and its recovery after a cut: what a journal and a part mark
// say, following them back, the proof that a set is the program's own, and setting aside one
// that can't be proven. Below FileSetSave, which writes the sets; internal to src/platform.
#include "platform/savenames.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace savelayer {

// Who hears of a set that can't be proven the program's own, and what becomes of it.
enum class Report
{
    Silently, // the start's clean-up: it stays, a reader of the set tells
    Once,     // a reader of a data file: told the first time in the life of the program
    Always,   // a reader that must not read a mix (a document), and a save's own roll-back
    SetAside, // a save about to write the set's files: set aside whole, told once
};

// What the journal beside the first of `targets` says: each target, whether it existed, and
// the identity of the folder it is in, so that the set is followed back by whatever path its
// folder is reached and only through the folder it was written in.
QByteArray journalText(const QStringList &targets, const std::vector<bool> &existed);
// What the mark beside `target`, a target after the first, says.
QByteArray partMarkText(const QString &target, const QString &firstTarget);

// Puts back the unfinished set `target` belongs to, by the journals of both releases.
void recoverTarget(const QString &target, Report report);
// Puts every target of the set whose journal is beside `firstTarget` back as it was.
void undoSet(const QString &firstTarget, const SetNames &n, Report report);
// Follows every journal and mark in `folder` (and below, with `subfolders`) back, quietly.
void recoverSetsIn(const QString &folder, bool subfolders);

// What sets set aside, not told yet: one text each. Taking them empties the list.
QStringList takeSetAsideNotices();

} // namespace savelayer
