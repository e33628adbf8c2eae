#pragma once

class QWidget;

// Shows a window of its own over `owner`, active, once `owner` is on the screen. The window
// becomes transient for `owner`, so a window manager keeps it above `owner` even when `owner`
// is mapped or activated after this call (as happens for windows opened while the main window
// is being shown at start-up).
void showAbove(QWidget *window, QWidget *owner);
