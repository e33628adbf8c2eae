#pragma once

#include <QString>

// Holds a lock file in the given folder for the life of the object; a second holder of the
// same file, in this process or another, learns it is not the first. The lock is the kernel's
// on the open file, so it goes with its holder however that ends: a file left behind by a
// crash, empty, damaged or naming a dead process, never keeps anyone out, and a live holder
// keeps refusing whatever becomes of its file's mode.
//
// The lock file is the program's own: a regular file of the running user with no other name,
// opened without following a link. Anything else standing at its path (a folder, a link, a
// fifo, another user's file) is never written through: unless a live process holds a lock on
// it, it is renamed aside to "<name>.apartado" (or "<name>.apartado-2", ...) and a lock file
// made anew.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &folder,
                            const QString &name = QStringLiteral("Corvanta.lock"));
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    bool isFirst() const { return m_fd >= 0; }

    // Why the lock could not be taken when no live holder refused it, naming its path (for
    // example what stands there could not be set aside): a Spanish sentence. Empty when the
    // lock was taken, or when another holder has it.
    const QString &problem() const { return m_problem; }

    // True while someone holds the lock `name` of `folder`. Looking takes nothing; the user's own
    // lock file whose mode was taken away gets the owner's reading and writing back.
    static bool isHeld(const QString &folder,
                       const QString &name = QStringLiteral("Corvanta.lock"));

private:
    QString m_path;
    QString m_problem;
    int m_fd = -1;
};
