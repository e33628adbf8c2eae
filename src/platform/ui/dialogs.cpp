/*
 * Free functions through which windows ask for files, folders, text and menus, each passed on to
 * the current uiServices(). Around the file dialogs they add a memory of folders: startFolder()
 * supplies the folder when the request has none, and rememberFolder() stores the one chosen. Both
 * find the setting through folderKey(), so each kind of file keeps its own folder.
 */
#include "platform/ui/dialogs.h"

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kFoldersSection = QStringLiteral("Carpetas");

// The setting that remembers the folder of one kind of file: the extension of the filter's
// first pattern ("tqr"), or "*" for a filter of every file.
QString folderKey(const QString &filter)
{
    // "*.TQR;*.txt" gives "tqr"; "*.*" has no letter, digit or underscore after the point, so it
    // gives "*".
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    const QRegularExpressionMatch m = pattern.match(filter);
    return m.hasMatch() ? m.captured(1).toLower() : QStringLiteral("*");
}

QString documentsFolder()
{
    const QString documents = specialFolder(kFolderDocuments);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Later stores nothing here and leaves rememberFolder() to the caller.
enum class Remember
{
    Now,
    Later
};

// The request is a copy, so its folder can be filled in without touching the caller's. An empty
// path means cancelled, and then nothing is remembered.
QString runFileDialog(QWidget *parent, FileRequest request, bool save, Remember remember)
{
    if (request.folder.isEmpty())
        request.folder = startFolder(request.filter);
    const QString path = save ? uiServices().saveFileName(parent, request)
                              : uiServices().openFileName(parent, request);
    if (!path.isEmpty() && remember == Remember::Now)
        rememberFolder(request.filter, path);
    return path;
}

} // namespace

void rememberFolder(const QString &filter, const QString &path)
{
    try {
        // The folder holding the path is stored: "/datos/uno.tqr" leaves "/datos".
        Settings::save(QString::fromLatin1(Settings::kMainApp), kFoldersSection, folderKey(filter),
                       QFileInfo(path).absolutePath());
    } catch (const Error &) {
        // Only the start of the next dialog is lost; the file itself is the caller's.
    }
}

QString startFolder(const QString &filter)
{
    const QString last =
        Settings::get(QString::fromLatin1(Settings::kMainApp), kFoldersSection, folderKey(filter));
    // A remembered folder may have been deleted or be on a disk that is gone, so it is checked at
    // each use.
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : documentsFolder();
}

QString openFileDialog(QWidget *parent, const FileRequest &request)
{
    return runFileDialog(parent, request, false, Remember::Now);
}

QString saveFileDialog(QWidget *parent, const FileRequest &request)
{
    return runFileDialog(parent, request, true, Remember::Now);
}

QString saveFileDialogForWrite(QWidget *parent, const FileRequest &request)
{
    return runFileDialog(parent, request, true, Remember::Later);
}

QString chooseFolder(QWidget *owner, const QString &title)
{
    return uiServices().folderName(owner, title);
}

QString inputBox(QWidget *parent, const QString &prompt, const QString &title,
                 const QString &defaultText)
{
    return uiServices().inputText(parent, InputRequest{prompt, title, defaultText});
}

int runModal(QDialog &dialog)
{
    return uiServices().runModal(dialog);
}

QAction *runPopupMenu(QMenu &menu, const QPoint &globalPos)
{
    return uiServices().runPopupMenu(menu, globalPos);
}

QString qtFileFilter(const QString &filter)
{
    if (filter.trimmed().isEmpty())
        return QStringLiteral("Todos los archivos (*)");
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Steps by description and pattern together; a last part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QString patterns = parts.at(i + 1).trimmed();
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that already shows its patterns, as "Textos (*.txt)" does, is not given
        // them twice.
        if (description.contains(QLatin1Char('(') + patterns + QLatin1Char(')')))
            entries << description;
        else
            entries << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}
