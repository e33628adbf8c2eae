#pragma once

// How long a test waits for what a busy machine delays: a window to be exposed, activated or
// hidden, focus to move, a posted event or a thread's result to land, a child process to start
// or end. Qt's defaults (5 s for windows and QTRY_*, 30 s for processes) fail at a load of
// several times the cores. Every such wait ends as soon as its condition holds, so the long
// limit costs nothing while all is well; only a test that is failing anyway waits it out.
inline constexpr int kLongWaitMs = 120000;
