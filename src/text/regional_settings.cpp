#include "text/regional_settings.h"

#include <langinfo.h>

#include "text/gbk.h"
#include "text/locale_handle.h"

namespace irx::text {

std::string GetDecimalSeparator() {
    // Ask the environment's numeric locale without changing the process's own.
    const LocaleHandle locale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "");
    if (!locale)
        return ".";
    const std::string separator = nl_langinfo_l(RADIXCHAR, locale.get());
    const std::string codeset = nl_langinfo_l(CODESET, locale.get());
    if (separator.empty())
        return ".";
    // Non-ASCII separators are only meaningful as UTF-8 here; other code sets fall back.
    return codeset == "UTF-8" ? utf8ToGbk(separator) : separator;
}

std::string GetLongTimeFormat() {
    constexpr const char* kFallback = "%H:%M:%S";
    const LocaleHandle locale(LC_TIME_MASK, "");
    if (!locale)
        return kFallback;
    const std::string format = nl_langinfo_l(T_FMT, locale.get());
    return format.empty() ? kFallback : format;
}

}  // namespace irx::text
