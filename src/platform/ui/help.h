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
