#include "platform/eventpump.h"

#include <QCoreApplication>

EventPump::EventPump(const bool *stopFlag, int intervalMs)
    : m_stopFlag(stopFlag), m_intervalMs(intervalMs)
{
    m_clock.start();
}

bool EventPump::operator()()
{
    if (m_clock.elapsed() >= m_intervalMs)
        return flush();
    return m_stopFlag && *m_stopFlag;
}

bool EventPump::flush()
{
    QCoreApplication::processEvents();
    m_clock.restart();
    return m_stopFlag && *m_stopFlag;
}
