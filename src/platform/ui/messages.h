#pragma once

#include "platform/ui/uiservices.h"

// Message boxes titled with the program's name; all go through uiServices().
namespace Messages {

inline constexpr char kTitle[] = "Corvanta";

// Information icon, OK button.
void information(QWidget *parent, const QString &text);

// Question icon with the buttons and default given; returns the button pressed.
Answer question(QWidget *parent, const QString &text, Buttons buttons, Answer defaultAnswer);

// Whether the "Error: " box carries the information icon or none.
enum class ErrorIcon
{
    Information,
    None
};

// "Error: " + description with an OK button.
void error(QWidget *parent, const QString &description, ErrorIcon icon = ErrorIcon::Information);

// A short word beside a control, such as why a box refused a key: no box, the focus stays where
// it is and the player types on.
void notice(QWidget *beside, const QString &text);

// Any other box (for example OK with a question icon, or a Help button).
Answer show(QWidget *parent, const Message &message);

} // namespace Messages
