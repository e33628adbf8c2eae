#pragma once

// Forced into every test file through the precompiled header. The test files of an area build
// one program: QTEST_MAIN and its kin no longer define main() but register the class under the
// file's name ("tst_grid"), and tests/testrunner.cpp runs the class named on its command line.
// A test file written for a program of its own builds unchanged.

#include <QStringList>
#include <QtTest>

namespace testregistry {

using Run = int (*)(int argc, char **argv);

// Registers the class of `file` (its __FILE__); returns true to initialise a static with.
bool add(const char *file, const char *className, Run run);

// Runs the class registered under `name` with the remaining Qt Test arguments; 2 when none is.
int run(const char *name, int argc, char **argv);

// The arguments that start the running test class again when given to the running program
// before the class's own arguments: empty for a program of its own.
const QStringList &selfArguments();

} // namespace testregistry

#define CORVANTA_TEST_ENTRY(TestObject, ...)                                                       \
    namespace {                                                                                    \
    int corvantaRunTest(int argc, char **argv)                                                     \
    {                                                                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    const bool corvantaTestRegistered =                                                            \
        testregistry::add(__FILE__, #TestObject, &corvantaRunTest);                                \
    }

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN
#define QTEST_MAIN(TestObject) CORVANTA_TEST_ENTRY(TestObject, QTEST_MAIN_SETUP())
#define QTEST_GUILESS_MAIN(TestObject)                                                             \
    CORVANTA_TEST_ENTRY(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define QTEST_APPLESS_MAIN(TestObject) CORVANTA_TEST_ENTRY(TestObject)
