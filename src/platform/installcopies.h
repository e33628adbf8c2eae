#pragma once
// The hidden copies a season-data install leaves beside the season's files while it is not
// settled (`.<file>.nuevo-<id>`, `.<file>.anterior-<id>`), seen from the save layer, which a
// reader or a save of those files passes first. Another user's copies (a season folder shared
// with another user's data folder) are told and kept from, never read as whole nor written over.
// The running user's copies that this data folder's install journal does not name are settled
// from what they hold where nobody can finish them (their journal set aside here), or on the
// player's word, never left to refuse a save for good. Internal to src/platform; uses setnotices,
// setfolders and targetlooks.
#include <QString>
#include <QStringList>

namespace savelayer {

// Throws Error when such copies stand beside `target`, a season file of the data folder or of a
// folder right below it, that this start did not settle: for a reader, that what is opened may
// not be complete; for a save, that nothing was written. Quiet when the data folder's own install
// journal is there, whose recovery at the start has told of it already, unless a save asks.
// The running user's copies whose journal this data folder set aside go first: a copy holding
// its file's bytes is removed, any other moved whole into a set-aside folder beside them, and
// that is told once. Those no journal here names are told with the way out that does the same.
void checkInstallCopiesBeside(const QString &target);

// The way out of such copies of the running user's that no journal here names, taken on the
// player's word: they are settled from what they hold as when their journal was set aside.
// Returns what was done, for the player; "" where nothing was.
QString settleInstallCopiesAt(const QString &target);

// For the start: whether the set-aside folder `asideName` of the season folder `folder` holds
// `held`, nothing but such copies of one download whose journal this data folder set aside.
// While the season's files stand half as that download left them and half as before, judged by
// the bytes its journal recorded, that is told at every start, with the download that makes them
// whole.
bool tellMixedInstallAside(const QString &folder, const QString &asideName,
                           const QStringList &held);

// Whether `names`, a listing of the folder of `target`, hold such a copy for it to check.
bool installCopiesMayStandBeside(const QString &target, const QStringList &names);

} // namespace savelayer
