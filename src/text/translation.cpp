/*
 * Passes messages through one installable function, with the English text as fallback, and fills
 * numbered placeholders in patterns.
 */
#include "text/translation.h"

#include <atomic>
#include <vector>

namespace irx::text {
namespace {

// Read by any thread that composes a message (a background save's); set once at the start.
std::atomic<Translator> installed{nullptr};

}  // namespace

void installTranslator(Translator translator) {
    installed.store(translator);
}

std::string translate(const char* context, const char* english) {
    // Loaded once, so the null check and the call use the same pointer even if another thread
    // installs a different one in between.
    if (const Translator translator = installed.load()) {
        std::string translated = translator(context, english);
        if (!translated.empty())
            return translated;
    }
    return english;
}

std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string text;
    text.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Only one digit is read, so "%12" is the first argument followed by "2"; "%0" and a "%"
        // at the end are copied as they are.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < values.size()) {
                text += values[index];
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

}  // namespace irx::text
