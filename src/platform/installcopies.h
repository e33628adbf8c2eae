#pragma once
// The hidden copies a season-data install leaves beside the season's files while it is not
// settled (`.<file>.nuevo-<id>`, `.<file>.anterior-<id>`), seen from the save layer, which a
// reader or a save of those files passes first. The install's journal may lie where this start
// never looks (another user's data folder sharing the season folder, another copy's): such a
// set is told and kept from, never read as whole nor written over. Internal to src/platform;
// uses setnotices and setfolders.
#include <QString>
#include <QStringList>

namespace savelayer {

// Throws Error when such copies stand beside `target`, a season file of the data folder or of a
// folder right below it, that this start did not settle: for a reader, that what is opened may
// not be complete; for a save, that nothing was written. Quiet when the data folder's own install
// journal is there, whose recovery at the start has told of it already, unless a save asks.
void checkInstallCopiesBeside(const QString &target);

// Whether `names`, a listing of the folder of `target`, hold such a copy for it to check.
bool installCopiesMayStandBeside(const QString &target, const QStringList &names);

} // namespace savelayer
