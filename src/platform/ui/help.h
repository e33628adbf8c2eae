#pragma once

#include "platform/ui/helpcontext.h"

#include <QString>

class QWidget;

// The pages every window can open by number: the getting-started guide and the glossary.
inline constexpr int kHelpGettingStarted = 1;
inline constexpr int kHelpGlossary = 2;

// Opens the help window (one for the program; an open one is raised) at the page declared for
// `contextId`, or, for 0 or a number without a page, at the getting-started guide; 0 leaves an
// open help window at its page. It opens beside the asking window (HelpWindow::placeFor) and is
// never modal: opened from a modal window, it answers the player beside it. Without a usable
// help file, a Spanish message says how to have it back.
void showHelp(QWidget *parent, int contextId);

// The same from a message box that waits for its answer: the help is modal, and this returns
// once the player closed it, so the box can show again without blocking it.
void showHelpAndWait(QWidget *parent, int contextId);

// The help file: beside the program (a build) or in the installation's shared data folder;
// "" when neither has it.
QString helpFilePath();

// The help file to read instead of the installed one; "" goes back to it. For tests.
void useHelpFile(const QString &path);
