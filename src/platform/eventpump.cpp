/*
 * Runs pending window events between the steps of a long job and tells it whether to stop. One
 * waiting check sits in a slot shared by every pump, so whichever job pumps next can run it.
 */
#include "platform/eventpump.h"

#include <QCoreApplication>
#include <utility>

namespace {

struct Check
{
    std::function<bool()> ready;
    std::function<void()> run;
};

Check &waitingCheck()
{
    static Check check;
    return check;
}

} // namespace

EventPump::EventPump(const bool *stopFlag, int intervalMs)
    : m_stopFlag(stopFlag), m_intervalMs(intervalMs)
{
    m_clock.start();
}

bool EventPump::operator()()
{
    if (due())
        return flush();
    return m_stopFlag && *m_stopFlag;
}

bool EventPump::flush()
{
    QCoreApplication::processEvents();
    Check &check = waitingCheck();
    if (check.run && (!check.ready || check.ready())) {
        // Taken out first: the check may press buttons that pump events again.
        const Check now = std::exchange(check, {});
        now.run();
    }
    // Restarted last, so the time taken by the events and the check doesn't count towards the next
    // interval.
    m_clock.restart();
    return m_stopFlag && *m_stopFlag;
}

void EventPump::setCheck(std::function<bool()> ready, std::function<void()> check)
{
    waitingCheck() = {std::move(ready), std::move(check)};
}

void EventPump::clearCheck()
{
    waitingCheck() = {};
}

bool EventPump::checkWaiting()
{
    return bool(waitingCheck().run);
}
