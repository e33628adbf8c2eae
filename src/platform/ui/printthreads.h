#pragma once

#include <functional>

// The threads the printing runs its waits on the print system in. A thread left waiting on a
// silent print system may outlive the window that started it: the application's end gives
// those still running a moment to finish, and tells them to give up.

// Runs `work` on a thread of its own, which the application's end waits for a moment.
void startPrintThread(std::function<void()> work);

// Whether the application is going: a wait on the print system gives up.
bool printThreadsQuitting();

// How many of those threads run now.
int printThreadsRunning();
