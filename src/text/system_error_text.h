#pragma once

#include <string.h>

#include <string>
#include <system_error>

#include "text/locale_handle.h"

namespace irx::text {

// The system's text for an errno value, as the C locale words it. strerror answers in the
// language and code set of the locale the program runs in: German next to the program's English,
// or GBK bytes that a UTF-8 message box shows as garbage.
inline std::string systemErrorText(int error) {
    static const LocaleHandle c(LC_ALL_MASK, "C");
    if (!c)
        return "error " + std::to_string(error);
    return strerror_l(error, c.get());
}

// std::generic_category() with systemErrorText's messages, for a std::system_error whose what()
// is the same in every locale. Its codes compare equal to the std::errc values (e.code() ==
// std::errc::no_such_file_or_directory), though not to codes of the generic category itself.
class PortableErrorCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "generic"; }
    std::string message(int error) const override { return systemErrorText(error); }
    std::error_condition default_error_condition(int error) const noexcept override {
        return std::generic_category().default_error_condition(error);
    }
};

inline const std::error_category& portableErrorCategory() {
    static const PortableErrorCategory category;
    return category;
}

}  // namespace irx::text
