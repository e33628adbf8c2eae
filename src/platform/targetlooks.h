#pragma once

#include "platform/savenames.h"
#include "platform/setfolders.h"
#include "platform/setjournal.h"
#include "platform/setstate.h"

#include <QByteArray>
#include <QString>

// What stands at a target of a set, looked at by name in its open folder: its bytes against
// what a journal recorded, its kept copy, its mark. The recovery and the telling of sets set
// aside both judge targets by these looks alone.
namespace savelayer {

// The ending of a journal or mark.
const QString &saving();

// Whether the file at `path` is another user's journal or mark of a set.
bool othersSetFile(const QString &path);

// The digest of the regular file at `p` + `suffix`, read by its name in its folder, in the form
// of the digest `recorded` it is to be set against; empty where it can't be read.
QByteArray digestAt(const Place &p, const QByteArray &recorded, const QString &suffix = {});

// Whether the regular files at `a` and `b` hold the same bytes.
bool sameBytes(const Place &a, const Place &b);

// Whether the files at `p` and beside it at `p` + `suffix` hold the same bytes.
bool sameBytesAt(const Place &p, const QString &suffix);

// What stands at the target `p` against what the journal's entry `e` of a set with the endings
// `n` recorded: the size and time found are a quick path; the bytes decide.
saveset::Holds holdsAt(const Place &p, const SetJournal::Entry &e, const SetSuffixes &n);

// Whether the copy of the old bytes carrying the set's id lies beside `p`.
bool keptAt(const Place &p, const SetSuffixes &n, const SetJournal::Entry &e);

// Whether the file at `p` + `saving` is this release's mark of the set `id`.
bool markedBy(const Place &p, const QByteArray &id);

} // namespace savelayer
