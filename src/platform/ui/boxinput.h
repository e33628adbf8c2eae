#pragma once

#include <QObject>

// Text that reaches a box or a grid by another road than its keys: an input method's commit
// (dead keys, compose), the middle-click paste of the selection, a drop. The windows check what
// is typed into their boxes and grids key by key, so that text is typed into the control as its
// keys, through the same checks and with the same messages. A box takes such a text whole or not
// at all: at the first character it refuses, it goes back to what it held, and a number is never
// left with the part of a text that came before a letter.
// A box's context menu offers no entry that edits it, as its editing shortcuts do nothing
// (WindowKeys): "Copiar" and "Seleccionar todo" stay. A read-only box takes no text by any road.
// The free-text boxes of the file and input dialogs keep Qt's own ways. Installed on the
// application.
class BoxInput : public QObject
{
    Q_OBJECT
public:
    explicit BoxInput(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};
