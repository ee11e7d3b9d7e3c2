// What poppler makes of a PDF, to hold two PDFs of the same pages to each other: the words with
// their boxes (pdftotext -bbox-layout) and the pages as grey pixels (pdftoppm).
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace irx::report::test {

inline bool havePdfToPpm() {
    return std::system("command -v pdftoppm >/dev/null 2>&1") == 0;
}

inline std::string commandOutput(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (pipe) {
        char buffer[65536];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
            out.append(buffer, n);
    }
    return out;
}

struct PdfWord {
    int page;
    std::string text;
    double xMin, yMin, xMax, yMax;  // points from the page's top-left corner
};

// Every word of the PDF in poppler's reading order.
inline std::vector<PdfWord> pdfWords(const std::string& pdf) {
    const std::string html =
        commandOutput("pdftotext -bbox-layout -enc UTF-8 '" + pdf + "' - 2>/dev/null");
    static const std::regex word(
        R"RE(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)RE");
    std::vector<PdfWord> words;
    int page = 0;
    std::size_t pageAt = html.find("<page ");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
         it != std::sregex_iterator(); ++it) {
        const auto at = static_cast<std::size_t>(it->position());
        while (pageAt != std::string::npos && pageAt < at) {
            ++page;
            pageAt = html.find("<page ", pageAt + 1);
        }
        // from_chars reads a point whatever the locale.
        const auto number = [&](int group) {
            const std::string text = (*it)[group].str();
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            return value;
        };
        words.push_back({page, (*it)[5].str(), number(1), number(2), number(3), number(4)});
    }
    return words;
}

// A page as grey levels, one byte a pixel.
struct GreyPage {
    int width = 0;
    int height = 0;
    std::string pixels;
};

// The pages at `dpi`, as pdftoppm renders them.
inline std::vector<GreyPage> pdfGreyPages(const std::string& pdf, int dpi) {
    // pdftoppm writes the pages one after the other, each a binary PGM ("P5 w h 255\n...").
    const std::string out =
        commandOutput("pdftoppm -r " + std::to_string(dpi) + " -gray '" + pdf + "' 2>/dev/null");
    std::vector<GreyPage> pages;
    std::size_t at = 0;
    while (at + 2 < out.size() && out.compare(at, 2, "P5") == 0) {
        GreyPage page;
        int maxValue = 0;
        int consumed = 0;
        if (std::sscanf(out.c_str() + at, "P5 %d %d %d%n", &page.width, &page.height, &maxValue,
                        &consumed) != 3) {
            break;
        }
        at += static_cast<std::size_t>(consumed) + 1;  // one whitespace byte after the header
        const auto size = static_cast<std::size_t>(page.width) * page.height;
        if (at + size > out.size())
            break;
        page.pixels = out.substr(at, size);
        at += size;
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace irx::report::test
