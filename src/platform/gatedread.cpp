/*
 * Forwards to recover(), so a refusing disk doesn't stop the read.
 */
#include "platform/gatedread.h"

#include "platform/filesetsave.h"

void passReadGate(const QString &path)
{
    FileSetSave::recover(path);
}
