#include "platform/ui/uiservices.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr char kName[] = "avisoCaja";

// A balloon under a control: a tool-tip window, which never takes the focus, that stays for a
// time the text needs to be read and goes with its control.
class Balloon : public QLabel
{
public:
    explicit Balloon(QWidget *window) : QLabel(window, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setObjectName(QString::fromLatin1(kName));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setWordWrap(true);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QToolTip::palette());
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(4);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
    }

    void say(QWidget *beside, const QString &text)
    {
        if (m_beside != beside) {
            if (m_beside)
                m_beside->removeEventFilter(this);
            m_beside = beside;
            beside->installEventFilter(this);
        }
        setText(text);
        // One line where it fits in a width a glance takes in, wrapped beyond it.
        const int natural = fontMetrics().horizontalAdvance(text) + 2 * (margin() + frameWidth());
        const int wide = std::min(natural + 2, std::max(beside->width(), 360));
        // A label's height for a width is never less than its minimum: the last text's, here.
        setMinimumSize(0, 0);
        setFixedSize(wide, heightForWidth(wide));
        QPoint at = beside->mapToGlobal(QPoint(0, beside->height() + 2));
        if (const QScreen *screen = beside->screen()) {
            const QRect room = screen->availableGeometry();
            at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
            if (at.y() + height() > room.bottom())
                at.setY(beside->mapToGlobal(QPoint(0, 0)).y() - height() - 2);
        }
        move(at);
        show();
        // About a second to read every fifteen characters, never less than four.
        m_timer.start(std::max(4000, int(text.size()) * 70));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_beside) {
            switch (event->type()) {
            case QEvent::Hide:
            case QEvent::FocusOut:
            case QEvent::Move:
            case QEvent::Destroy:
                hide();
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    QPointer<QWidget> m_beside;
    QTimer m_timer;
};

// One balloon a window, which owns it.
Balloon &balloonOf(QWidget &window)
{
    for (QObject *child : window.children()) {
        if (child->objectName() == QLatin1String(kName)) {
            if (auto *shown = dynamic_cast<Balloon *>(child))
                return *shown;
        }
    }
    return *new Balloon(&window);
}

} // namespace

void UiServices::showNotice(QWidget *beside, const QString &text)
{
    if (beside == nullptr || text.isEmpty())
        return;
    balloonOf(*beside->window()).say(beside, text);
}
