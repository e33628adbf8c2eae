#include "platform/ui/toplevel.h"

#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

void showAbove(QWidget *window, QWidget *owner)
{
    // Window managers keep a window above its owner only when told it is the owner's
    // (WM_TRANSIENT_FOR), which Qt says of dialog windows, not of plain ones.
    const Qt::WindowFlags flags = (window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
    if (window->parentWidget() != owner || window->windowFlags() != flags) {
        const QPoint position = window->pos();
        window->setParent(owner, flags);
        window->move(position);
    }
    // Deferred so that it happens after the owner's own show and activation.
    QTimer::singleShot(0, window, [window = QPointer<QWidget>(window)] {
        if (!window)
            return;
        window->show();
        window->raise();
        window->activateWindow();
    });
}

void placeNear(QWidget *window, QPoint topLeft, const QWidget *owner)
{
    const QSize size = window->frameGeometry().size();
    const QRect ownerFrame = owner->frameGeometry();
    if (topLeft.x() + size.width() > ownerFrame.right() + 1)
        topLeft.setX(std::max(ownerFrame.right() + 1 - size.width(), ownerFrame.left()));
    if (const QScreen *screen = owner->screen()) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(std::max(std::min(topLeft.x(), area.right() + 1 - size.width()), area.left()));
        topLeft.setY(
            std::max(std::min(topLeft.y(), area.bottom() + 1 - size.height()), area.top()));
    }
    window->move(topLeft);
}
