/*
 * Switches the test process to the locale named by its environment and stops it when that cannot
 * be done. The switch is tried first; only after a failure are the variables examined one by one,
 * to say which of them is to blame.
 */
#include "environment_locale.h"

#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace irx::test {
namespace {

bool listingOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--gtest_list_tests")
            return true;
    }
    return false;
}

bool installed(const char* name) {
    // Asks for all categories, so a locale counts as installed only if each of them can be loaded.
    // The handle is just a probe and leaves the process's locale alone.
    const locale_t handle = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (handle == static_cast<locale_t>(nullptr))
        return false;
    freelocale(handle);
    return true;
}

// "LC_ALL=de_DE.UTF-8" for each variable that names a locale which is not there; LC_ALL
// overrides the others, so when it is set it alone counts.
std::string missingLocales() {
    static constexpr const char* kVariables[] = {
        "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES", "LANG",
    };
    std::string missing;
    const auto check = [&](const char* variable) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, as it does for setlocale.
        if (value == nullptr || *value == '\0' || installed(value))
            return;
        missing += missing.empty() ? "" : ", ";
        missing += std::string(variable) + "=" + value;
    };
    const char* all = std::getenv("LC_ALL");
    if (all != nullptr && *all != '\0') {
        check("LC_ALL");
    } else {
        for (const char* variable : kVariables)
            check(variable);
    }
    return missing;
}

}  // namespace

void enterEnvironmentLocale(int argc, char** argv) {
    // When tests are only listed, a failed switch leaves the locale as it was.
    if (setlocale(LC_ALL, "") != nullptr || listingOnly(argc, argv))
        return;
    const std::string missing = missingLocales();
    std::fprintf(stderr,
                 "%s: the locale the environment names is not installed (%s).\n"
                 "Generate it, e.g. with scripts/install-deps.sh, which makes the test locales.\n",
                 argc > 0 ? argv[0] : "test", missing.empty() ? "unknown" : missing.c_str());
    std::exit(EXIT_FAILURE);
}

}  // namespace irx::test
