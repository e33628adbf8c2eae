#pragma once

#include <QFile>
#include <QString>

// The program's own files in its data folder are never read or written through a symbolic link
// standing at their path, whatever it points to (a dangling one is no missing file): opening
// one fails with linkReason(), and what it points to is left alone. The player's files
// elsewhere follow their links as they always did. Whether `path` is such a link.
bool isLinkInDataFolder(const QString &path);

// A QFile that, in the data folder, refuses a link at its path, and removes none. It opens with
// O_NOFOLLOW (a file it creates with O_EXCL too) and hands the descriptor to QFile, so a link
// put at the path at any moment is refused by the system rather than followed.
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

private:
    // The name while open: QFile's engine for a descriptor has none.
    QString m_openName;
};
