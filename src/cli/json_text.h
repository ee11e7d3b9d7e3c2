#pragma once

#include <string>
#include <string_view>

namespace irx::cli {

// `text` as a JSON string, quotes included: quotes, backslashes and control characters
// escaped, and every byte that is not part of valid UTF-8 (a file's text may hold anything)
// replaced by U+FFFD, so that the output is always valid JSON.
std::string jsonString(std::string_view text);

// Whether every byte of `text` is part of valid UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view text);

}  // namespace irx::cli
