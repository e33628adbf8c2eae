#pragma once

// What a save set leaves beside a target when it is cut before its journal says it may touch
// the target: the new bytes staged for it, and the temporary names its journal, marks and staged
// copies were written under. None of them is ever the last copy of anything the player had.
// Internal to src/platform, below FileSetSave.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace savelayer {

// A save of this process is under way with the id `id` over `targets`: nothing it writes
// beside them is taken for a leftover until saveOver().
void saveUnderWay(const QByteArray &id, const QStringList &targets);
void saveOver(const QByteArray &id);

// Removes, beside `target`, what saves of it cut before their switch left: a journal's or
// mark's temporary ("<target>.corvanta-guardando.corvanta-tmp", with or without six letters),
// and a staged copy ("<target>.corvanta-nuevo-<id>", or its own temporary) where no journal or
// mark stands beside the target and none in its folder, or in the data folder above it, carries
// the id. Only regular files of the running user go, found by their names in the target's own
// folder; a kept copy ("…corvanta-anterior-<id>") never does. True when something went.
bool dropUnbegunLeftovers(const QString &target);

} // namespace savelayer
