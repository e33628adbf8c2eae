#include "platform/ui/windowkeys.h"

#include "platform/ui/help.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <initializer_list>

namespace {

constexpr const char *kKeyRole = "corvantaKeyRole";

// The window's own visible button declared for `role`. Until every window declares its buttons,
// a window that declares none for the role is still searched by caption.
QAbstractButton *windowButton(QWidget *window, KeyRole role,
                              std::initializer_list<QStringView> captions)
{
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        const QVariant declared = button->property(kKeyRole);
        if (button->window() == window && button->isVisible() && declared.isValid() &&
            declared.toInt() == static_cast<int>(role))
            return button;
    }
    for (QStringView caption : captions) {
        for (QAbstractButton *button : buttons) {
            if (button->window() == window && button->isVisible() &&
                qobject_cast<QPushButton *>(button) != nullptr &&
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
    QAbstractButton *wayOut =
        windowButton(window, KeyRole::Escape, {u"Salir", u"Cancelar", u"Aceptar"});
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
    if (QAbstractButton *button = windowButton(window, KeyRole::Help, {u"Ayuda"})) {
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
