#pragma once

#include <QElapsedTimer>
#include <functional>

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
    bool due() const { return m_clock.elapsed() >= m_intervalMs || checkWaiting(); }

    // Lets events through now, whatever the interval.
    bool flush();

    // A check that must run in the middle of a job, however fast the machine: it runs once,
    // from the first pump of any job at which `ready` holds, after that pump's events. While
    // it waits every pump is due, so a job lets events through at every step it reports.
    static void setCheck(std::function<bool()> ready, std::function<void()> check);
    static void clearCheck();
    static bool checkWaiting();

private:
    const bool *m_stopFlag;
    int m_intervalMs;
    QElapsedTimer m_clock;
};
