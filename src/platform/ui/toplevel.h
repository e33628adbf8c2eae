#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Shows a window of its own over `owner`, active, once `owner` is on the screen. The window
// becomes a modeless dialog window transient for `owner`, so a window manager keeps it above
// `owner` even when `owner` is clicked, or mapped or activated after this call (as happens for
// windows opened while the main window is being shown at start-up).
void showAbove(QWidget *window, QWidget *owner);

// Moves a window to `topLeft`, or as near as keeps it whole on the available part of the owner's
// screen. A window wider than the owner's room right of `topLeft` reaches past the owner's edge
// rather than cover part of what lies left of that point.
void placeNear(QWidget *window, QPoint topLeft, const QWidget *owner);

// The point `leftTwips` right of the owner's left edge and `topTwips` below its caption and
// menu bar, where windows docked beside the main window go. Every such window takes its place
// from here, so a window placed once and docked again later lands on the same spot.
QPoint besideOwner(const QWidget *owner, int leftTwips, int topTwips);

// Centers a window's frame, caption included, on the available part of its screen; a window not
// yet shown is given the frame of the windows the desktop already shows, or, with none shown
// yet, is centered again as the desktop frames it.
void centerOnScreen(QWidget *window);
// Centers a window's frame on its owner's frame, captions included.
void centerOnOwner(QWidget *window, const QWidget *owner);
// Centers the window as above each time it is shown, at the size it is shown with, and keeps
// it centered as the program resizes it while it shows (not once the player moved it away).
void keepCenteredOnScreen(QWidget *window);

// Top-level windows laid out by hand from the classic layouts in twips: as one is shown, it grows
// until every control it shows lies inside it with the layouts' margin, since the desktop's fonts
// and controls can take more room than the layout gave them. A window centered on its owner or on
// the screen stays centered. Windows with a layout of Qt's size themselves and are left alone.
// Installed on the application.
class WindowFit : public QObject
{
    Q_OBJECT
public:
    explicit WindowFit(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The growth itself, for a window shown some other way.
    static void fit(QWidget *window);
};
