/*
 * Prints the figures of insulation tests as an aligned text table, as CSV or as one JSON object a
 * line. CSV and JSON share one list of keyed columns built for each test, so their keys, order and
 * values agree, and they differ only in how a field's kind is written. The text table has a
 * narrower set of columns of its own, some of them present only when the winding's temperature or
 * machine is given. Verdict reasons are a column in the shared list but follow the text table as
 * notes.
 */
#include "cli/tests_output.h"

#include <cmath>
#include <ostream>
#include <utility>

#include "cli/json_text.h"
#include "cli/text_table.h"
#include "files/export/csv_field.h"
#include "results/result_texts.h"
#include "results/temperature_correction.h"
#include "text/gbk.h"

namespace irx::cli {
namespace {

using results::Ratio;
using results::Resistance;
using results::TestFigures;

// One value of a column, for CSV and JSON alike.
struct Field {
    // The kind decides how JSON writes the field: Number and Boolean go out bare, Text is quoted
    // and Texts becomes an array. Only Texts uses the vector; the others keep their value in the
    // string.
    enum class Kind { Null, Number, Text, Boolean, Texts };
    Kind kind = Kind::Null;
    std::string text;
    std::vector<std::string> texts;
};

Field null() {
    return {};
}

// Infinity and NaN have no form in JSON, so they become null.
Field number(double value) {
    if (!std::isfinite(value))
        return {};
    return {Field::Kind::Number, results::numberText(value), {}};
}

// Counts are printed digit by digit as integers and do not pass through a double.
Field whole(std::size_t value) {
    return {Field::Kind::Number, std::to_string(value), {}};
}

Field text(std::string value) {
    return {Field::Kind::Text, std::move(value), {}};
}

Field boolean(bool value) {
    return {Field::Kind::Boolean, value ? "true" : "false", {}};
}

using Columns = std::vector<std::pair<std::string_view, Field>>;

// A resistance in ohms with its overload flag: "r60s" and "r60s_over".
void addResistance(Columns& columns, std::string_view key, std::string_view overKey,
                   const std::optional<Resistance>& reading) {
    // The flag tells the two kinds of null apart: no reading gives null and false, an overload
    // null and true, and a reading of 5000 ohms gives the number and false.
    columns.emplace_back(key, reading && !reading->over ? number(reading->ohms) : null());
    columns.emplace_back(overKey, boolean(reading && reading->over));
}

void addRatio(Columns& columns, std::string_view key, std::string_view boundKey,
              const std::optional<Ratio>& ratio) {
    columns.emplace_back(key, ratio ? number(ratio->value) : null());
    // The bound column is null both without a ratio and when the bound has no sign to show.
    const std::string_view sign = ratio ? results::boundSign(ratio->bound) : std::string_view();
    columns.emplace_back(boundKey, sign.empty() ? null() : text(std::string(sign)));
}

// CSV, JSON and the text table all take the DAR from here, so they follow the same choice of 15 s
// or 30 s.
std::optional<Ratio> darOf(const TestFigures& test, const TestsOptions& options) {
    return options.darOf15s ? results::dar15(test) : results::dar(test);
}

// Each key is added whatever the test holds, with null for a missing figure; writeCsv relies on
// this to take its header from an empty test. The columns keep views of the keys, which therefore
// have to be literals or otherwise outlive them.
Columns columnsOf(std::size_t testNumber, const TestFigures& test, const TestsOptions& options) {
    Columns columns;
    const std::string start = results::startText(test);
    columns.emplace_back("test", whole(testNumber));
    columns.emplace_back("start", start.empty() ? null() : text(start));
    columns.emplace_back("seconds",
                         Field{Field::Kind::Number, results::secondsText(test.durationMs), {}});
    columns.emplace_back("function", text(text::gbkToUtf8(test.function)));
    const std::string_view mode = results::modeText(test.mode);
    columns.emplace_back("mode", mode.empty() ? null() : text(std::string(mode)));
    // Rows are counted from 0 in the figures and from 1 in the output, so firstRow 0 is shown as
    // 1.
    columns.emplace_back("first_row", whole(test.firstRow + 1));
    columns.emplace_back("rows", whole(test.rowCount));
    columns.emplace_back("readings", whole(test.readings));
    columns.emplace_back("range_top", test.rangeTopOhms ? number(*test.rangeTopOhms) : null());
    addResistance(columns, "first", "first_over", test.first);
    addResistance(columns, "last", "last_over", test.last);
    addResistance(columns, "lowest", "lowest_over", test.lowest);
    addResistance(columns, "highest", "highest_over", test.highest);
    addResistance(columns, "r15s", "r15s_over", test.r15s);
    addResistance(columns, "r30s", "r30s_over", test.r30s);
    addResistance(columns, "r60s", "r60s_over", test.r60s);
    addResistance(columns, "r600s", "r600s_over", test.r600s);
    addRatio(columns, "dar", "dar_bound", darOf(test, options));
    addRatio(columns, "pi", "pi_bound", results::polarizationIndex(test));
    columns.emplace_back("meter_pi", test.meterPi ? number(*test.meterPi) : null());
    addResistance(columns, "r60s_40c", "r60s_40c_over",
                  results::r60sAt40C(test, options.conditions.windingCelsius));
    const std::optional<results::Verdict> verdict = results::judge(test, options.conditions);
    columns.emplace_back(
        "verdict", verdict ? text(std::string(results::outcomeText(verdict->outcome))) : null());
    // The list stays empty without a verdict, which JSON shows as [] and CSV as an empty cell, not
    // as null.
    Field reasons{Field::Kind::Texts, {}, {}};
    if (verdict) {
        for (const results::Reason reason : verdict->reasons)
            reasons.texts.push_back(results::reasonText(reason, *verdict));
    }
    columns.emplace_back("reasons", std::move(reasons));
    return columns;
}

void writeJson(std::ostream& out, const Columns& columns) {
    std::string line = "{";
    for (const auto& [key, field] : columns) {
        // The opening brace alone makes a size of 1, so the first key gets no comma.
        if (line.size() > 1)
            line += ',';
        line += jsonString(key);
        line += ':';
        switch (field.kind) {
            case Field::Kind::Null:
                line += "null";
                break;
            case Field::Kind::Number:
            // These texts are already valid JSON: digits from number and whole, or true and false.
            case Field::Kind::Boolean:
                line += field.text;
                break;
            case Field::Kind::Text:
                line += jsonString(field.text);
                break;
            case Field::Kind::Texts:
                line += '[';
                for (std::size_t i = 0; i < field.texts.size(); ++i)
                    line += (i ? "," : "") + jsonString(field.texts[i]);
                line += ']';
                break;
        }
    }
    out << line << "}\n";
}

// CSV rows end in CR LF (RFC 4180) and the file starts with a byte-order mark, as every CSV of
// the program does, so that a spreadsheet reads the Ω of the functions as UTF-8.
void writeCsv(std::ostream& out, const std::vector<TestFigures>& tests,
              const TestsOptions& options) {
    std::string header;
    // The columns are the same whatever the figures.
    for (const auto& column : columnsOf(0, TestFigures{}, options)) {
        if (!header.empty())
            header += ',';
        files::appendCsvField(header, column.first);
    }
    out << "\xEF\xBB\xBF" << header << "\r\n";
    // Tests are numbered from 1, as in the other two formats.
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const Columns columns = columnsOf(i + 1, tests[i], options);
        std::string line;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Field& field = columns[c].second;
            if (c > 0)
                line += ',';
            // Null and Texts fields start from an empty text, so a null ends as an empty cell and
            // the reasons are joined with semicolons into one cell.
            std::string value = field.text;
            if (field.kind == Field::Kind::Texts) {
                for (std::size_t t = 0; t < field.texts.size(); ++t)
                    value += (t ? "; " : "") + field.texts[t];
            }
            files::appendCsvField(line, value);
        }
        out << line << "\r\n";
    }
}

