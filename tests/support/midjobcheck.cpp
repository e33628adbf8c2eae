/*
 * Hands EventPump a single check and learns from a shared flag whether it ran.
 */
#include "support/midjobcheck.h"

#include "platform/eventpump.h"

#include <QTest>

MidJobCheck::MidJobCheck(std::function<bool()> ready, std::function<void()> check)
    : m_ran(std::make_shared<bool>(false))
{
    if (EventPump::checkWaiting())
        QTest::qFail("another mid-job check is still waiting", __FILE__, __LINE__);
    // The callback holds the flag itself, not this object, and sets it first, so ran() is already
    // true inside `check`.
    EventPump::setCheck(std::move(ready), [ran = m_ran, check = std::move(check)] {
        *ran = true;
        check();
    });
}

MidJobCheck::~MidJobCheck()
{
    if (EventPump::checkWaiting()) {
        EventPump::clearCheck();
        QTest::qFail("the mid-job check never ran: no job reached it", __FILE__, __LINE__);
    }
}
