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
// A journal records the identity of each file's folder: the set is followed back by whatever
// path reaches that folder (a season folder or a document folder linked elsewhere included),
// and only through a folder that still has it. Only what a journal or mark of the program's own
// names is put back or removed, and only regular files of the running user; a set with
// anything else is not touched by a reader, and a save sets it aside whole and goes on. Sets that
// earlier releases left unfinished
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

    // Puts back the unfinished set `target` belongs to; throws when it has one it cannot put
    // back, once in the life of the program for that file (a reader then reads what stands).
    static void recover(const QString &target);
    // The same for a reader that must never read a mix: throws every time.
    static void settle(const QString &target);
    // What saves set aside since the last call, one text each for the player; once told, gone.
    static QStringList takeNotices();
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
