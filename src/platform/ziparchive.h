#pragma once

#include <QString>
#include <QStringList>

// Unpacking of ZIP archives that came from outside. The whole archive is
// checked before anything is written: an entry with an absolute name, a ".."
// segment, a drive letter or a symbolic link, more entries than allowed or
// more bytes than allowed refuses the archive. Entries are then written one
// by one, each through a temporary file, strictly inside the target folder;
// a failure half way removes what this call wrote.
namespace Zip {

struct Limits
{
    int maxEntries = 1000;
    qint64 maxUnpackedBytes = qint64(512) * 1024 * 1024;
};

struct Result
{
    bool ok = false;
    QString error;         // Spanish description when !ok
    QStringList extracted; // entry names written (files only), when ok
};

// True for an entry name that stays inside the folder it is unpacked in.
bool isSafeEntryName(const QString &name);

Result extract(const QString &archive, const QString &folder, const Limits &limits = {});

} // namespace Zip
