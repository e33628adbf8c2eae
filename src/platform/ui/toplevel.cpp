#include "platform/ui/toplevel.h"

#include "platform/ui/metrics.h"
#include "platform/ui/twips.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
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

QPoint besideOwner(const QWidget *owner, int leftTwips, int topTwips)
{
    const QRect frame = owner->frameGeometry();
    // The caption the desktop drew, none where it draws no frame.
    const int caption = std::max(owner->geometry().top() - frame.top(), 0);
    return {frame.left() + twipsToPixels(leftTwips),
            frame.top() + caption + menuBarHeightPixels() + twipsToPixels(topTwips)};
}

void centerOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

namespace {

// The margin the classic layouts keep between the last control and the window's edge.
constexpr int MarginTwips = 120;

bool centredOn(const QRect &frame, const QRect &area)
{
    const QPoint offset = frame.center() - area.center();
    return std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2;
}

} // namespace

WindowFit::WindowFit(QObject *parent) : QObject(parent) {}

bool WindowFit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && !window->layout() && !qobject_cast<QMainWindow *>(window))
            fit(window);
    }
    return false;
}

void WindowFit::fit(QWidget *window)
{
    int right = 0;
    int bottom = 0;
    for (const QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->isHidden())
            continue;
        right = std::max(right, child->geometry().right() + 1);
        bottom = std::max(bottom, child->geometry().bottom() + 1);
    }
    const int margin = twipsToPixels(MarginTwips);
    QSize size = window->size();
    if (right > size.width())
        size.setWidth(right + margin);
    if (bottom > size.height())
        size.setHeight(bottom + margin);
    if (size == window->size())
        return;
    const QRect frame = window->frameGeometry();
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const bool centred =
        (owner && centredOn(frame, owner->frameGeometry())) ||
        (window->screen() && centredOn(frame, window->screen()->geometry())) ||
        (window->screen() && centredOn(frame, window->screen()->availableGeometry()));
    const QSize growth = size - window->size();
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(size);
    else
        window->resize(size);
    if (centred)
        window->move(window->pos() - QPoint(growth.width() / 2, growth.height() / 2));
}
