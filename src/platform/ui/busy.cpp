/*
 * The guards keep a nesting depth in the BusyState they share; the outermost BusyGuard alone may
 * raise the hourglass, and IdleGuard parks the depth and puts it back.
 */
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

BusyGuard::BusyGuard(BusyState &state, Look look) : m_state(state)
{
    if (m_state.m_depth++ == 0 && look == Look::Hourglass) {
        showHourglass();
        m_state.m_hourglass = m_shown = true;
    }
}

BusyGuard::~BusyGuard()
{
    --m_state.m_depth;
    // Qt keeps override cursors on a stack, so a pointer is taken off only by the guard that put
    // it there.
    if (m_shown && m_state.m_hourglass) {
        showDefaultPointer();
        m_state.m_hourglass = false;
    }
}

IdleGuard::IdleGuard(BusyState &state)
    : m_state(state), m_savedDepth(state.m_depth), m_savedHourglass(state.m_hourglass)
{
    if (m_savedDepth > 0) {
        m_state.m_depth = 0;
        if (m_savedHourglass)
            showDefaultPointer();
        m_state.m_hourglass = false;
    }
}

IdleGuard::~IdleGuard()
{
    if (m_savedDepth > 0) {
        if (m_state.m_depth == 0 && m_savedHourglass)
            showHourglass();
        m_state.m_hourglass = m_savedHourglass;
        // Added, not assigned: 2 saved and 1 counted meanwhile give 3.
        m_state.m_depth += m_savedDepth;
    }
}
