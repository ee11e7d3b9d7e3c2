#pragma once

#include <string>

namespace irx::files {

// The decimal separator of the locale the program runs in (LC_NUMERIC), as GBK bytes; "." when
// the locale says nothing.
std::string GetDecimalSeparator();

}  // namespace irx::files
