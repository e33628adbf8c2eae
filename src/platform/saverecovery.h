#pragma once

// The recovery of sets cut short, shared by FileSetSave and the start's clean-up. Internal to
// src/platform.
#include "platform/savenames.h"

#include <QString>

namespace savelayer {

// Who hears of a set that is left as it is because it can't be proven the program's own.
enum class Report
{
    Silently, // the start's clean-up: a reader of the set tells
    Once,     // a reader: the first time in the life of the program for that file
    Always,   // a save about to write over the set's names
};

// Puts back the unfinished set `target` belongs to, by the journals of both releases.
void recoverTarget(const QString &target, Report report);
// Puts every target of the set whose journal is beside `firstTarget` back as it was.
void undoSet(const QString &firstTarget, const SetNames &n, Report report);
// Removes what SaveFiles writing `target` left.
void removeTemporariesOf(const QString &target);

} // namespace savelayer
