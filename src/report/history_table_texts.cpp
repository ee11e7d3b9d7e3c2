/*
 * Turns filed tests into the column titles and cell texts of the history table, so that the window
 * and the printed record read alike. Titles are returned as marked English text, leaving
 * translation to the window. Each cell is picked by column from the test's own fields, with
 * figures and times passed through shared formatters, and a missing value gives an empty text
 * rather than a placeholder.
 */
#include "report/history_table_texts.h"

#include <QtGlobal>
#include <charconv>
#include <cmath>

#include "files/export/table_csv_writer.h"
#include "recording/record_date.h"
#include "results/result_texts.h"

namespace irx::report {

std::string_view historyColumnTitle(HistoryColumn column) {
    // Marked for the window, which shows them translated; the PDF record keeps them in English.
    switch (column) {
        case HistoryColumn::Date:
            return QT_TRANSLATE_NOOP("irx::report::HistoryTable", "Date");
        case HistoryColumn::Start:
            return QT_TRANSLATE_NOOP("irx::report::HistoryTable", "Start");
        case HistoryColumn::Function:
            return QT_TRANSLATE_NOOP("irx::report::HistoryTable", "Function");
        case HistoryColumn::Mode:
            return QT_TRANSLATE_NOOP("irx::report::HistoryTable", "Mode");
        case HistoryColumn::WindingCelsius:
            return QT_TRANSLATE_NOOP("irx::report::HistoryTable", "Winding °C");
        case HistoryColumn::R60s:
            return QT_TRANSLATE_NOOP("irx::report::HistoryTable", "R(1 min)");
        case HistoryColumn::R60sAt40C:
            return QT_TRANSLATE_NOOP("irx::report::HistoryTable", "R(1 min) at 40 °C");
        case HistoryColumn::Dar:
            return QT_TRANSLATE_NOOP("irx::report::HistoryTable", "DAR");
        case HistoryColumn::Pi:
            return QT_TRANSLATE_NOOP("irx::report::HistoryTable", "PI");
        case HistoryColumn::Verdict:
            return QT_TRANSLATE_NOOP("irx::report::HistoryTable", "Verdict");
    }
    return {};
}

std::string historyCellText(const history::FiledTest& test, HistoryColumn column) {
    switch (column) {
        case HistoryColumn::Date:
            return test.date ? recording::isoDateText(*test.date) : std::string();
        case HistoryColumn::Start:
            return timeOfDayText(test.startTimeMs);
        case HistoryColumn::Function:
            return test.function;
        case HistoryColumn::Mode:
            return test.mode;
        case HistoryColumn::WindingCelsius:
            return oneDecimalText(test.conditions.windingCelsius);
        case HistoryColumn::R60s:
            // The figure is tested here first, so that a missing one leaves the cell blank
            // whatever resistanceText writes for it.
            return test.figures.r60s ? results::resistanceText(test.figures.r60s) : std::string();
        case HistoryColumn::R60sAt40C:
            return test.figures.r60sAt40C ? results::resistanceText(test.figures.r60sAt40C)
                                          : std::string();
        case HistoryColumn::Dar:
            return test.figures.dar ? results::ratioText(test.figures.dar) : std::string();
        case HistoryColumn::Pi:
            return test.figures.pi ? results::ratioText(test.figures.pi) : std::string();
        case HistoryColumn::Verdict:
            return test.verdict ? test.verdict->outcome : std::string();
    }
    return {};
}

std::string oneDecimalText(std::optional<double> value) {
    // NaN and infinity count as no value, so neither reaches the table as a word.
    if (!value || !std::isfinite(*value))
        return {};
    // to_chars never follows the locale: a German desktop still files "23.5".
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, *value, std::chars_format::fixed, 1);
    // Fixed notation writes out every digit, so a huge number can outgrow the buffer; it then
    // gives an empty text, not a cut one.
    if (error != std::errc())
        return {};
    std::string text(buffer, end);
    // A small negative such as -0.04 rounds to "-0.0", so its sign is dropped.
    return text == "-0.0" ? "0.0" : text;
}

std::string timeOfDayText(std::optional<std::int32_t> ms) {
    if (!ms || *ms < 0)
        return {};
    // Exactly the eight characters of "08:00:00", with no room for a terminating zero; the string
    // is therefore built with the end that putClockTime's result gives.
    char clock[8];
    return std::string(clock, files::putClockTime(clock, *ms));
}

}  // namespace irx::report
