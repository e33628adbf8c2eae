#pragma once

#include <QLockFile>
#include <QString>

// Holds a lock file in the given folder for the life of the object; a second
// program holding one in the same folder learns it is not the first.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &folder,
                            const QString &name = QStringLiteral("Corvanta.lock"));

    bool isFirst() const { return m_first; }

private:
    QLockFile m_lock;
    bool m_first;
};
