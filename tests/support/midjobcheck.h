#pragma once

#include <functional>
#include <memory>

// Runs `check` once, from the first event pump of a running job at which `ready` holds (see
// EventPump::setCheck): a test acts in the middle of a job however fast the machine is. Lives in
// the test function: a check that never ran fails the test when it goes, and nothing waits on
// into the next test.
class MidJobCheck
{
public:
    MidJobCheck(std::function<bool()> ready, std::function<void()> check);
    ~MidJobCheck();
    MidJobCheck(const MidJobCheck &) = delete;
    MidJobCheck &operator=(const MidJobCheck &) = delete;

    bool ran() const { return *m_ran; }

private:
    std::shared_ptr<bool> m_ran;
};
