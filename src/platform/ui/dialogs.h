#pragma once

#include "platform/ui/uiservices.h"

// File dialogs, the folder picker, input boxes, modal windows and pop-up
// menus; all go through uiServices() so tests can script them.

// The chosen path, or "" when the user cancels. The save dialog never asks
// about replacing an existing file: callers that must ask do it themselves.
// A request without a folder starts in the folder last chosen for the same
// kind of file (the first pattern of the filter), else in the user's
// documents folder; never in the program's folder.
QString openFileDialog(QWidget *parent, const FileRequest &request);
QString saveFileDialog(QWidget *parent, const FileRequest &request);
// As saveFileDialog, for a file that may yet fail to be written: the chosen folder is
// remembered only when the caller, once the file is written, calls rememberFolder.
QString saveFileDialogForWrite(QWidget *parent, const FileRequest &request);
// The next dialog with this filter starts in the folder of `path`.
void rememberFolder(const QString &filter, const QString &path);

// The folder a file dialog with this filter starts in when the caller gives none.
QString startFolder(const QString &filter);

// The folder picker: the chosen folder's path without a trailing "/" (except
// the root), or "" when the user cancels.
QString chooseFolder(QWidget *owner, const QString &title = {});

// The text typed, or "" when the user cancels.
QString inputBox(QWidget *parent, const QString &prompt, const QString &title = {},
                 const QString &defaultText = {});

// Shows the dialog modally (exec() outside tests) and returns its result.
int runModal(QDialog &dialog);

// Shows the pop-up menu at a global position; the action chosen or nullptr.
QAction *runPopupMenu(QMenu &menu, const QPoint &globalPos);

// Converts a classic "Text (*.ext)|*.ext|" filter to Qt's form; a filter
// without "|" is returned as it is, and no filter offers every file.
QString qtFileFilter(const QString &filter);
