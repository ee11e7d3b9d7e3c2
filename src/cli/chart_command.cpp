/*
 * Draws one page of a saved table's trend chart as a picture. The options are declared against
 * local variables, the parse fills them, and size, separator, destination and format are settled
 * before the table is loaded, so a mistyped size costs no loading. Only then is Qt started
 * offscreen, the page rendered and the picture written. Failures leave as exceptions, and the one
 * value returned is 0.
 */
#include <QApplication>
#include <QSize>
#include <QString>
#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_image.h"
#include "chart/chart_renderer.h"
#include "chart/paging_rules.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/offscreen_application.h"
#include "cli/output_destination.h"
#include "cli/output_format.h"
#include "cli/standard_streams.h"
#include "cli/table_input.h"
#include "text/regional_settings.h"
#include "text/translation.h"

namespace irx::cli {
namespace {

// Larger than the window's place for the chart (361 x 209), so that a page reads well on its own.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 450;
// Bounds each side on its own and is quoted in the usage error. Both sides at the limit make 100
// million pixels, about 400 MB at four bytes a pixel.
constexpr int kLargestSide = 10'000;

// The extent must grow with a new entry: too small does not compile, too large leaves an empty
// entry at the end. The same table goes to addFormatOption and to chooseFormat, so what is
// declared and what is chosen from stay in step.
constexpr std::array<OutputFormat<chart::ChartImageFormat>, 3> kChartFormats = {{
    {{"png", {".png", ""}, true}, chart::ChartImageFormat::Png},
    {{"svg", {".svg", ""}}, chart::ChartImageFormat::Svg},
    {{"bmp", {".bmp", ""}, true}, chart::ChartImageFormat::Bmp},
}};

// "WxH" in pixels, each side from 1 to kLargestSide.
QSize parseSize(const std::string& text) {
    // Splits at the first small x: "800x450" gives "800" and "450". "800x450x2" gives "450x2" as
    // the height, which side refuses because the number stops before its end.
    const std::size_t x = text.find('x');
    // The error quotes the whole text, not just the side that failed, so the user sees what was
    // typed.
    auto side = [&](std::string_view digits) {
        int value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // All the digits must be used up, which refuses "80px". "-5" does parse and falls to the
        // lower bound, and a number too big for int comes back as an error.
        if (error != std::errc() || end != digits.data() + digits.size() || value < 1 ||
            value > kLargestSide) {
            throw UsageError(irx::text::fillIn(
                irx::text::translate("irx::cli",
                                     "--size wants WIDTHxHEIGHT in pixels, each from 1 to %1, not "
                                     "'%2'"),
                {std::to_string(kLargestSide), text}));
        }
        return value;
    };
    // An empty side never parses, so this call throws the usual usage error. Without it "800"
    // would pass as 800x800: npos takes the whole text as the width, and npos + 1 wraps to 0 and
    // takes it again as the height.
    if (x == std::string::npos)
        side("");
    const std::string_view all(text);
    return {side(all.substr(0, x)), side(all.substr(x + 1))};
}

}  // namespace

int runChart(std::span<char* const> args, const StandardStreams& streams) {
    CommandLine line(
        "chart",
        text::translate("irx::cli",
                        "Draws one page of a saved table's trend chart as the window's chart shows "
                        "it: resistances in ohms on a logarithmic axis, voltages in volts on their "
                        "own, overloads as markers at the top; a line breaks at an overload and "
                        "wherever the test changes."));
    // The options are read as 64-bit numbers; this upper bound keeps the cast of perPage to 32
    // bits below from changing the value.
    constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();
    std::optional<std::int64_t> page;
    std::optional<std::int64_t> perPage;
    std::optional<std::string> sizeText;
    std::optional<std::string> decimalSepText;
    std::optional<std::string> formatWord;
    bool quiet = false;
    std::vector<std::string> operands;
    line.integer("--page", page, 1, kMaxInt, "N",
                 text::translate("irx::cli", "The page to draw (1 by default)"));
    line.integer(
        "--per-page", perPage, 0, kMaxInt, "K",
        text::translate("irx::cli",
                        "Readings a page, 0 for all on one (100 by default, as in the window)"));
    line.text("--size", sizeText, "WxH",
              text::translate("irx::cli", "The picture's size in pixels (800x450 by default)"));
    line.text("--decimal-sep", decimalSepText, "S",
              text::translate("irx::cli",
                              "The decimal separator of the values (the locale's by default)"));
    addFormatOption(line, formatWord, kChartFormats);
    addQuietOption(line, quiet);
    line.operands(
        operands, 2, {"IN", "OUT"},
        {text::translate("irx::cli", "The table file (.xls, .txt or .xml; - for standard input)"),
         text::translate("irx::cli", "The picture: .png, .svg or .bmp; - for standard output")});
    // The variables above hold what was typed only after this call. Both operands are required, so
    // indexes 0 and 1 exist once it returns.
    line.parse(args);
    const QSize size = sizeText ? parseSize(*sizeText) : QSize(kDefaultWidth, kDefaultHeight);
    const std::string decimalSep = decimalSepText.value_or(text::GetDecimalSeparator());
    const std::string& input = operands[0];
    const Destination output(operands[1], streams.outBytes);
    const chart::ChartImageFormat format =
        chooseFormat(kChartFormats, {output.out(), formatWord, streams.outIsTerminal},
                     text::translate("irx::cli", "the chart"));

    const recording::MeasurementTable table =
        loadTableFile(input, text::TimeTextFormat::regional());
    // Declared before the rendered chart so that it is destroyed after it: Qt's widgets need the
    // application object for as long as they live.
    const std::unique_ptr<QApplication> gui = offscreenApplication<QApplication>();
    const auto pageAsked = static_cast<std::size_t>(page.value_or(1));
    const chart::RenderedChart chart = chart::renderChart(
        table, decimalSep, pageAsked,
        static_cast<std::int32_t>(perPage.value_or(chart::kStartPointsPerPage)), size);
    // Whether a page exists is known only once the table is paged, so this is an input error, not
    // a usage error. It is thrown before writeFile is called, so no picture is written for a page
    // nobody asked for.
    if (chart.page != pageAsked) {
        throw std::runtime_error(text::fillIn(
            chart.pageCount == 1
                ? text::translate("irx::cli", "there is no page %1: the chart has %2 page")
                : text::translate("irx::cli", "there is no page %1: the chart has %2 pages"),
            {std::to_string(pageAsked), std::to_string(chart.pageCount)}));
    }
    // The path comes from writeFile, not from the operand, because OUT may be - for standard
    // output.
    output.writeFile([&](const std::string& path) {
        chart::writeChartImage(*chart.view, QString::fromLocal8Bit(path.c_str()), format);
    });
    // Goes to standard error, since standard output may be carrying the picture itself.
    messagesTo(streams.err, quiet)
        << text::fillIn(
               text::translate("irx::cli",
                               "wrote page %1 of %2 (%3 readings plotted from %4 records) to %5"),
               {std::to_string(chart.page), std::to_string(chart.pageCount),
                std::to_string(chart.points), std::to_string(table.size()), output.shown()})
        << '\n';
    return 0;
}

}  // namespace irx::cli
