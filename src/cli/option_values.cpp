/*
 * Parses decimal option values strictly and quotes rejected input for error messages.
 */
#include "cli/option_values.h"

#include <charconv>
#include <cmath>

namespace irx::cli {

std::optional<double> decimalIn(const std::string& text, double min, double max) {
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, std::chars_format::fixed);
    // from_chars also reads "nan", which would pass both range comparisons, so isfinite rejects
    // it; stop != end rejects trailing text.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(number) ||
        number < min || number > max)
        return std::nullopt;
    return number;
}

std::string typedText(const std::string& text) {
    return "'" + text.substr(0, 40) + "'";
}

}  // namespace irx::cli
