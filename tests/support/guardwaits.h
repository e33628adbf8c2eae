#pragma once

#include <QTest>

// How long a guard waits for what the program does within bounds of its own (a print's threads
// ending, a job it cancels once the service answers, each bounded by its own clock): a fault
// that keeps it from happening fails the row by name well within 30 s of the row's usual time,
// before the test function's limit, and the rows after it still run.
inline constexpr int kGuardWaitMs = 15000;

// The QTRY_VERIFY and QTRY_COMPARE of a guard, bounded by kGuardWaitMs. QTRY_* waits twice its
// limit again once it fails, to say whether the condition came late: a failing guard that waits
// the long limit (waits.h) goes past the function's limit and is never named.
#define GUARD_TRY_VERIFY(expr)                                                                     \
    do {                                                                                           \
        static_cast<void>(QTest::qWaitFor([&] { return bool(expr); }, kGuardWaitMs));              \
        QVERIFY(expr);                                                                             \
    } while (false)
#define GUARD_TRY_COMPARE(expr, expected)                                                          \
    do {                                                                                           \
        static_cast<void>(QTest::qWaitFor([&] { return (expr) == (expected); }, kGuardWaitMs));    \
        QCOMPARE(expr, expected);                                                                  \
    } while (false)
