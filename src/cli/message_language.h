#pragma once

#include <functional>
#include <string>
#include <vector>

namespace irx::cli {

// Reads an environment variable: nullptr when it is not set.
using Environment = std::function<const char*(const char* name)>;

// The languages the user wants messages in, as catalogs name them, most wanted first: "de_DE"
// then "de" for de_DE.UTF-8. As gettext reads them: LANGUAGE (a colon-separated list) unless the
// messages' locale (LC_ALL, else LC_MESSAGES, else LANG) is C or POSIX, then that locale. Empty
// when English, the source language, comes first, or nothing names a language.
std::vector<std::string> messageLanguages(const Environment& environment);

}  // namespace irx::cli
