#include "recording/integer_text.h"

#include <limits>

namespace irx::recording {

namespace {

// Built by appending: g++ 12 reports a false -Wrestrict on "'" + std::string(...) at -O3.
std::string invalidIntegerMessage(std::string_view text) {
    constexpr std::string_view kTail = "' is not a valid integer value";
    std::string message;
    message.reserve(text.size() + kTail.size() + 1);
    message.push_back('\'');
    message.append(text);
    message.append(kTail);
    return message;
}

}  // namespace

InvalidIntegerError::InvalidIntegerError(std::string_view text)
    : std::runtime_error(invalidIntegerMessage(text)) {}

std::int32_t ParseInt32(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        throw InvalidIntegerError(text);
    }

    // Accumulated as a magnitude in 64 bits; stopping as soon as it passes 2^31 keeps any number
    // of digits from overflowing while still allowing -2147483648.
    constexpr std::int64_t kMaxMagnitude =
        std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            throw InvalidIntegerError(text);
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kMaxMagnitude) {
            throw InvalidIntegerError(text);
        }
    }
    if (!negative && magnitude == kMaxMagnitude) {
        throw InvalidIntegerError(text);
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace irx::recording
