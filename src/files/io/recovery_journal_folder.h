#pragma once

#include <filesystem>

namespace irx::files {

// Where the journals live: "$XDG_STATE_HOME/irx900" when that is an absolute path, otherwise
// "<home>/.local/state/irx900". Empty when neither gives a folder.
std::filesystem::path recoveryJournalFolder(const char* xdgStateHome, const char* home);
// The same for this process: its environment, and the password database when HOME is unset.
std::filesystem::path defaultRecoveryJournalFolder();

}  // namespace irx::files
