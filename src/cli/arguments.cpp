/*
 * Picks options out of one argument list by exact name and takes them away, so that what is left
 * can be read as operands. Every option has to be asked for before operands() runs, since that
 * refuses whatever still looks like one.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <charconv>

namespace irx::cli {

bool Arguments::flag(std::string_view name) {
    // Takes the first match only; a repeat stays in the list for operands() to refuse.
    const auto it = std::find(args_.begin(), args_.end(), name);
    if (it == args_.end())
        return false;
    args_.erase(it);
    return true;
}

std::optional<std::string> Arguments::value(std::string_view name) {
    const auto it = std::find(args_.begin(), args_.end(), name);
    if (it == args_.end())
        return std::nullopt;
    if (it + 1 == args_.end())
        throw UsageError(std::string(name) + " needs a value");
    // The next argument is the value even if it starts with a dash.
    std::string result = *(it + 1);
    args_.erase(it, it + 2);
    return result;
}

std::optional<std::int64_t> Arguments::integer(std::string_view name, std::int64_t min,
                                               std::int64_t max) {
    const std::optional<std::string> text = value(name);
    if (!text)
        return std::nullopt;
    std::int64_t number = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, number);
    // For 12x the parse stops at x, short of the end, and is refused.
    if (ec != std::errc() || ptr != end || number < min || number > max) {
        throw UsageError(std::string(name) + " wants a whole number from " + std::to_string(min) +
                         " to " + std::to_string(max) + ", not '" + *text + "'");
    }
    return number;
}

std::vector<std::string> Arguments::operands(std::size_t maxCount) {
    for (const std::string& a : args_) {
        // A lone "-" passes as an operand; "-5" does not.
        if (a.size() > 1 && a.front() == '-')
            throw UsageError("unknown option " + a);
    }
    if (args_.size() > maxCount)
        throw UsageError("too many operands");
    return args_;
}

}  // namespace irx::cli
