#pragma once

#include <QElapsedTimer>

// Lets window events through during a long job on the window thread, at most
// once per interval so the job itself stays fast. The job calls it between
// steps and stops when it returns true (the stop flag was set meanwhile).
class EventPump
{
public:
    explicit EventPump(const bool *stopFlag = nullptr, int intervalMs = 20);

    bool operator()();

    // True when the interval has passed: the next call lets events through, so
    // the job can refresh what it shows just before.
    bool due() const { return m_clock.elapsed() >= m_intervalMs; }

    // Lets events through now, whatever the interval.
    bool flush();

private:
    const bool *m_stopFlag;
    int m_intervalMs;
    QElapsedTimer m_clock;
};
