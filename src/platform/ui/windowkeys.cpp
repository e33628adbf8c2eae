#include "platform/ui/windowkeys.h"

#include "platform/ui/help.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

constexpr const char *kKeyRole = "corvantaKeyRole";

bool escape(QWidget *widget, const QKeyEvent &key)
{
    if (QApplication::activePopupWidget() != nullptr)
        return false;
    QWidget *window = widget->window();
    if (qobject_cast<QMessageBox *>(window) != nullptr)
        return false;
    QAbstractButton *wayOut = keyRoleButton(window, KeyRole::Escape);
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
    if (QAbstractButton *button = keyRoleButton(window, KeyRole::Help)) {
        if (button->isEnabled())
            button->click();
    } else {
        showHelp(window, 0);
    }
    return true;
}

} // namespace

void setKeyRole(QAbstractButton *button, KeyRole role)
{
    button->setProperty(kKeyRole, static_cast<int>(role));
}

QAbstractButton *keyRoleButton(QWidget *window, KeyRole role)
{
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        const QVariant declared = button->property(kKeyRole);
        if (button->window() == window && button->isVisible() && declared.isValid() &&
            declared.toInt() == static_cast<int>(role))
            return button;
    }
    return nullptr;
}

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
