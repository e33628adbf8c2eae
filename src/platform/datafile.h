#pragma once

#include "platform/pathlooks.h"

#include <QFile>
#include <QString>

// A QFile for the files of a set (a document and its column files, the season's files, a
// syndicate's), wherever they are. Its first look at the file (whether it is there, its size, an
// open for reading) passes the save layer's gate: whatever a cut save or a season download left
// of the file's set is settled, or told, before, whoever wrote the pieces, so that no reader can
// see a set half old and half new by forgetting to ask. In the data folder it refuses a link at
// its path (isLinkInDataFolder()), and removes none: it opens with O_NOFOLLOW (a file it creates
// with O_EXCL too) and hands the descriptor to QFile, so a link put at the path at any moment is
// refused by the system rather than followed.
class DataFile : public QFile
{
public:
    using QFile::open;
    using QFile::QFile;
    using QFile::remove;
    bool open(OpenMode mode) override;
    void close() override;
    bool remove();
    QString fileName() const override;
    qint64 size() const override;
    bool exists() const;
    // Whether a file is at `path`, asked through the gate.
    static bool exists(const QString &path);

private:
    // Passes the gate for the file's name, once for each name.
    void gate() const;

    // The name while open: QFile's engine for a descriptor has none.
    QString m_openName;
    mutable QString m_gated;
};
