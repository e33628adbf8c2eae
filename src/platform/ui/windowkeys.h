#pragma once

#include <QObject>

class QAbstractButton;
class QWidget;

// The button of its window that a key presses. A window declares its own: the name of a caption
// says nothing about which button is the way out of a given window.
enum class KeyRole
{
    // Pressed by Escape: the window's way out ("&Salir", "&Cancelar", or its only "&Aceptar").
    Escape,
    // Pressed by F1: the window's help button. Enter never presses it but where it has the focus.
    Help
};

void setKeyRole(QAbstractButton *button, KeyRole role);

// The visible button of `window` declared for `role`, or null: the one the key presses.
QAbstractButton *keyRoleButton(QWidget *window, KeyRole role);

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
class WindowKeys : public QObject
{
    Q_OBJECT
public:
    explicit WindowKeys(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};
