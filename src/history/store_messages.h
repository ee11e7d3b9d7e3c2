#pragma once

#include <string>
#include <string_view>

namespace irx::history {

// What the stores say when they fail, in the user's language; `store` is the store as shown
// (StoreLocation::shown), and the database's own reason follows after a colon.
std::string cannotOpenMessage(std::string_view store);
std::string cannotReadMessage(std::string_view store);
std::string cannotFileMessage(std::string_view store);
std::string cannotMigrateMessage(std::string_view store, int version);
std::string schemaTooNewMessage(std::string_view store, int version, std::size_t known);
// A word in the store that the program does not know; `kind` (an IRX_TR_NOOP of
// "irx::history") says what it should have been, such as "machine".
std::string unknownWordMessage(std::string_view store, const char* kind, std::string_view word);
// A reason of the stores' own, after one of the above and a colon.
std::string storeReason(const char* english);

}  // namespace irx::history
