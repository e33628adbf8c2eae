#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <vector>

// What a save did, told to the hook once done, so a test can read the order of them.
enum class SaveEvent
{
    Renamed, // the path is the new name
    Removed,
    Linked,    // the path is the new link
    Exchanged, // the path is the one that now holds the other's bytes
    ModeSet,
    Synced, // a file's bytes, or a folder's entries, made durable
};

// The one seam of the save path. Every byte a save writes and every rename or removal it makes
// is first offered to the installed hook, so a test can make the device fail after k bytes,
// fail the nth step, or stop the process at a chosen point. Production installs none.
class SaveFaultHook
{
public:
    virtual ~SaveFaultHook() = default;
    // How many of the `wanted` bytes may be written; fewer make that write fail after them.
    virtual qint64 allowBytes(qint64 wanted) = 0;
    // Whether the next rename or removal may happen.
    virtual bool allowStep() = 0;
    virtual void noted(SaveEvent event, const QString &path)
    {
        Q_UNUSED(event);
        Q_UNUSED(path);
    }
};

void installSaveFaultHook(SaveFaultHook *hook);

// Tells the hook what a save just did.
void noteSaveEvent(SaveEvent event, const QString &path);

// Bytes of `wanted` the hook lets through (all of them without a hook).
qint64 allowedSaveBytes(qint64 wanted);
// Whether the hook lets the next rename, link or removal happen (always without a hook).
bool allowedSaveStep();

// The program's own files in its data folder are never read or written through a symbolic link
// standing at their path, whatever it points to (a dangling one is no missing file): opening
// one fails with linkReason(), and what it points to is left alone. The player's files
// elsewhere follow their links as they always did. Whether `path` is such a link.
bool isLinkInDataFolder(const QString &path);

// A QFile that, in the data folder, refuses a link at its path, and removes none. It opens with
// O_NOFOLLOW (a file it creates with O_EXCL too) and hands the descriptor to QFile, so a link
// put at the path at any moment is refused by the system rather than followed.
class DataFile : public QFile
{
public:
    using QFile::open;
    using QFile::QFile;
    using QFile::remove;
    bool open(OpenMode mode) override;
    void close() override;
    bool remove();
    QString fileName() const override;

private:
    // The name while open: QFile's engine for a descriptor has none.
    QString m_openName;
};

// A QSaveFile whose writes and commit pass through the seam. Once a write failed, commit()
// discards the new content, as QSaveFile does after a device error of its own. In the data
// folder it refuses a link at its path, which QSaveFile would write through, also one put
// there while it opens.
// What it writes carries the program's tag until the commit puts it in place: QSaveFile writes
// a file without a name and gives it "<name>.corvanta-tmp" (where the file system has no such
// files, it writes "<name>.corvanta-tmp.XXXXXX" and renames it so), which the commit then renames
// over the file. A kill on the way leaves only names of that form, which no player chooses, so
// the start can tell them from the player's files.
class SaveFile : public QSaveFile
{
public:
    explicit SaveFile(const QString &name);
    using QSaveFile::open;
    bool open(OpenMode mode) override;
    bool commit();
    // The file the commit replaces, not the tagged one being written.
    QString fileName() const override { return m_name; }
    bool setPermissions(Permissions permissions) override;
    // Whether a write has failed already: commit() will then fail.
    bool failed() const { return m_failed || error() != QFileDevice::NoError; }

protected:
    qint64 writeData(const char *data, qint64 len) override;

private:
    bool refuse(const QString &reason);

    QString m_name;
    // Where the commit puts the file: the name, or outside the data folder what its links lead
    // to, as QSaveFile has always written there.
    QString m_final;
    bool m_failed = false;
    bool m_permissionsGiven = false;
};

// The tag of what a SaveFile writes before its commit.
inline constexpr char kSaveTemporaryTag[] = ".corvanta-tmp";

// Renames `from` over `to` in one step; the previous `to` goes. False on failure.
bool replaceFile(const QString &from, const QString &to);
// True when `path` is gone afterwards (a missing file is fine).
bool removeFile(const QString &path);
// Makes the renames and removals in `folder` durable. False when the system refuses.
bool syncFolder(const QString &folder);

// Removes what SaveFiles killed before their commit was done left in `folder` (and the folders
// below it, with `subfolders`): files named "<name>.corvanta-tmp" or "<name>.corvanta-tmp.XXXXXX".
// Only regular files of the running user go, never a link, nor anything in a folder that is one.
// The six random letters QSaveFile's own temporary files carried in earlier releases cannot be
// told from a player's name and stay. For the start, while no save can be running in the folder.
void removeInterruptedSaves(const QString &folder, bool subfolders = false);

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
