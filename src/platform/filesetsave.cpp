#include "platform/filesetsave.h"

#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/ownfiles.h"
#include "platform/pathlooks.h"
#include "platform/savefile.h"
#include "platform/savenames.h"
#include "platform/saverecovery.h"
#include "platform/systemreason.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

using namespace savelayer;

namespace {

// Keeps the previous file under its kept name while the target stays in place: a hard link
// where the file system has them, else the file itself moves aside.
bool keepAside(const QString &target)
{
    if (!allowedSaveStep() ||
        !removeEntry(keptPath(target), {QFileInfo(target).path(), true, false}))
        return false;
    std::error_code ec;
    std::filesystem::create_hard_link(nativePath(target), nativePath(keptPath(target)), ec);
    if (!ec)
        return true;
    ec.clear();
    std::filesystem::rename(nativePath(target), nativePath(keptPath(target)), ec);
    return !ec;
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    SaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

// Removes `path` outside the seam if it is a regular file of the running user.
void dropOwn(const QString &path)
{
    removeEntry(path, {QFileInfo(path).path(), true, false});
}

} // namespace

FileSetSave::FileSetSave(QStringList targets)
    : m_targets(std::move(targets)), m_removed(std::size_t(m_targets.size()), false)
{
    Q_ASSERT(!m_targets.isEmpty());
    for (QString &t : m_targets) {
        t = journalPath(t);
        // A journal names its files one a line: such a name could never be followed back.
        if (std::any_of(t.begin(), t.end(), isControl))
            throw Error(withReason(
                QStringLiteral("No se pudo guardar el archivo %1.").arg(shownPath(t)),
                QStringLiteral("su nombre tiene un salto de línea u otro carácter de control")));
    }
    for (const QString &t : m_targets) {
        // A set cut short that can't be proven is set aside whole, and this save goes on; one
        // that waits for a folder refuses it, as writing over a file of it would lose the save.
        recoverTarget(t);
        // Once recovered, what stands at the tagged names was left by a save that was done but
        // not tidied, killed before it committed, or holds no journal the program can read:
        // nothing else writes these names. Anything not the program's to replace is refused
        // here, named, before anything is written.
        for (const QString &tagged : {keptPath(t), stagedPath(t), markPath(t)}) {
            const QString reason = inTheWay(tagged);
            if (!reason.isEmpty())
                throw Error(withReason(
                    QStringLiteral("No se pudo guardar el archivo %1.").arg(shownPath(tagged)),
                    reason));
            dropOwn(tagged);
        }
        for (const QString &written : {t, stagedPath(t), markPath(t)})
            removeTemporariesOf(written);
    }
}

FileSetSave::~FileSetSave()
{
    if (!m_done) {
        for (qsizetype i = 0; i < m_targets.size(); ++i)
            dropOwn(staging(int(i)));
    }
}

QString FileSetSave::staging(int i) const
{
    return stagedPath(m_targets[i]);
}

void FileSetSave::setRemoved(int i)
{
    m_removed[std::size_t(i)] = true;
}

void FileSetSave::commit()
{
    const QString firstTarget = journalTarget();
    std::vector<bool> existed;
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        const QFileInfo info(m_targets[i]);
        if (isLinkInDataFolder(m_targets[i]))
            throw Error(withReason(
                QStringLiteral("No se pudo escribir el archivo %1.").arg(shownPath(m_targets[i])),
                linkReason()));
        if (info.exists() && !info.isFile())
            throw Error(withReason(
                QStringLiteral("No se pudo escribir el archivo %1.").arg(shownPath(m_targets[i])),
                info.isDir() ? systemReason(EISDIR) : notDataFileReason(m_targets[i])));
        if (!m_removed[std::size_t(i)] && !QFileInfo::exists(staging(int(i))))
            throw Error(
                QStringLiteral("No se pudo escribir el archivo %1.").arg(shownPath(m_targets[i])));
        existed.push_back(QFileInfo::exists(m_targets[i]));
    }
    // Each step names the file it failed on, and the system's reason; the first failure stops
    // the save.
    QString failedPath;
    QString failReason;
    auto attempt = [&](bool ok, const QString &file) {
        if (!ok && failedPath.isEmpty()) {
            failedPath = file;
            failReason = systemReason(errno);
        }
        return failedPath.isEmpty();
    };
    attempt(writeFileBytes(markPath(firstTarget), journalText(firstTarget, m_targets, existed)),
            firstTarget);
    for (qsizetype i = 0; i < m_targets.size() && failedPath.isEmpty(); ++i) {
        if (m_targets[i] != firstTarget)
            attempt(writeFileBytes(markPath(m_targets[i]), partMarkText(m_targets[i], firstTarget)),
                    m_targets[i]);
    }
    for (qsizetype i = 0; i < m_targets.size() && failedPath.isEmpty(); ++i) {
        const QString &t = m_targets[i];
        if (QFileInfo::exists(t) && !attempt(keepAside(t), t))
            break;
        if (m_removed[std::size_t(i)])
            attempt(removeFile(t), t);
        else
            attempt(replaceFile(staging(int(i)), t), t);
    }
    // The save is done once the journal is gone.
    if (failedPath.isEmpty())
        attempt(removeFile(markPath(firstTarget)), firstTarget);
    if (!failedPath.isEmpty()) {
        rollBack();
        throw Error(withReason(
            QStringLiteral("No se pudo guardar el archivo %1.").arg(shownPath(failedPath)),
            failReason));
    }
    m_done = true;
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        removeFile(keptPath(m_targets[i]));
        if (m_targets[i] != firstTarget)
            removeFile(markPath(m_targets[i]));
    }
}

void FileSetSave::rollBack()
{
    try {
        const QString first = journalTarget();
        if (QFileInfo::exists(markPath(first)))
            undoSet(first, kTagged);
    } catch (const Error &) {
        // The device refuses even that: the next recover() puts the files back.
    }
}

QString FileSetSave::journalTarget() const
{
    const QString folder = journalFolder(m_targets);
    for (const QString &t : m_targets) {
        if (QFileInfo(t).path() == folder)
            return t;
    }
    return m_targets[0];
}

void FileSetSave::recover(const QString &target)
{
    try {
        recoverTarget(journalPath(target));
    } catch (const Error &e) {
        // What the disk refused stays for the next touch; the file is read as it stands.
        addNotice(e.description());
    }
}

void FileSetSave::settle(const QString &target)
{
    recoverTarget(journalPath(target));
}

void FileSetSave::recoverFolder(const QString &folder, bool subfolders)
{
    recoverSetsIn(folder, subfolders);
}

QStringList FileSetSave::takeNotices()
{
    return takeSetAsideNotices();
}
