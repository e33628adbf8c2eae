#pragma once

#include <QString>

class QWidget;

// Opens the help file "Corvanta.chm" of the program folder with the desktop's
// handler for it. The topic id is kept for the call sites' sake: the desktop
// handlers open the file at its start. Without the file, a Spanish message
// says so.
void showHelp(QWidget *parent, int contextId);

// The help file's full path.
QString helpFilePath();

// The help page a window (or a part of one) is about: F1 opens the context of the nearest widget
// that declares one, from the focus up to its window.
void setHelpContext(QWidget *widget, int contextId);

// The context `widget` or its nearest parent declares, or 0 when none does.
int helpContext(const QWidget *widget);
