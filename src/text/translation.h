#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a message kept in a constant for the catalogs; lupdate reads it as QT_TRANSLATE_NOOP
// (the projects' LUPDATE_OPTIONS alias it). The constant stays English: translate() it where it
// is shown.
#define IRX_TR_NOOP(context, english) english

namespace irx::text {

// The program's translator: `english` of `context` in the user's language, in the code set its
// messages are shown in (UTF-8 for the window, the terminal's for the command line); empty when
// its catalog has no translation. A program installs one at its start, from its catalogs.
using Translator = std::string (*)(const char* context, const char* english);

// Installs the translator every layer's messages go through; nullptr, as at the start, keeps
// them in English. Only messages are translated, never what goes into a file or onto standard
// output.
void installTranslator(Translator translator);

// A message in the user's language: the installed translator's text, or `english` itself when
// none is installed or it has none. lupdate reads the calls, so both arguments are literals
// (or IRX_TR_NOOP constants).
std::string translate(const char* context, const char* english);

// `pattern` with %1 to %9 replaced by `args`, in one pass, so that an argument that holds "%2"
// (a file name may) stays as it is; a placeholder without an argument stays as it is too.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace irx::text
