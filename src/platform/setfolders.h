#pragma once

// The folders of a save set, each opened once from the folder its journal sits in as that is
// reached now, and the steps of a recovery made by name inside them (`openat`, `renameat`,
// `unlinkat`); and which names a journal or mark of each kind of set may give. Shared by the
// recovery of this release's sets and of earlier releases'. Internal to src/platform.
#include "platform/savefault.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

struct stat;

namespace savelayer {

QString folderOf(const QString &path);
QString fileNameOf(const QString &path);
// The program's data folder, clean.
QString dataFolder();
// One step of a name: not empty, not "." or "..", no slash, no control character.
bool plainName(const QString &step);
// Whether a set in `folder` is a document's: any folder but the data folder and those below it.
bool documentFolder(const QString &folder);
// The name without its last extension: a document's files share it.
QString stemOf(const QString &name);
// `name` with the stem `from` it starts with replaced by `to`.
QString renamed(const QString &name, const QString &from, const QString &to);
// Whether `rel` is a name a journal or mark in `folder` may give: only what that kind of set
// writes, in its own folders.
bool validRelative(const QString &rel, const QString &folder);

// A name a set acts on: the open folder it is in and its name there.
struct Place
{
    int folder = -1;
    QString name;
    QString shown; // for messages and the seam
    int error = 0; // why its folder could not be opened
    bool valid() const { return folder >= 0; }
    // Its folder is not there now (a disk unplugged, no permission, a name that leads nowhere),
    // rather than a link or a file where a journal of a writer that follows no link expects a
    // folder.
    bool away() const { return folder < 0 && error != ELOOP && error != ENOTDIR; }
};

// The folders of a set, each opened once from the folder its journal sits in as that is
// reached now, whatever path the writer reached it by: every step of the recovery is made by
// names inside them.
class SetFolders
{
public:
    SetFolders(QString folder, bool noLinks) : m_path(std::move(folder)), m_noLinks(noLinks) {}
    ~SetFolders()
    {
        for (const int fd : std::as_const(m_fds)) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    SetFolders(const SetFolders &) = delete;
    SetFolders &operator=(const SetFolders &) = delete;

    const QString &path() const { return m_path; }
    int root() { return open(QString()); }

    // Where `rel`, a name validRelative() accepts, lies; invalid when its folder can't be
    // reached.
    Place place(const QString &rel)
    {
        const qsizetype slash = rel.lastIndexOf(QLatin1Char('/'));
        Place p;
        const QString in = slash < 0 ? QString() : rel.first(slash);
        p.folder = open(in);
        p.error = m_errors.value(in);
        p.name = rel.mid(slash + 1);
        p.shown = QDir::cleanPath(m_path + QLatin1Char('/') + rel);
        return p;
    }

    // Makes the renames and removals in every folder opened durable, as the save seam is told.
    void sync()
    {
        for (auto it = m_fds.constBegin(); it != m_fds.constEnd(); ++it) {
            if (*it >= 0 && ::fsync(*it) == 0)
                noteSaveEvent(SaveEvent::Synced,
                              it.key().isEmpty() ? m_path : m_path + QLatin1Char('/') + it.key());
        }
    }

private:
    int open(const QString &rel)
    {
        const auto known = m_fds.constFind(rel);
        if (known != m_fds.constEnd())
            return *known;
        int fd = -1;
        constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
        if (rel.isEmpty() || rel == QLatin1String("..")) {
            const QString folder = rel.isEmpty() ? m_path : folderOf(m_path);
            fd = ::open(QFile::encodeName(folder).constData(), kFlags);
        } else {
            const qsizetype slash = rel.lastIndexOf(QLatin1Char('/'));
            const int parent = open(slash < 0 ? QString() : rel.first(slash));
            if (parent < 0)
                errno = m_errors.value(slash < 0 ? QString() : rel.first(slash));
            else
                fd = ::openat(parent, QFile::encodeName(rel.mid(slash + 1)).constData(),
                              kFlags | (m_noLinks ? O_NOFOLLOW : 0));
        }
        m_fds.insert(rel, fd);
        if (fd < 0)
            m_errors.insert(rel, errno);
        return fd;
    }

    QString m_path;
    bool m_noLinks;
    QHash<QString, int> m_fds;
    QHash<QString, int> m_errors;
};

bool statAt(const Place &p, const QString &suffix, struct stat &st);
bool existsAt(const Place &p, const QString &suffix = {});
// A regular file of the running user at `p` + `suffix`.
bool ownAt(const Place &p, const QString &suffix);
// Nothing there (in a folder that could be opened), or a regular file of the running user.
bool absentOrOwnAt(const Place &p, const QString &suffix);
// A removal of the recovery, a step of the save seam: only a regular file, of the running user
// unless `anyOwner`.
bool removeAt(const Place &p, const QString &suffix, bool anyOwner = false);
// The lines of the running user's small file `name` in the open folder `folder`; none for
// anything else there.
QList<QByteArray> readLines(int folder, const QString &name);

// The set stays as it is, journal and all, and is settled at a later touch: what stands is
// read meanwhile, and may be a mix.
[[noreturn]] void failRecovery(const QString &target, const QString &reason = {});

} // namespace savelayer