// The names have to stay in step with the cells of textRow, including the optional columns at the
// end: first the corrected resistance, then the verdict.
TextRow headerRow(const TestsOptions& options) {
    TextRow row = {"test",
                   "start",
                   "duration",
                   "function",
                   "mode",
                   "readings",
                   options.darOf15s ? "R(15 s)" : "R(30 s)",
                   "R(1 min)",
                   "R(10 min)",
                   options.darOf15s ? "DAR 1 min/15 s" : "DAR",
                   "PI",
                   "meter PI"};
    // The same condition adds the cell in textRow; changing one alone would shift the verdict
    // under the wrong heading.
    if (options.conditions.windingCelsius)
        row.emplace_back(
            "R(1 min) 40 \xC2\xB0"
            "C");
    if (options.conditions.machine)
        row.emplace_back("verdict");
    return row;
}

// A test's row of the table; the reasons of its verdict, if any, go to `notes`.
TextRow textRow(std::size_t number, const TestFigures& test, const TestsOptions& options,
                std::vector<std::string>& notes) {
    TextRow row = {std::to_string(number),
                   results::startText(test),
                   results::durationText(test.durationMs),
                   terminalCell(text::gbkToUtf8(test.function)),
                   std::string(results::modeText(test.mode)),
                   std::to_string(test.readings),
                   results::resistanceText(options.darOf15s ? test.r15s : test.r30s),
                   results::resistanceText(test.r60s),
                   results::resistanceText(test.r600s),
                   results::ratioText(darOf(test, options)),
                   results::ratioText(results::polarizationIndex(test)),
                   test.meterPi ? results::ratioText(Ratio{*test.meterPi}) : "-"};
    if (options.conditions.windingCelsius) {
        row.push_back(
            results::resistanceText(results::r60sAt40C(test, options.conditions.windingCelsius)));
    }
    const std::optional<results::Verdict> verdict = results::judge(test, options.conditions);
    // Without a verdict the row ends here and no note is written.
    if (!verdict)
        return row;
    row.emplace_back(results::outcomeText(verdict->outcome));
    std::string why;
    for (const results::Reason reason : verdict->reasons)
        why += (why.empty() ? "" : "; ") + results::reasonText(reason, *verdict);
    // Uses the row's ends, so the outcome has to be the last cell added: test 2 gives a note
    // starting with "test 2: ", then the outcome and the joined reasons.
    if (!why.empty())
        notes.push_back("test " + row.front() + ": " + row.back() + ": " + why);
    return row;
}

