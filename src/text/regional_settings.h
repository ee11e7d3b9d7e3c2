#pragma once

#include <string>

namespace irx::text {

// The decimal separator of the locale the program runs in (LC_NUMERIC), as GBK bytes; "." when
// the locale says nothing.
std::string GetDecimalSeparator();

// The long time format of the locale the program runs in (T_FMT of LC_TIME), as a strftime
// pattern in that locale's own code set; "%H:%M:%S" when the locale says nothing.
std::string GetLongTimeFormat();

}  // namespace irx::text
