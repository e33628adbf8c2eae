#pragma once

#include <QString>
#include <QtGlobal>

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