void writeText(std::ostream& out, const std::vector<TestFigures>& tests,
               const TestsOptions& options, std::size_t recordCount) {
    // An empty result is told in a sentence with the record count, and no header is printed.
    if (tests.empty()) {
        out << "no insulation tests among " << recordCount
            << (recordCount == 1 ? " record\n" : " records\n");
        return;
    }
    std::vector<TextRow> rows = {headerRow(options)};
    std::vector<std::string> notes;
    // Building the rows also fills the notes, so they come out in test order below the table, set
    // off by an empty line.
    for (std::size_t i = 0; i < tests.size(); ++i)
        rows.push_back(textRow(i + 1, tests[i], options, notes));
    writeColumns(out, rows);
    if (!notes.empty())
        out << '\n';
    for (const std::string& line : notes)
        out << line << '\n';
}

}  // namespace

// With no tests, text prints its sentence, CSV still prints the header, and JSON prints nothing.
// The record count is used by the text format alone.
void writeTests(std::ostream& out, const std::vector<TestFigures>& tests,
                const TestsOptions& options, std::size_t recordCount) {
    switch (options.format) {
        case TestsFormat::Text:
            writeText(out, tests, options, recordCount);
            break;
        case TestsFormat::Csv:
            writeCsv(out, tests, options);
            break;
        case TestsFormat::Json:
            for (std::size_t i = 0; i < tests.size(); ++i)
                writeJson(out, columnsOf(i + 1, tests[i], options));
            break;
    }
}

}  // namespace irx::cli
