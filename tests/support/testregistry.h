#pragma once

// The test files of an area build one program. Each file ends with CORVANTA_TEST_MAIN(Class)
// (CORVANTA_TEST_GUILESS_MAIN for a QCoreApplication, CORVANTA_TEST_APPLESS_MAIN for none) where
// a program of its own would have QTEST_MAIN: it registers the class under the file's name
// ("tst_grid"), and tests/testrunner.cpp runs the class named on its command line.

#include "support/vigilantecajas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <type_traits>

namespace testregistry {

using Run = int (*)(int argc, char **argv);

// Registers the class of `file` (its __FILE__); returns true to initialise a static with.
bool add(const char *file, const char *className, Run run);

// Runs the class registered under `name` with the remaining Qt Test arguments; 2 when none is.
int run(const char *name, int argc, char **argv);

// The arguments that start the running test class again when given to the running program
// before the class's own arguments: empty for a program of its own.
const QStringList &selfArguments();

// What QTEST_MAIN's main() does: the application (none when void) at 96 DPI, then the class.
// With widgets, a box the running test doesn't expect fails its row by name instead of waiting
// for an answer until the function's time limit.
template <class TestObject, class Application> int runClass(int argc, char **argv)
{
    if constexpr (std::is_void_v<Application>) {
        TestObject test;
        return QTest::qExec(&test, argc, argv);
    } else {
        Application app(argc, argv);
        Application::setAttribute(Qt::AA_Use96Dpi, true);
        if constexpr (std::is_base_of_v<QApplication, Application>) {
            const VigilanteCajas cajas;
            return runClass<TestObject, void>(argc, argv);
        } else {
            return runClass<TestObject, void>(argc, argv);
        }
    }
}

} // namespace testregistry

#define CORVANTA_TEST_REGISTRATION(TestObject, Application)                                        \
    namespace {                                                                                    \
    const bool corvantaTestRegistered = testregistry::add(                                         \
        __FILE__, #TestObject, &testregistry::runClass<TestObject, Application>);                  \
    }

#define CORVANTA_TEST_MAIN(TestObject) CORVANTA_TEST_REGISTRATION(TestObject, QApplication)
#define CORVANTA_TEST_GUILESS_MAIN(TestObject)                                                     \
    CORVANTA_TEST_REGISTRATION(TestObject, QCoreApplication)
#define CORVANTA_TEST_APPLESS_MAIN(TestObject) CORVANTA_TEST_REGISTRATION(TestObject, void)
