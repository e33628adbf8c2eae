/*
 * Watches push buttons alone, turning a plain Enter into a click and marking the window as used by
 * keyboard when a button gets the focus.
 */
#include "platform/ui/buttonkeys.h"

#include <QKeyEvent>
#include <QPushButton>

ButtonKeys::ButtonKeys(QObject *parent) : QObject(parent) {}

bool ButtonKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *button = qobject_cast<QPushButton *>(watched);
    if (!button)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier, so it is dropped before the test; Ctrl+Enter
        // is still left to Qt.
        const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
        if (!enter || others != Qt::NoModifier || !button->isEnabled() || !button->hasFocus())
            return false;
        // A held key clicks once: its repeats are swallowed without another click.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
    case QEvent::FocusIn:
        // Styles draw the focus mark only in a window where the focus moved by keyboard.
        if (QWidget *window = button->window();
            !window->testAttribute(Qt::WA_KeyboardFocusChange)) {
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            button->update();
        }
        return false;
    default:
        return false;
    }
}
