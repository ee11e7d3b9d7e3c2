#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/command_line.h"

namespace irx::cli {

// One format a command writes: the word --format takes, the endings of OUT that choose it (lower
// case, with the dot; "" for none), and whether its bytes are binary.
struct FormatNames {
    std::string_view word;
    std::array<std::string_view, 2> extensions;
    bool binary = false;
};

template <typename Format>
struct OutputFormat {
    FormatNames names;
    Format format;
};

// What OUT and --format say.
struct FormatRequest {
    const std::string& out;                  // the file, or `-` for standard output
    const std::optional<std::string>& word;  // --format's value, when given
    bool outIsTerminal = false;              // standard output goes to a terminal
};

// The format's position among `formats`: --format's word when given, else OUT's extension in
// any letter case. A UsageError for a word that is none of them, for `-` without --format, for
// an extension that names none of them (never guessed: a file of the wrong kind is worse than
// none), and for binary bytes to a terminal. `what` names the output ("the chart").
std::size_t chooseFormatIndex(std::span<const FormatNames> formats, const FormatRequest& request,
                              std::string_view what);

template <typename Format, std::size_t N>
Format chooseFormat(const std::array<OutputFormat<Format>, N>& formats,
                    const FormatRequest& request, std::string_view what) {
    std::array<FormatNames, N> names;
    for (std::size_t i = 0; i < N; ++i)
        names[i] = formats[i].names;
    return formats[chooseFormatIndex(names, request, what)].format;
}

// Adds --format WORD, its help naming the words.
void addFormatOption(CommandLine& line, std::optional<std::string>& word,
                     std::span<const FormatNames> formats);

template <typename Format, std::size_t N>
void addFormatOption(CommandLine& line, std::optional<std::string>& word,
                     const std::array<OutputFormat<Format>, N>& formats) {
    std::array<FormatNames, N> names;
    for (std::size_t i = 0; i < N; ++i)
        names[i] = formats[i].names;
    addFormatOption(line, word, names);
}

// OUT's extension, its letters lowered: ".PDF" gives ".pdf", a name without one "".
std::string lowerExtension(std::string_view fileName);

}  // namespace irx::cli
