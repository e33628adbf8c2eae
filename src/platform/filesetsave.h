#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Several files replaced or removed together, so that after a failure or a kill at any point
// each of them reads as before the save or each as after it, never a mix. The new content of a
// target is written whole to staging(i) ("<target>.corvanta-nuevo") first; commit() then keeps
// every previous file beside its target ("<target>.corvanta-anterior"), renames the staged files
// into place and drops the journal ("<target>.corvanta-guardando" beside the first target, the
// other targets carrying a mark of the same name), which is the point where the save is done. A
// reader calls recover() on a target before reading: an unfinished set is put back as it was.
// Only what a journal or mark of the program's own names is put back or removed, and only
// regular files of the running user, no link and nothing in a linked folder below the one they
// share; a set with anything else is not touched. Sets that earlier releases left unfinished
// (".nuevo", ".anterior", ".guardando") are put back by their journal the same way; their
// staged and kept files that no journal names stay, as they may as well be a player's.
// Failures throw Error with a Spanish description; the previous files are then in place, or
// are put back by the next recover().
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

    // Puts back the unfinished set `target` belongs to; throws when it has one it cannot put back.
    static void recover(const QString &target);
    // Puts back every unfinished set with a journal or mark in the folder (and in the folders
    // below it, with `subfolders`) that it can prove its own, then the program's staged and kept
    // files no set is using any more go: those of a set that never began to commit, or that was
    // done but not tidied. A folder that is a link, and the links below it, are not entered.
    // For the program's own data folders, before their files are checked for existence, listed
    // or read.
    static void recoverFolder(const QString &folder, bool subfolders = false);

private:
    void rollBack();

    QStringList m_targets;
    std::vector<bool> m_removed;
    bool m_done = false;
};
