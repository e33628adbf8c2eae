#include "platform/savefault.h"

#include <algorithm>
#include <cerrno>

namespace {

SaveFaultHook *g_hook = nullptr;

} // namespace

void installSaveFaultHook(SaveFaultHook *hook)
{
    g_hook = hook;
}

void noteSaveEvent(SaveEvent event, const QString &path)
{
    if (g_hook)
        g_hook->noted(event, path);
}

bool allowedSaveStep()
{
    if (!g_hook || g_hook->allowStep())
        return true;
    // A refused step has no reason of the system's to report.
    errno = 0;
    return false;
}

qint64 allowedSaveBytes(qint64 wanted)
{
    return g_hook ? std::clamp<qint64>(g_hook->allowBytes(wanted), 0, wanted) : wanted;
}
