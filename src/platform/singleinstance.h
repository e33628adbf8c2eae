#pragma once

#include <QString>

// Holds a lock file in the given folder for the life of the object; a second holder of the
// same file, in this process or another, learns it is not the first. The lock is the kernel's
// on the open file, so it goes with its holder however that ends: a file left behind by a
// crash, empty, damaged or naming a dead process, never keeps anyone out, and a live holder
// keeps refusing whatever becomes of its file's mode, owner or names.
//
// The lock file is the program's own: a regular file of the running user with no other name,
// opened without following a link. Anything else standing at its path (a folder, a link, a
// fifo, another user's file) is never written through: unless a live process holds a lock on
// it, it is renamed aside to a name of its own, "<name>.apartado-<date>-<time>-<id>", and a
// lock file made anew. Where the system can't tell whether a file that can't be opened is
// locked, the lock is refused with the reason rather than guessed; only the player's word
// that no other copy of the program uses the folder sets that file aside (takeOver).
class SingleInstance
{
public:
    explicit SingleInstance(const QString &folder,
                            const QString &name = QStringLiteral("Corvanta.lock"));
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    bool isFirst() const { return m_fd >= 0; }

    // Why the lock could not be taken when no live holder refused it, naming the path and the
    // reason: a Spanish sentence. Empty when the lock was taken, or when another holder has it.
    const QString &problem() const { return m_problem; }

    // Whether the lock was refused only because the system can't tell whether a running
    // program uses the file at the path (problem() says which and why).
    bool holderUnknown() const { return m_unknown; }

    // On the player's word that no other copy of the program uses the folder: sets aside the
    // file the refusal was about, if the path still holds it and no live holder is seen by now,
    // and takes the lock. Whether taken; problem() says why not, or is empty when a live holder
    // was seen. Does nothing unless holderUnknown().
    bool takeOver();

    // True while someone holds the lock `name` of `folder`, also when its file can't be opened,
    // and when the system can't tell (a start would refuse then too). Looking takes nothing;
    // the user's own lock file whose mode was taken away gets the owner's reading and writing
    // back.
    static bool isHeld(const QString &folder,
                       const QString &name = QStringLiteral("Corvanta.lock"));

    // The points of taking the lock where another start may slip in, for tests that race two
    // starts at each.
    enum class Step
    {
        FolderBusy,   // another start has its turn in the folder: this one waits for it
        Looked,       // what stands at the path was looked at
        SettingAside, // it is no lock anyone holds: about to rename it aside
        SetAside,     // renamed aside
        Opening,      // about to create the lock file, or open the one there
        Locking,      // opened: about to lock it
        Locked,       // locked: about to check it is still the file at the path
    };
    using StepHook = void (*)(Step step, const QString &path);
    static void setStepHook(StepHook hook);

    // Where the system lists the locks held on files ("/proc/locks"); tests name a file that
    // can't be read to show a start that can't tell.
    static void setLockTable(const QString &path);

private:
    // Takes the lock; with `agreed`, the file whose holder is unknown may be set aside.
    void take(bool agreed);

    QString m_folder;
    QString m_path;
    QString m_problem;
    int m_fd = -1;
    bool m_unknown = false;
    // The device and inode of the file whose holder is unknown.
    quint64 m_unknownDevice = 0;
    quint64 m_unknownInode = 0;
};
