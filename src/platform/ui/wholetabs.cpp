#include "platform/ui/wholetabs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <numeric>

WholeTabs::WholeTabs(QTabWidget *tabs) : QObject(tabs), m_tabs(tabs), m_arrows(new QWidget(tabs))
{
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
    setControlName(m_arrows, Controls::arrows);
    auto *row = new QHBoxLayout(m_arrows);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (auto [button, arrow, name] : {std::tuple{&m_before, Qt::LeftArrow, Controls::before},
                                       std::tuple{&m_after, Qt::RightArrow, Controls::after}}) {
        *button = new QToolButton(m_arrows);
        setControlName(*button, name);
        (*button)->setArrowType(arrow);
        (*button)->setAutoRaise(true);
        (*button)->setFocusPolicy(Qt::NoFocus);
        row->addWidget(*button);
    }
    connect(m_before, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_after, &QToolButton::clicked, this, [this] { step(1); });
    m_arrows->hide();
    connect(tabs, &QTabWidget::currentChanged, this, &WholeTabs::layOut);
    tabs->installEventFilter(this);
    tabs->tabBar()->installEventFilter(this);
}

bool WholeTabs::eventFilter(QObject *watched, QEvent *event)
{
    if (!tabsAlive())
        return false;
    if (watched == m_tabs->tabBar() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        placeArrows();
        return false;
    }
    if (watched == m_tabs && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        if (event->type() == QEvent::Show)
            m_widths.clear(); // the fonts the tabs are drawn with are in place by now
        layOut();
    }
    return false;
}

void WholeTabs::step(int by)
{
    const int next = m_tabs->currentIndex() + by;
    if (next >= 0 && next < m_tabs->count())
        m_tabs->setCurrentIndex(next);
}

// The tab widget deletes its pages and its tab row from QWidget's destructor, when it is a
// QTabWidget no more, and that still sends events here and emits currentChanged: neither may
// reach it as a tab widget then. The parent is the tab widget's QObject part, which lasts.
bool WholeTabs::tabsAlive() const
{
    return qobject_cast<QTabWidget *>(parent()) != nullptr;
}

void WholeTabs::layOut()
{
    if (m_layingOut || !tabsAlive() || m_tabs->count() == 0)
        return;
    const QScopedValueRollback guard(m_layingOut, true);
    const int count = m_tabs->count();
    if (m_widths.size() != count) {
        for (int i = 0; i < count; ++i)
            if (!m_tabs->isTabVisible(i))
                m_tabs->setTabVisible(i, true);
        m_widths.clear();
        for (int i = 0; i < count; ++i)
            m_widths << m_tabs->tabBar()->tabRect(i).width();
    }
    const int current = std::max(m_tabs->currentIndex(), 0);
    const bool allFit = std::accumulate(m_widths.cbegin(), m_widths.cend(), 0) <= m_tabs->width();
    const int available =
        allFit ? m_tabs->width() : m_tabs->width() - m_arrows->sizeHint().width() - 2;
    auto fits = [&](int from, int to) {
        return std::accumulate(m_widths.cbegin() + from, m_widths.cbegin() + to + 1, 0) <=
               available;
    };
    m_first = std::min(m_first, current);
    while (m_first < current && !fits(m_first, current))
        ++m_first;
    int last = m_first;
    while (last + 1 < count && fits(m_first, last + 1))
        ++last;
    while (m_first > 0 && fits(m_first - 1, last))
        --m_first;
    // The current tab first: while it is hidden, Qt makes the next tab shown the current one.
    if (!m_tabs->isTabVisible(current))
        m_tabs->setTabVisible(current, true);
    for (int i = 0; i < count; ++i)
        if (m_tabs->isTabVisible(i) != (i >= m_first && i <= last))
            m_tabs->setTabVisible(i, i >= m_first && i <= last);
    m_arrows->setVisible(!allFit);
    m_before->setEnabled(current > 0);
    m_after->setEnabled(current < count - 1);
    placeArrows();
}

// At the right end of the tab row, which Qt lays out as the tabs it shows change.
void WholeTabs::placeArrows()
{
    const QRect row = m_tabs->tabBar()->geometry();
    const QSize size(m_arrows->sizeHint().width(), row.height());
    m_arrows->setGeometry(QRect(QPoint(m_tabs->width() - size.width(), row.top()), size));
    m_arrows->raise();
}
