#pragma once

#include "platform/ui/keyroles.h"

#include <QObject>

class QWidget;

// The file and input dialogs take free text (a name, a path) under no rule of ours, so a pasted
// name is as good as a typed one in their boxes.
bool takesFreeText(const QWidget &box);

// Keys that every window of the program answers alike, installed on the application:
// - Escape presses the window's visible button declared for KeyRole::Escape, before the control
//   with the focus sees the key, as a cancel button does. While that button is disabled Escape
//   does nothing, so a window never closes under a running job. A window that declares none
//   keeps Escape to itself (a dialog closes), whatever its captions say. An open drop-down or
//   menu keeps Escape to close itself, and Qt's message boxes their own.
// - F1 presses the window's visible KeyRole::Help button, or opens the help when it has none. An
//   open menu keeps F1 for the topic of its own entries.
// - In a grid or a box only a printable character, with no Ctrl or Alt, comes with its text: the
//   keys that move or copy (Tab, Enter, Escape, Ctrl+C, Alt+letter...) reach the control and its
//   window without one, so no window takes them for a typed character. Backspace and Delete keep
//   theirs, and with Ctrl or Alt erase nothing. A box's own editing shortcuts (paste, cut, undo,
//   redo, erase a word or the line) work where the box has a rule on its value (BoxRule), which
//   judges what they make of it; elsewhere they do nothing. The file and input dialogs, whose
//   boxes take free text, keep them.
// - A click on a tab takes the keyboard into the tab's page where it was elsewhere, so F1 there
//   opens the tab's own help.
class WindowKeys : public QObject
{
    Q_OBJECT
public:
    explicit WindowKeys(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};
