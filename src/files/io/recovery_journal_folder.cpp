/*
 * Picks the journal folder from the environment, with the password database as a second source for
 * the home folder.
 */
#include "files/io/recovery_journal_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace irx::files {

std::filesystem::path recoveryJournalFolder(const char* xdgStateHome, const char* home) {
    // A relative value is passed over, so the folder never depends on the working directory.
    if (xdgStateHome != nullptr && xdgStateHome[0] == '/')
        return std::filesystem::path(xdgStateHome) / "irx900";
    if (home != nullptr && home[0] != '\0')
        return std::filesystem::path(home) / ".local/state/irx900";
    return {};
}

std::filesystem::path defaultRecoveryJournalFolder() {
    const char* home = std::getenv("HOME");
    std::string fromPasswd;
    if (home == nullptr || home[0] == '\0') {
        struct passwd entry {};
        struct passwd* found = nullptr;
        char buffer[4096];
        // A user without an entry gives 0 with a null `found`, so both are checked.
        if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found) {
            // Copied because pw_dir points into `buffer`, which ends with this block.
            fromPasswd = found->pw_dir;
            home = fromPasswd.c_str();
        }
    }
    return recoveryJournalFolder(std::getenv("XDG_STATE_HOME"), home);
}

}  // namespace irx::files
