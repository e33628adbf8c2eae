/*
 * Turns each common kind of box into a Message and sends it through show() to uiServices(), the
 * one place where boxes are opened. A notice goes to the same service directly, as it has no
 * buttons and no answer.
 */
#include "platform/ui/messages.h"

namespace Messages {

void information(QWidget *parent, const QString &text)
{
    show(parent, Message{text, Icon::Information, Buttons::Ok, Answer::Ok, 0});
}

Answer question(QWidget *parent, const QString &text, Buttons buttons, Answer defaultAnswer)
{
    return show(parent, Message{text, Icon::Question, buttons, defaultAnswer, 0});
}

void error(QWidget *parent, const QString &description, ErrorIcon icon)
{
    // ErrorIcon::None gives a box without an icon.
    show(parent, Message{QStringLiteral("Error: ") + description,
                         icon == ErrorIcon::Information ? Icon::Information : Icon::None,
                         Buttons::Ok, Answer::Ok, 0});
}

void notice(QWidget *beside, const QString &text)
{
    uiServices().showNotice(beside, text);
}

Answer show(QWidget *parent, const Message &message)
{
    return uiServices().showMessage(parent, message);
}

} // namespace Messages
