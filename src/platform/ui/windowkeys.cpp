#include "platform/ui/windowkeys.h"

#include "platform/ui/help.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <initializer_list>

namespace {

// The window's own visible push button whose caption, without its "&", is the first of
// `captions` that one of them has.
QPushButton *windowButton(QWidget *window, std::initializer_list<QStringView> captions)
{
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QStringView caption : captions) {
        for (QPushButton *button : buttons) {
            if (button->window() == window && button->isVisible() &&
                button->text().remove(u'&').trimmed().compare(caption, Qt::CaseInsensitive) == 0)
                return button;
        }
    }
    return nullptr;
}

bool escape(QWidget *widget, const QKeyEvent &key)
{
    if (QApplication::activePopupWidget() != nullptr)
        return false;
    QWidget *window = widget->window();
    if (qobject_cast<QMessageBox *>(window) != nullptr)
        return false;
    QPushButton *wayOut = windowButton(window, {u"Salir", u"Cancelar", u"Aceptar"});
    if (wayOut == nullptr)
        return false;
    if (!key.isAutoRepeat() && wayOut->isEnabled())
        wayOut->click();
    return true;
}

bool help(QWidget *widget, const QKeyEvent &key)
{
    if (QApplication::activePopupWidget() != nullptr)
        return false;
    if (key.isAutoRepeat())
        return true;
    QWidget *window = widget->window();
    if (QPushButton *button = windowButton(window, {u"Ayuda"})) {
        if (button->isEnabled())
            button->click();
    } else {
        showHelp(window, 0);
    }
    return true;
}

} // namespace

WindowKeys::WindowKeys(QObject *parent) : QObject(parent) {}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto &key = *static_cast<const QKeyEvent *>(event);
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    switch (key.key()) {
    case Qt::Key_Escape:
        return escape(widget, key);
    case Qt::Key_F1:
        return help(widget, key);
    default:
        return false;
    }
}
