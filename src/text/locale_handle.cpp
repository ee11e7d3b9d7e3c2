/*
 * Ties a locale object to the lifetime of its handle, with null meaning empty. Moves hand the
 * object over, so a single handle frees it.
 */
#include "text/locale_handle.h"

#include <utility>

namespace irx::text {

LocaleHandle::LocaleHandle(int mask, const char* name)
    : handle_(newlocale(mask, name, static_cast<locale_t>(nullptr))) {}

LocaleHandle LocaleHandle::orC(int mask, const char* name) {
    LocaleHandle handle(mask, name);
    // The assignment swaps, so the temporary leaves with the empty handle and frees nothing.
    if (!handle)
        handle = LocaleHandle(mask, "C");
    return handle;
}

LocaleHandle::~LocaleHandle() {
    if (*this)
        freelocale(handle_);
}

LocaleHandle::LocaleHandle(LocaleHandle&& other) noexcept
    : handle_(std::exchange(other.handle_, static_cast<locale_t>(nullptr))) {}

LocaleHandle& LocaleHandle::operator=(LocaleHandle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
}

}  // namespace irx::text
