#pragma once

// The one write of a set's old bytes over one of its targets, whoever takes the set back: the
// recovery, a wait's way out, a set aside's, an earlier release's set, an installation's undoing.
// It writes only where the target holds what the set wrote there, or nothing: a file holding
// anything else (the player's later save, another program's file) is never written over.
// Internal to src/platform but for putBackOldBeside, which the installer's recovery takes.
#include "platform/savenames.h"
#include "platform/setfolders.h"

#include <QByteArray>
#include <QString>

namespace savelayer {

// What a set is known to have written at a target.
struct Written
{
    // The digest of the new bytes as its journal or mark records it (an installation's: their
    // SHA-256 in lower-case hex); "-" where the set removed the file; empty where nothing
    // recorded it, as in an earlier release's set: then only nothing there is the set's.
    QByteArray digest;
};

// The old bytes: the file `name` in the open folder `folder`, beside the target or in a
// set-aside folder.
struct OldBytes
{
    int folder = -1;
    QString name;
    QString shown;
};

enum class PutBack
{
    Done, // the target holds the old bytes, and their copy is gone
    Kept, // the target holds something else, which stays; the old bytes stay where they were
};

// Puts the old bytes `old` of the set with the endings `n` back at the target `p`, where it holds
// `written` or nothing; where it holds the old bytes already (a kept copy that is a hard link of
// it), only the copy goes. From another disk the bytes are copied beside the target first. False
// where the disk refused a step (errno says why); `did` says what was done otherwise.
bool putBackOld(const Place &p, const OldBytes &old, const Written &written, const SetSuffixes &n,
                PutBack &did);

// The same for a set that names its files by path, as an installation's journal does: the old
// bytes at `old`, in the target's folder, back at `target` where it holds the bytes whose
// SHA-256 is `writtenSha256`, or nothing. False where the disk refused a step.
bool putBackOldBeside(const QString &target, const QString &old, const QByteArray &writtenSha256,
                      PutBack &did);

// The same for the kept copy beside the target.
bool putBackKept(const Place &p, const Written &written, const SetSuffixes &n, PutBack &did);

// The name beside the target `name` that the file standing there takes when a way out puts the
// old bytes back over what can't be proved the set's: "red13 (apartado).tqr", then
// "red13 (apartado 2).tqr" and so on, the first that no file in the open folder `folder` has.
QString standingAsideName(int folder, const QString &name);

// The way out the player took for a set whose target holds what can't be proved the set's (an
// earlier release's set recorded nothing of the bytes it wrote): the file standing there first
// takes standingAsideName() beside it, never over a file, and then the old bytes are put back.
// `asideAs` is that name, or "" where the target held the old bytes already or nothing. Where
// the target is not a regular file, nothing is done (`did` says Kept). False where the disk
// refused a step.
bool putBackOldSettingAside(const Place &p, const OldBytes &old, const SetSuffixes &n,
                            QString &asideAs, PutBack &did);

// The sentence that names a target left as it stands and where its old bytes wait.
QString keptBesideText(const QString &target, const QString &oldBytes);

} // namespace savelayer
