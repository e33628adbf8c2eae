/*
 * Derives the names of a set's files beside a target, and absolute forms of paths, by string work
 * alone: no file is opened or changed.
 */
#include "platform/savenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace savelayer {

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString stagedPath(const QString &target, const SetNames &n)
{
    return target + QLatin1String(n.staged);
}

QString keptPath(const QString &target, const SetNames &n)
{
    return target + QLatin1String(n.kept);
}

QString markPath(const QString &target, const SetNames &n)
{
    return target + QLatin1String(n.saving);
}

SetSuffixes suffixesOf(const QByteArray &id)
{
    // Only the copies carry the id; the journal's ending stays fixed, so recovery finds it from
    // the target's name alone.
    const QString dash = QLatin1Char('-') + QString::fromLatin1(id);
    return {QLatin1String(kTagged.staged) + dash, QLatin1String(kTagged.kept) + dash,
            QLatin1String(kTagged.saving)};
}

QString cleanFolderOf(const QString &path)
{
    // Made absolute first, so a bare "red13.tqr" gives the current folder, not "."; links are not
    // resolved.
    return QDir::cleanPath(QFileInfo(QFileInfo(path).absoluteFilePath()).path());
}

bool isControl(QChar c)
{
    // Includes tab and newline, which separate a journal's fields and lines.
    return c.category() == QChar::Other_Control;
}

// The path as the program writes it in a journal: absolute, without "." or ".." steps.
QString journalPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace savelayer
