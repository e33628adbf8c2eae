#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Several files replaced or removed together, so that after a failure or a kill at any point
// each of them reads as before the save or each as after it, never a mix. The new content of a
// target is written whole to staging(i) ("<target>.corvanta-nuevo") first; commit() then keeps
// every previous file beside its target ("<target>.corvanta-anterior"), renames the staged files
// into place and drops the journal, which is the point where the save is done. The journal
// ("<target>.corvanta-guardando") sits beside the target in the deepest folder holding them all,
// and names every target relative to that folder; each other target carries a mark of the same
// name that names the journal's target relative to the mark's own folder. So a set is trusted by
// where it sits: a folder copied, restored, mounted again or reached by another path recovers
// as it is, and nothing outside the journal's folder is ever named. A mark whose journal is
// gone belongs to a set that was done.
// Whoever touches an unfinished set first (a reader calling recover(), the start, a save of one
// of its files) settles it: a set that can be followed is put back as it was; one that can't
// (anything in it not a regular file of the running user, a name that is not one of the files
// that kind of set writes in its own folders) is set aside whole into a new folder beside its
// journal, once, and the player is told what moved where (takeNotices()). A set with a file in
// a folder that is not there now (a disk unplugged) is left whole, journal, marks and kept copies,
// until a later touch finds every folder; the player is told what waits, and a save of one of
// its files is refused meanwhile. Nothing but a save's own commit removes a journal while any
// mark of its set remains. What stands is read as it is. Sets that earlier releases left
// unfinished (".nuevo", ".anterior", ".guardando", or journals naming whole paths) are put back
// by their journal the same way; their staged and kept files that no journal names stay, as
// they may as well be a player's.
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
    // What recoveries set aside since the last call, one text each for the player; once told, gone.
    static QStringList takeNotices();
    // Settles every unfinished set with a journal or mark in the folder (and in the folders
    // below it, with `subfolders`), then the program's staged and kept
    // files no set is using any more go: those of a set that never began to commit, or that was
    // done but not tidied. A folder that is a link, and the links below it, are not entered.
    // For the program's own data folders, before their files are checked for existence, listed
    // or read.
    static void recoverFolder(const QString &folder, bool subfolders = false);

private:
    void rollBack();
    // The target the journal sits beside.
    QString journalTarget() const;

    QStringList m_targets;
    std::vector<bool> m_removed;
    bool m_done = false;
};
