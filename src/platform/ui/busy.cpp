#include "platform/ui/busy.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

void showHourglass()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void showDefaultPointer()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace

BusyGuard::BusyGuard(BusyState &state) : m_state(state)
{
    if (m_state.m_depth++ == 0)
        showHourglass();
}

BusyGuard::~BusyGuard()
{
    if (--m_state.m_depth == 0)
        showDefaultPointer();
}

IdleGuard::IdleGuard(BusyState &state) : m_state(state), m_savedDepth(state.m_depth)
{
    if (m_savedDepth > 0) {
        m_state.m_depth = 0;
        showDefaultPointer();
    }
}

IdleGuard::~IdleGuard()
{
    if (m_savedDepth > 0) {
        if (m_state.m_depth == 0)
            showHourglass();
        m_state.m_depth += m_savedDepth;
    }
}
