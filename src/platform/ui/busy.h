#pragma once

// A window's busy state. Guarded handlers start with
//     if (m_busy.isBusy()) return;
// and a long job holds a BusyGuard for its whole run. The hourglass pointer is
// only how the state looks: nothing reads the pointer back.
class BusyState
{
public:
    bool isBusy() const { return m_depth > 0; }

private:
    friend class BusyGuard;
    friend class IdleGuard;
    int m_depth = 0;
    bool m_hourglass = false; // the application-wide hourglass is ours
};

// Busy (with the hourglass) for the guard's lifetime, on every way out.
// A long job whose "Stop" button must keep the default pointer takes OwnPointers
// and sets the pointers of its widgets itself.
class BusyGuard
{
public:
    enum class Look
    {
        Hourglass,
        OwnPointers
    };
    explicit BusyGuard(BusyState &state, Look look = Look::Hourglass);
    ~BusyGuard();
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    BusyState &m_state;
    bool m_shown = false;
};

// Not busy (default pointer) for the guard's lifetime, for a routine that must
// run a guarded handler while it is busy itself; the busy state comes back
// afterwards.
class IdleGuard
{
public:
    explicit IdleGuard(BusyState &state);
    ~IdleGuard();
    IdleGuard(const IdleGuard &) = delete;
    IdleGuard &operator=(const IdleGuard &) = delete;

private:
    BusyState &m_state;
    int m_savedDepth;
    bool m_savedHourglass;
};
