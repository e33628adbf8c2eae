#include "support/testregistry.h"

#include <vector>

// Runs one test class of this area's program: `tst_<area> tst_<name> [Qt Test arguments]`.
int main(int argc, char **argv)
{
    if (argc < 2)
        return testregistry::run("", argc, argv);
    std::vector<char *> rest{argv[0]};
    rest.insert(rest.end(), argv + 2, argv + argc);
    const int n = int(rest.size());
    rest.push_back(nullptr);
    return testregistry::run(argv[1], n, rest.data());
}
