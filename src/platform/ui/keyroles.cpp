#include "platform/ui/keyroles.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char *kKeyRole = "corvantaKeyRole";

} // namespace

void setKeyRole(QAbstractButton *button, KeyRole role)
{
    button->setProperty(kKeyRole, static_cast<int>(role));
    // A dialog's Enter presses its default button, and Qt makes the first button that may be one
    // the default: Enter in a box or a drop-down would open the help.
    if (auto *push = qobject_cast<QPushButton *>(button); push && role == KeyRole::Help)
        push->setAutoDefault(false);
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
