#pragma once

#include <QPoint>

class QWidget;

// Shows a window of its own over `owner`, active, once `owner` is on the screen. The window
// becomes a modeless dialog window transient for `owner`, so a window manager keeps it above
// `owner` even when `owner` is clicked, or mapped or activated after this call (as happens for
// windows opened while the main window is being shown at start-up).
void showAbove(QWidget *window, QWidget *owner);

// Moves a window to `topLeft`, or as near as keeps it whole: not past the right edge of `owner`
// where it fits beside it, and always on the available part of the owner's screen.
void placeNear(QWidget *window, QPoint topLeft, const QWidget *owner);
