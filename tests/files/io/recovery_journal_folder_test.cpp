/*
 * Checks, from a table of environment values, which folder recoveryJournalFolder picks: one below
 * the first argument if that is an absolute path, else one below the home folder, else an empty
 * path.
 */
#include "files/io/recovery_journal_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace irx::files {
namespace {

namespace fs = std::filesystem;

TEST(RecoveryJournalFolder, FollowsXdgStateHomeOnlyWhenItIsAnAbsolutePath) {
    struct Case {
        const char* xdgStateHome;
        const char* home;
        const char* folder;
    } const cases[] = {
        {"/var/state", "/home/ann", "/var/state/irx900"},
        {nullptr, "/home/ann", "/home/ann/.local/state/irx900"},
        {"", "/home/ann", "/home/ann/.local/state/irx900"},
        {"state", "/home/ann", "/home/ann/.local/state/irx900"},
        {"/var/state", nullptr, "/var/state/irx900"},
        {nullptr, nullptr, ""},
        {"state", "", ""},
    };
    for (const Case& c : cases) {
        // Null is printed as "(unset)", because streaming a null char pointer is undefined.
        EXPECT_EQ(recoveryJournalFolder(c.xdgStateHome, c.home), fs::path(c.folder))
            << (c.xdgStateHome ? c.xdgStateHome : "(unset)") << " "
            << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace irx::files
