#include "files/regional_settings.h"

#include <langinfo.h>
#include <locale.h>

#include "files/gbk.h"

namespace irx::files {

std::string GetDecimalSeparator() {
    // Ask the environment's numeric locale without changing the process's own.
    locale_t locale =
        newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return ".";
    const std::string separator = nl_langinfo_l(RADIXCHAR, locale);
    const std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    if (separator.empty())
        return ".";
    // Non-ASCII separators are only meaningful as UTF-8 here; other code sets fall back.
    return codeset == "UTF-8" ? utf8ToGbk(separator) : separator;
}

std::string GetLongTimeFormat() {
    constexpr const char* kFallback = "%H:%M:%S";
    locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return kFallback;
    const std::string format = nl_langinfo_l(T_FMT, locale);
    freelocale(locale);
    return format.empty() ? kFallback : format;
}

}  // namespace irx::files
