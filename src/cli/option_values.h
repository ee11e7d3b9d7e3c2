#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cli/command_line.h"
#include "text/translation.h"

namespace irx::cli {

// A decimal number with a "." whatever the locale, within [min, max]; nullopt for anything else
// (an exponent, "inf", a comma).
std::optional<double> decimalIn(const std::string& text, double min, double max);

// What the user typed, bounded, for a message that quotes it.
std::string typedText(const std::string& text);

// The value of `given` among `choices`; a UsageError naming `names` (translated, "a, b or c")
// for anything else.
template <typename T>
T choice(const std::string& option, const std::string& given,
         std::initializer_list<std::pair<std::string_view, T>> choices, std::string_view names) {
    for (const auto& [name, value] : choices) {
        if (given == name)
            return value;
    }
    throw UsageError(text::fillIn(text::translate("irx::cli", "%1: wants %2, not %3"),
                                  {option, names, typedText(given)}));
}

}  // namespace irx::cli
