/*
 * Runs each piece of work on a detached thread and counts it in a shared state, so the
 * application's end can wait for the count to reach zero, but no longer than three seconds.
 */
#include "platform/ui/printthreads.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace {

std::atomic<bool> g_quitting{false};

struct PrintThreads
{
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};

// Never destroyed: a thread left waiting on a silent print system may outlive every static.
PrintThreads &printThreads()
{
    static auto *threads = new PrintThreads;
    return *threads;
}

void endPrintThreads()
{
    // Set before the wait, so that work polling printThreadsQuitting() can stop in time.
    g_quitting = true;
    PrintThreads &threads = printThreads();
    std::unique_lock lock(threads.mutex);
    threads.ended.wait_for(lock, std::chrono::seconds(3), [&] { return threads.running == 0; });
}

} // namespace

void startPrintThread(std::function<void()> work)
{
    static const bool registered = [] {
        qAddPostRoutine(endPrintThreads);
        return true;
    }();
    Q_UNUSED(registered);
    PrintThreads &threads = printThreads();
    {
        const std::lock_guard lock(threads.mutex);
        // Counted before the thread exists, so the end cannot see zero while one is starting.
        ++threads.running;
    }
    std::thread([work = std::move(work)] {
        // The work must not throw: an exception leaving a thread ends the program.
        work();
        PrintThreads &threads = printThreads();
        const std::lock_guard lock(threads.mutex);
        --threads.running;
        threads.ended.notify_all();
    }).detach();
}

bool printThreadsQuitting()
{
    return g_quitting;
}

int printThreadsRunning()
{
    PrintThreads &threads = printThreads();
    const std::lock_guard lock(threads.mutex);
    return threads.running;
}
