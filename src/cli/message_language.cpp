/*
 * Works out from the environment which message languages to try, and in what order. The locale is
 * settled first, because LANGUAGE counts only when that locale names a language; the list is then
 * cut at its colons. The views point into the strings the environment function returned, so those
 * must stay unchanged until the result is built.
 */
#include "cli/message_language.h"

#include <string_view>

namespace irx::cli {
namespace {

// An unset variable and an empty one look the same to the caller, so both fall through to the
// next.
std::string_view variable(const Environment& environment, const char* name) {
    const char* value = environment(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

// "C", "POSIX" and "C.UTF-8" name no language: their messages are the program's own.
bool namesNoLanguage(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

}  // namespace

std::vector<std::string> messageLanguages(const Environment& environment) {
    std::string_view locale = variable(environment, "LC_ALL");
    if (locale.empty())
        locale = variable(environment, "LC_MESSAGES");
    if (locale.empty())
        locale = variable(environment, "LANG");
    if (namesNoLanguage(locale))
        return {};
    const std::string_view language = variable(environment, "LANGUAGE");
    std::string_view list = language.empty() ? locale : language;
    std::vector<std::string> languages;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        std::string_view entry = list.substr(0, colon);
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        // "de_DE.UTF-8@euro" -> "de_DE"
        entry = entry.substr(0, entry.find_first_of(".@"));
        if (entry.empty() || namesNoLanguage(entry))
            continue;
        const std::string_view base = entry.substr(0, entry.find('_'));
        // English wanted before any other: the messages stay as they are.
        if (base == "en")
            break;
        // LANGUAGE=pt_BR:en:fr gives pt_BR and pt, then stops at en, so fr is not listed.
        languages.emplace_back(entry);
        if (base != entry)
            languages.emplace_back(base);
    }
    return languages;
}

}  // namespace irx::cli
