#include "platform/ui/toplevel.h"

#include "platform/ui/metrics.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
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

namespace {

// On the screen now. A window hidden again, or one whose owner showed a window of its own
// before it was shown itself, keeps Qt's mark of mapped.
bool onScreen(const QWidget *window)
{
    return window->isVisible() && window->testAttribute(Qt::WA_Mapped);
}

// The frame the desktop drew around a window on the screen, as the window system reports it;
// none before. The widget's own frame is kept from when it was first asked, which for a window
// asked before the desktop framed it is none at all, and a window made before it was shown
// (the owner of the splash) keeps the size it was made with in its frame geometry.
QMargins drawnFrame(const QWidget *window)
{
    if (!onScreen(window) || !window->windowHandle())
        return {};
    return window->windowHandle()->frameMargins();
}

// The frame as the window system has it now.
QRect currentFrame(const QWidget *window)
{
    return window->geometry().marginsAdded(drawnFrame(window));
}

bool framed(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    return !window->windowFlags().testFlag(Qt::FramelessWindowHint) && type != Qt::Popup &&
           type != Qt::ToolTip && type != Qt::SplashScreen;
}

// The frame the desktop draws around a window. Until the window is on the screen the desktop
// has not said, so it is taken from a framed window already there, its owner first: a window
// manager frames windows alike, and a window centered without its caption lands half a caption
// low.
QMargins frameMargins(const QWidget *window)
{
    const QMargins own = drawnFrame(window);
    if (!own.isNull() || onScreen(window) || !framed(window))
        return own;
    QList<const QWidget *> shown;
    if (const QWidget *owner = window->parentWidget())
        shown << owner->window();
    for (const QWidget *w : QApplication::topLevelWidgets())
        shown << w;
    for (const QWidget *w : std::as_const(shown)) {
        if (w != window && onScreen(w) && framed(w) && !drawnFrame(w).isNull())
            return drawnFrame(w);
    }
    return {};
}

// Where the window's frame is, or will be once the desktop draws it.
QRect outerFrame(const QWidget *window)
{
    const QMargins margins = frameMargins(window);
    if (onScreen(window) && margins == drawnFrame(window))
        return currentFrame(window);
    // A window not yet made is placed by its frame's corner.
    if (!window->testAttribute(Qt::WA_WState_Created))
        return {window->pos(), window->size().grownBy(margins)};
    return window->geometry().marginsAdded(margins);
}

// Moves the window so that its frame's top-left corner lands on `topLeft`.
void moveFrameTo(QWidget *window, QPoint topLeft)
{
    // A window not yet made takes its position as its frame's; once made, as that of its
    // client area less the frame it knows of, which may be none yet.
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        window->move(topLeft);
        return;
    }
    const QMargins margins = frameMargins(window);
    const QPoint known = window->geometry().topLeft() - window->pos();
    window->move(topLeft + QPoint(margins.left(), margins.top()) - known);
}

bool centeredOn(const QRect &frame, const QRect &area)
{
    const QPoint offset = frame.center() - area.center();
    return std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2;
}

constexpr char kCenteredProperty[] = "corvantaCenteredOnScreen";
constexpr char kAwaitingFrameProperty[] = "corvantaAwaitingFrame";

void centerFrame(QWidget *window, const QRect &area, const QWidget *owner);

// Centers a window once more when the desktop frames it, for a window centered before it was
// on the screen: its frame was taken from another window's, or was not known at all (the
// first window of a run), and a caption of another height leaves it off center.
class CenterOnceFramed : public QObject
{
public:
    CenterOnceFramed(QWidget *window, const QWidget *owner)
        : QObject(window), m_owner(const_cast<QWidget *>(owner))
    {
        window->setProperty(kAwaitingFrameProperty, true);
        window->installEventFilter(this);
        // The frame may come after the last event the window gets as it opens, a while after
        // on a busy machine; and a window centered as it is shown misses that Show event.
        m_retry.setInterval(20);
        connect(&m_retry, &QTimer::timeout, this, [this] {
            if (++m_tries > kTries)
                m_retry.stop();
            check();
        });
        m_retry.start();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched != parent() ||
            (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show))
            return false;
        if (type == QEvent::Show) {
            m_tries = 0;
            m_retry.start();
        }
        check();
        return false;
    }

private:
    void check()
    {
        auto *window = static_cast<QWidget *>(parent());
        if (drawnFrame(window).isNull())
            return;
        m_retry.stop();
        window->removeEventFilter(this);
        window->setProperty(kAwaitingFrameProperty, false);
        deleteLater();
        const QRect area = m_owner            ? m_owner->frameGeometry()
                           : window->screen() ? window->screen()->availableGeometry()
                                              : QRect();
        if (!area.isNull() && !centeredOn(currentFrame(window), area))
            centerFrame(window, area, m_owner);
    }

    static constexpr int kTries = 150;

    QPointer<QWidget> m_owner;
    QTimer m_retry;
    int m_tries = 0;
};

void centerFrame(QWidget *window, const QRect &area, const QWidget *owner)
{
    QRect frame = outerFrame(window);
    frame.moveCenter(area.center());
    // A frame larger than the area keeps its caption and left edge in it: the player can still
    // move it.
    frame.moveTop(std::max(frame.top(), area.top()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    moveFrameTo(window, frame.topLeft());
    if (!onScreen(window) && framed(window) && !window->property(kAwaitingFrameProperty).toBool())
        new CenterOnceFramed(window, owner);
}

// Centers its window on the screen whenever the program shows it (not when the desktop gives
// it back from the task bar), and again whenever the program resizes it on the screen, as a
// layout that shows more controls does, unless the player had moved it off the centre.
class CenterOnShow : public QObject
{
public:
    explicit CenterOnShow(QWidget *window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent() || event->spontaneous())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show) {
            centerOnScreen(window);
        } else if (event->type() == QEvent::Resize && onScreen(window) && window->screen()) {
            // The frame as it was: the corner stays where it was as the window resizes.
            const auto *resize = static_cast<const QResizeEvent *>(event);
            QRect before = currentFrame(window);
            before.setSize(before.size() - resize->size() + resize->oldSize());
            if (centeredOn(before, window->screen()->availableGeometry()))
                centerOnScreen(window);
        }
        return false;
    }
};

} // namespace

void centerOnScreen(QWidget *window)
{
    if (const QScreen *screen = window->screen())
        centerFrame(window, screen->availableGeometry(), nullptr);
}

void centerOnOwner(QWidget *window, const QWidget *owner)
{
    centerFrame(window, owner->frameGeometry(), owner);
}

void keepCenteredOnScreen(QWidget *window)
{
    if (window->property(kCenteredProperty).toBool())
        return;
    window->setProperty(kCenteredProperty, true);
    new CenterOnShow(window);
}

namespace {

// The margin the classic layouts keep between the last control and the window's edge.
constexpr int kMarginTwips = 120;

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
    const int margin = twipsToPixels(kMarginTwips);
    QSize size = window->size();
    if (right > size.width())
        size.setWidth(right + margin);
    if (bottom > size.height())
        size.setHeight(bottom + margin);
    if (size == window->size())
        return;
    const QRect frame = outerFrame(window);
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const bool centered =
        (owner && centeredOn(frame, owner->frameGeometry())) ||
        (window->screen() && centeredOn(frame, window->screen()->geometry())) ||
        (window->screen() && centeredOn(frame, window->screen()->availableGeometry()));
    const QSize growth = size - window->size();
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(size);
    else
        window->resize(size);
    if (centered)
        moveFrameTo(window, frame.topLeft() - QPoint(growth.width() / 2, growth.height() / 2));
}
