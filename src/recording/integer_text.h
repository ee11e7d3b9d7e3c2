#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace irx::recording {

// The error of a text that should hold a 32-bit integer and does not; its message is the one the
// user sees: "'<text>' is not a valid integer value".
class InvalidIntegerError : public std::runtime_error {
  public:
    explicit InvalidIntegerError(std::string_view text);
};

// A decimal integer with an optional sign that fits 32 bits; anything else throws
// InvalidIntegerError.
std::int32_t ParseInt32(std::string_view text);

}  // namespace irx::recording
