/*
 * Works out the default path of the history database from the environment, with the user database
 * as a fallback; it creates no folder.
 */
#include "history/history_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace irx::history {
namespace {

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    // Last resort when neither source names a home, so the path still starts at a root.
    return "/";
}

}  // namespace

std::filesystem::path defaultHistoryPath() {
    std::filesystem::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/')
        base = data;
    else
        base = homeFolder() / ".local" / "share";
    return base / "irx900" / "history.sqlite";
}

}  // namespace irx::history
