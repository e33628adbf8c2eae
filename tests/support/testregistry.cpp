/*
 * Keeps a table from test file names to the function that runs each file's class. add() fills it
 * while statics are initialised, before main(); run() then looks up one name and calls its
 * function. A clash can't stop the program during initialisation, so add() only collects its text
 * and run() refuses to start on it.
 */
#include "support/testregistry.h"

#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

struct Entry
{
    std::string className;
    testregistry::Run run;
};

std::map<std::string, Entry> &entries()
{
    // Built on first use, since another file's registration may run before statics at this file's
    // namespace scope exist.
    static std::map<std::string, Entry> map;
    return map;
}

// Two test classes of one name in one program link without a word when their methods are
// inline, and then one runs the other's code: such a program refuses to run anything.
std::string &clash()
{
    static std::string text;
    return text;
}

QStringList &self()
{
    static QStringList arguments;
    return arguments;
}

} // namespace

bool testregistry::add(const char *file, const char *className, Run run)
{
    // "tests/x/tst_grid.cpp" registers as "tst_grid".
    const std::string name =
        QFileInfo(QString::fromLocal8Bit(file)).completeBaseName().toStdString();
    for (const auto &[other, entry] : entries()) {
        if (entry.className == className)
            clash() += "the test class " + std::string(className) + " is defined in both " + other +
                       " and " + name + "\n";
    }
    // emplace keeps the first entry.
    if (!entries().emplace(name, Entry{className, run}).second)
        clash() += "two test files are named " + name + "\n";
    return true;
}

int testregistry::run(const char *name, int argc, char **argv)
{
    if (!clash().empty()) {
        std::fputs(clash().c_str(), stderr);
        return 2;
    }
    const auto found = entries().find(name);
    if (found == entries().end()) {
        std::fprintf(stderr, "No test named %s; this program runs:\n", name);
        for (const auto &[file, entry] : entries())
            std::fprintf(stderr, "  %s (%s)\n", file.c_str(), entry.className.c_str());
        return 2;
    }
    // Set before the class runs, so a test can read it to start itself again.
    self() = QStringList{QString::fromLocal8Bit(name)};
    return found->second.run(argc, argv);
}

const QStringList &testregistry::selfArguments()
{
    return self();
}
