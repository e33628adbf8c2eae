#pragma once
// Reading a data file of a set (a document's, the season's, a syndicate's): the save layer's
// gate, which DataFile's first look at a file passes (whether it is there, its size, an open for
// reading), so that no reader reads around it. Whatever a cut save or a season download left of
// the file's set is settled, or told, first, whoever wrote the pieces. Above FileSetSave, which
// knows nothing of it. Readers outside src/platform never call passReadGate(): they read through
// DataFile (or RecordFile, which uses it), and may hold a GatedReading for speed.
#include "platform/pathlooks.h"

#include <QString>

void passReadGate(const QString &path);

// Several files of one folder read together (a document and its column files, a season's
// records): the gate lists each folder once while the outermost of these lives, and lists it
// again only where it settled something.
class GatedReading
{
public:
    GatedReading() = default;
    GatedReading(const GatedReading &) = delete;
    GatedReading &operator=(const GatedReading &) = delete;

private:
    savelayer::FolderLooks m_looks;
};
