#pragma once

#include <optional>
#include <string>

#include "history/store_location.h"

namespace irx::app {

// The history store the windows file into and read from, kept in the user's settings under
// "history/store" (a "sqlite:PATH" or a "postgresql://" URI). Nothing kept: IRX900_STORE, else
// the default file.
inline constexpr const char* kStoreSettingKey = "history/store";

// The name kept; nullopt when none is.
std::optional<std::string> keptStoreName();

// Keeps `name` as the store to use; a blank name forgets the one kept. A name that is not a
// store's, or a URI carrying a password (which the settings would hold as plain text), throws
// history::StoreError and the setting stays as it was.
void keepStoreName(const std::string& name);

// The store to use now. Throws history::StoreError for a kept or environment name that is no
// store's.
history::StoreLocation chosenStoreLocation();

}  // namespace irx::app
