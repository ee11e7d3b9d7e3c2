/*
 * Settles which format a command writes, from --format or from the ending of OUT, and words the
 * errors when neither decides. chooseFormatIndex works on names alone and returns a position,
 * which lets the templates in the header serve any format type with the same code. The helpers
 * build the lists in the messages from the same table that is searched, so a format added to the
 * table shows up in both.
 */
#include "cli/output_format.h"

#include <vector>

#include "cli/option_values.h"
#include "text/translation.h"

namespace irx::cli {
namespace {

// "a, b or c"
std::string listed(std::span<const std::string_view> items) {
    std::string text;
    // Three items make ".pdf, .html or .txt": a comma goes before the second, the translated "or"
    // before the last. One item stands alone, and none gives an empty text.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? irx::text::translate("irx::cli", " or ") : ", ";
        text += items[i];
    }
    return text;
}

std::string wordsOf(std::span<const FormatNames> formats, std::string_view between) {
    std::string text;
    for (const FormatNames& format : formats) {
        if (!text.empty())
            text += between;
        text += format.word;
    }
    return text;
}

std::string extensionsOf(std::span<const FormatNames> formats) {
    std::vector<std::string_view> all;
    for (const FormatNames& format : formats) {
        for (std::string_view extension : format.extensions) {
            // An empty entry only fills up the array of two and is no ending to show.
            if (!extension.empty())
                all.push_back(extension);
        }
    }
    return listed(all);
}

}  // namespace

std::string lowerExtension(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    const std::string_view name =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    // Searched after the folders are cut off, so "out.d/chart" has no extension. A dot in first
    // place marks a hidden file: ".pdf" gives "", "a.tar.gz" gives ".gz".
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    // ASCII letters only: std::tolower follows the locale, and a Turkish one keeps 'I'.
    std::string extension(name.substr(dot));
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}

std::size_t chooseFormatIndex(std::span<const FormatNames> formats, const FormatRequest& request,
                              std::string_view what) {
    const bool toStandardOutput = request.out == "-";
    std::optional<std::size_t> chosen;
    if (request.word) {
        // The word has to match exactly, letter case included, unlike the extension below.
        for (std::size_t i = 0; i < formats.size() && !chosen; ++i) {
            if (*request.word == formats[i].word)
                chosen = i;
        }
        if (!chosen) {
            std::vector<std::string_view> words;
            for (const FormatNames& format : formats)
                words.push_back(format.word);
            throw UsageError(text::fillIn(text::translate("irx::cli", "--format: wants %1, not %2"),
                                          {listed(words), typedText(*request.word)}));
        }
    } else if (toStandardOutput) {
        throw UsageError(
            text::fillIn(text::translate("irx::cli", "- (standard output) needs --format %1"),
                         {wordsOf(formats, "|")}));
    } else {
        const std::string extension = lowerExtension(request.out);
        // An empty extension must not be looked up: it would equal the "" that fills a format's
        // unused place and choose that format.
        for (std::size_t i = 0; i < formats.size() && !chosen && !extension.empty(); ++i) {
            for (std::string_view known : formats[i].extensions) {
                if (extension == known)
                    chosen = i;
            }
        }
        if (!chosen) {
            throw UsageError(text::fillIn(
                text::translate("irx::cli", "%1 is written as %2, or as --format %3 says"),
                {what, extensionsOf(formats), wordsOf(formats, "|")}));
        }
    }
    // chosen holds a value here, since each branch above throws otherwise. The check covers
    // --format - as well as any word given: naming a binary format does not override it.
    if (toStandardOutput && request.outIsTerminal && formats[*chosen].binary) {
        throw UsageError(text::fillIn(
            text::translate("irx::cli",
                            "will not write %1 to a terminal: redirect standard output to a file "
                            "or a pipe"),
            {formats[*chosen].word}));
    }
    return *chosen;
}

void addFormatOption(CommandLine& line, std::optional<std::string>& word,
                     std::span<const FormatNames> formats) {
    line.text(
        "--format", word, wordsOf(formats, "|"),
        text::translate(
            "irx::cli",
            "The format of OUT, whatever its name (by default its extension's; needed for -)"));
}

}  // namespace irx::cli
