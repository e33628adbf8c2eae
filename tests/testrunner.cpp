#include "support/testregistry.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr char kIsolated[] = "CORVANTA_TEST_AISLADO";

// Many tests empty the settings and data folders they start with: run by hand, outside
// tests/run-isolated.sh, they would wipe the developer's own. The program then makes a home of
// its own, as the script does, and removes it at the end.
std::filesystem::path isolate()
{
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvanta-test.XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    const std::filesystem::path dir(pattern);
    const std::pair<const char *, const char *> folders[] = {{"HOME", "home"},
                                                             {"XDG_CONFIG_HOME", "config"},
                                                             {"XDG_DATA_HOME", "data"},
                                                             {"XDG_CACHE_HOME", "cache"},
                                                             {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto &[variable, name] : folders) {
        std::filesystem::create_directory(dir / name);
        ::setenv(variable, (dir / name).c_str(), 1);
    }
    ::chmod((dir / "runtime").c_str(), 0700);
    ::setenv("TMPDIR", dir.c_str(), 1);
    ::setenv(kIsolated, "1", 1);
    return dir;
}

} // namespace

// Runs one test class of this area's program: `tst_<area> tst_<name> [Qt Test arguments]`.
int main(int argc, char **argv)
{
    std::filesystem::path own;
    if (!std::getenv(kIsolated)) {
        own = isolate();
        if (own.empty())
            return 1;
    }
    int status;
    if (argc < 2) {
        status = testregistry::run("", argc, argv);
    } else {
        std::vector<char *> rest{argv[0]};
        rest.insert(rest.end(), argv + 2, argv + argc);
        const int n = int(rest.size());
        rest.push_back(nullptr);
        status = testregistry::run(argv[1], n, rest.data());
    }
    if (!own.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(own, ignored);
    }
    return status;
}
