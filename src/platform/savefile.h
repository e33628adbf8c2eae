#pragma once

// One file rewritten whole through a temporary one. The save layer's other files (sets of
// files, their recovery, data files) each have their own header: docs/protocolos.md says which
// rule lives where.
#include "platform/bytedigest.h"
#include "platform/savefault.h"

#include <QSaveFile>
#include <QString>
#include <optional>

// A QSaveFile whose writes and commit pass through the seam. Once a write failed, commit()
// discards the new content, as QSaveFile does after a device error of its own. In the data
// folder it refuses a link at its path, which QSaveFile would write through, also one put
// there while it opens.
// What it writes carries the program's tag until the commit puts it in place: QSaveFile writes
// a file without a name and gives it "<name>.corvanta-tmp" (where the file system has no such
// files, it writes "<name>.corvanta-tmp.XXXXXX" and renames it so), which the commit then renames
// over the file. A kill on the way leaves only names of that form, which no player chooses, so
// the start can tell them from the player's files.
class SaveFile : public QSaveFile
{
public:
    explicit SaveFile(const QString &name);
    using QSaveFile::open;
    bool open(OpenMode mode) override;
    bool commit();
    // The file the commit replaces, not the tagged one being written.
    QString fileName() const override { return m_name; }
    bool setPermissions(Permissions permissions) override;
    // Whether a write has failed already: commit() will then fail.
    bool failed() const { return m_failed || error() != QFileDevice::NoError; }

protected:
    qint64 writeData(const char *data, qint64 len) override;

private:
    bool refuse(const QString &reason);
    QString shortWriteReason(int failure) const;

    QString m_name;
    // Where the commit puts the file: the name, or outside the data folder what its links lead
    // to, as QSaveFile has always written there.
    QString m_final;
    bool m_failed = false;
    bool m_permissionsGiven = false;
    std::optional<ByteDigest> m_digest;
};

// What a SaveFile committed at a save set's staged name ("<target>.corvanta-nuevo-<id>") held,
// as ByteDigest's result, taken while it was written; taking it forgets it. Empty for a path
// no SaveFile committed so since.
QByteArray takeWrittenDigest(const QString &path);
void noteWritten(const QString &path, const QByteArray &digest);

// The tag of what a SaveFile writes before its commit.
inline constexpr char kSaveTemporaryTag[] = ".corvanta-tmp";

// Renames `from` over `to` in one step; the previous `to` goes. False on failure.
bool replaceFile(const QString &from, const QString &to);
// True when `path` is gone afterwards (a missing file is fine).
bool removeFile(const QString &path);

// What is on the disk for good. Until one of these returns true, a power cut may lose what was
// written since (bytes of a file, or names made, renamed or removed in a folder), in any order:
// each step a protocol takes after relying on them comes after one. Every durable write of the
// save layer and the installers goes through these or notes SaveEvent::Synced itself, which the
// tests' power cut reads as the point up to which a file or folder survives. False, with errno
// set, when the system refuses.
// The bytes of the open file `fd`, which stands at `path` (told to the seam).
bool syncFile(int fd, const QString &path);
// The names in `folder`: the renames, links and removals made in it.
bool syncFolder(const QString &folder);
// The time this process has spent waiting in those syncs and in a SaveFile's, in nanoseconds
// (a SaveFile's commit counted whole, as QSaveFile syncs within it): what the benchmarks tell
// apart from the rest of a save's time.
qint64 syncNanoseconds();
// Writes `bytes` whole into the new file `name` of the open folder `folder` (opened with
// `extraFlags` beside O_WRONLY|O_CREAT|O_CLOEXEC, for the user alone) and syncs it, shown to the
// seam as `shown`: the copy made where a rename can't cross disks, which must be on the disk
// before the original goes.
bool writeSyncedAt(int folder, const QByteArray &name, const QByteArray &bytes, int extraFlags,
                   const QString &shown);

// Removes what SaveFiles killed before their commit was done left in `folder` (and the folders
// below it, with `subfolders`): files named "<name>.corvanta-tmp" or "<name>.corvanta-tmp.XXXXXX".
// Only regular files of the running user go, never a link, nor anything in a folder that is one.
// The six random letters QSaveFile's own temporary files carried in earlier releases cannot be
// told from a player's name and stay. For the start, while no save can be running in the folder.
void removeInterruptedSaves(const QString &folder, bool subfolders = false);

// Removes what SaveFiles writing `target` left beside it, outside the seam.
void removeTemporariesOf(const QString &target);
// Whether the file name `name` is one a SaveFile writing the file named `written` in the same
// folder left there, killed before its commit.
bool isTemporaryOf(const QString &name, const QString &written);
