#include "platform/singleinstance.h"

#include "platform/folders.h"

#include <QDir>

namespace {

QString preparedLockPath(const QString &folder, const QString &name)
{
    QDir().mkpath(folder);
    return joinPath(folder, name);
}

} // namespace

SingleInstance::SingleInstance(const QString &folder, const QString &name)
    : m_lock(preparedLockPath(folder, name)), m_first(false)
{
    // Only a dead owner makes the lock stale, never its age.
    m_lock.setStaleLockTime(0);
    m_first = m_lock.tryLock(0);
}
