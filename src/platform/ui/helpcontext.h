#pragma once

class QWidget;

// The help page a window (or a part of one) is about: F1 opens the context of the nearest widget
// that declares one, from the focus up to its window.
void setHelpContext(QWidget *widget, int contextId);

// The context `widget` or its nearest parent declares, or 0 when none does.
int helpContext(const QWidget *widget);

// The context `widget` itself declares, or 0.
int declaredHelpContext(const QWidget *widget);

// How much a control matters to the player while the help is open: the help leaves it in sight
// where it first opens, while it shows.
enum class HelpSight
{
    None,
    // Always pressed on the way (the step buttons): covered only where nothing else is left.
    First,
    // Named by the guide's step under way, which shows it: next after those.
    Then,
};
void keepInSightOfHelp(QWidget *widget, HelpSight sight = HelpSight::First);
HelpSight keptInSightOfHelp(const QWidget *widget);
