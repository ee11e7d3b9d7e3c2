#pragma once

#include <filesystem>

namespace irx::history {

// Where the history is kept unless told otherwise: $XDG_DATA_HOME/irx900/history.sqlite, or
// ~/.local/share/irx900/history.sqlite when XDG_DATA_HOME is unset, empty or relative (the
// base directory rules ignore a relative one). The home is $HOME, else the password entry's.
std::filesystem::path defaultHistoryPath();

}  // namespace irx::history
