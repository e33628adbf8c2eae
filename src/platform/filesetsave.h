#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <future>
#include <vector>

// Several files replaced or removed together, so that after a failure or a kill at any point
// each of them reads as before the save or each as after it, never a mix. Each save draws an
// id. The new content of a target is written whole to staging(i) ("<target>.corvanta-nuevo-<id>")
// first, its digest taken on the way. commit() then writes the journal
// ("<target>.corvanta-guardando", beside the target in the deepest folder holding them all): the
// id, the phase, and for each target its name relative to that folder, what the save found there
// and what it writes there. Every other target gets a mark of the same name (the id, and the
// journal's target relative to the mark's folder) before the journal says the targets are being
// switched; each previous file is kept beside its target ("<target>.corvanta-anterior-<id>") as
// the staged files are renamed into place; the journal then says the save is done, and the kept
// copies and marks go, the journal last.
// Whoever touches an unfinished set first (a reader calling recover(), the start, a save of one
// of its files) settles it as saveset::classify judges from the journal's phase and from what
// each target holds by mark and digest: undone, tidied once it was done, or left whole to wait
// (a folder away, a file that is not the set's), the player told what was found and the way out.
// A mark or kept copy whose journal can't be found is never taken for a save that was done: it
// waits, or is set aside with its copies and told. A set that can't be followed (a name outside
// what its kind writes, a file not the running user's) is set aside whole into a new folder
// beside its journal, once, and the player is told what moved where (takeNotices()). Another
// user's set is left alone, and a save of its files refused. Sets that earlier releases left
// unfinished (no id, no phase: ".nuevo", ".anterior", ".guardando", or "corvanta-guardado"
// journals, some naming whole paths) are put back by their journal where every folder of it is
// there; their staged and kept files that no journal names stay, as they may as well be a
// player's.
// Failures throw Error with a Spanish description and the system's reason; the previous files
// are then in place, or are put back by the next recover().
class FileSetSave
{
public:
    explicit FileSetSave(QStringList targets);
    ~FileSetSave();
    FileSetSave(const FileSetSave &) = delete;
    FileSetSave &operator=(const FileSetSave &) = delete;

    QString staging(int i) const;
    // Target i is removed by the commit instead of replaced.
    void setRemoved(int i);
    void commit();

    // Settles the unfinished set `target` belongs to, for a reader about to read it; never
    // throws: what the disk refused is told once as a notice, and the file read as it stands.
    static void recover(const QString &target);
    // The same for a writer about to replace `target` by itself: a set that can't be settled
    // now (a folder of it not there) throws Error saying what waits, and nothing is written.
    static void settle(const QString &target);
    // For a document about to be opened: the sets of other names in its folder whose files are
    // missing or hold other bytes (files renamed or replaced after a cut) are told, untouched;
    // a set of it set aside there whose files stand mixed is told at every open, with its way
    // out.
    static void tellSetsBeside(const QString &document);
    // Where the way out offered with `notice` (a wait's text) acts; "" when it offers none.
    static QString wayOutAt(const QString &notice);
    // What the box asks before that way out is taken; "" for the words of a save set's.
    static QString wayOutQuestion(const QString &notice);
    // The set `notice` is about, so that one set is told in one box; "" when none is known.
    static QString setOfNotice(const QString &notice);
    // Takes that way out: the set whose journal or mark stands beside `at` is settled on the
    // old side from what can be reached now, and a folder of it found later follows. Returns
    // what was done and what that leaves, for the player. Throws Error where the disk refuses.
    static QString takeWayOut(const QString &at);
    // For the start, in each of the program's data folders: every set set aside there whose
    // files stand half old and half new is told again, with its way out (takeWayOut()). A
    // set-aside folder itself holds records, and nothing of it is told as a folder of sets.
    static void tellMixedSetsAside(const QString &folder);
    // What recoveries set aside since the last call, one text each for the player; once told, gone.
    static QStringList takeNotices();
    // Settles every unfinished set with a journal or mark in the folder (and in the folders
    // below it, with `subfolders`), then the program's staged and kept
    // files no set is using any more go: those of a set that never began to commit, or that was
    // done but not tidied. A folder that is a link, and the links below it, are not entered.
    // For the program's own data folders, before their files are checked for existence, listed
    // or read.
    static void recoverFolder(const QString &folder, bool subfolders = false);
    // Why `folder` (a folder right below the data folder) must not be made anew: a set of the
    // folder above, of this release or an earlier one, that names files in it still waits;
    // "" when none does. Asking settles the set where it can be settled now.
    static QString waitingFor(const QString &folder);

    // What a save found at a target: its size and time as the journal writes them, and the
    // digest of its bytes; empty where it could not be read whole.
    struct Found
    {
        QByteArray token;
        QByteArray digest;
    };

private:
    // False where the disk refused it: the next touch settles the set.
    bool rollBack();
    // The target the journal sits beside.
    QString journalTarget() const;

    QStringList m_targets;
    std::vector<bool> m_removed;
    QByteArray m_id;
    std::vector<std::future<Found>> m_found;
    bool m_done = false;
    bool m_leftForRecovery = false;
};
