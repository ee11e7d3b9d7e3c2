#pragma once

#include <locale.h>

namespace irx::text {

// A locale object of the program's own (newlocale), freed with it, so that a format or a parse
// under a named locale never touches the process locale.
class LocaleHandle {
  public:
    // The categories of `mask` (LC_TIME_MASK, ...) of the locale `name` ("" for the
    // environment's); empty when the system has no such locale.
    LocaleHandle(int mask, const char* name);
    // As above, and the C locale when `name` is missing; empty only when even that fails.
    static LocaleHandle orC(int mask, const char* name);

    ~LocaleHandle();
    LocaleHandle(LocaleHandle&& other) noexcept;
    LocaleHandle& operator=(LocaleHandle&& other) noexcept;
    LocaleHandle(const LocaleHandle&) = delete;
    LocaleHandle& operator=(const LocaleHandle&) = delete;

    explicit operator bool() const { return handle_ != static_cast<locale_t>(nullptr); }
    locale_t get() const { return handle_; }

  private:
    locale_t handle_;
};

}  // namespace irx::text
