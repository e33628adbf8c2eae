#pragma once

#include <QString>

// Holds a lock file in the given folder for the life of the object; a second holder of the
// same file, in this process or another, learns it is not the first. The lock is the kernel's
// on the open file, so it goes with its holder however that ends: a file left behind by a
// crash, empty, damaged or naming a dead process, never keeps anyone out.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &folder,
                            const QString &name = QStringLiteral("Corvanta.lock"));
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    bool isFirst() const { return m_fd >= 0; }

    // True while someone holds the lock `name` of `folder`; looking takes nothing.
    static bool isHeld(const QString &folder,
                       const QString &name = QStringLiteral("Corvanta.lock"));

private:
    QString m_path;
    int m_fd = -1;
};
