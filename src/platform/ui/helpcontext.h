#pragma once

class QWidget;

// The help page a window (or a part of one) is about: F1 opens the context of the nearest widget
// that declares one, from the focus up to its window.
void setHelpContext(QWidget *widget, int contextId);

// The context `widget` or its nearest parent declares, or 0 when none does.
int helpContext(const QWidget *widget);

// The context `widget` itself declares, or 0.
int declaredHelpContext(const QWidget *widget);

// A control the guide asks the player to press, which the help leaves in sight where it first
// opens beside the window that holds it.
void keepInSightOfHelp(QWidget *widget);
bool keptInSightOfHelp(const QWidget *widget);
