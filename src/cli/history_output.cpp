/*
 * Writes filed tests in the three forms of `history list`. JSON walks historyColumns() and the
 * values of historyRow() in step and visits each value with JsonValue, so its keys follow the
 * column list, while the text table picks its fields by name. CSV takes its header and lines from
 * the history export functions. Text gathers the whole table first, because the notes on verdicts
 * are printed after it.
 */
#include "cli/history_output.h"

#include <ostream>
#include <string>
#include <variant>

#include "cli/json_text.h"
#include "cli/text_table.h"
#include "history/export/history_columns.h"
#include "results/result_texts.h"

namespace irx::cli {
namespace {

using history::HistoryValue;

// The literal is split because a hex escape takes in all hex digits that follow it: unsplit, the C
// would become part of \xB0. C2 B0 is the degree sign in UTF-8.
constexpr char kR60sAt40C[] =
    "R(1 min) 40 \xC2\xB0"
    "C";

// Called for each alternative of HistoryValue: the value after "key": in a JSON object, and
// what its "key_over" or "key_bound" says.
struct JsonValue {
    std::string_view key;
    std::string& line;

    // `name` is quoted here, but `json` is appended as it stands, so it must already be valid
    // JSON. Each member starts with a comma, the first one too; writeJson turns that one into the
    // opening brace.
    void member(std::string_view name, const std::string& json) const {
        line += ',';
        line += jsonString(name);
        line += ':';
        line += json;
    }
    void operator()(std::monostate) const { member(key, "null"); }
    void operator()(const std::string& text) const { member(key, jsonString(text)); }
    void operator()(double value) const { member(key, history::historyNumberText(value)); }
    // A reading above the range gives ,"k":null,"k_over":true for a key k, so the null can be told
    // from a missing reading, which has "k_over":false.
    void operator()(const results::Resistance& reading) const {
        member(key, reading.over ? "null" : history::historyNumberText(reading.ohms));
        member(std::string(key) + "_over", reading.over ? "true" : "false");
    }
    void operator()(const results::Ratio& ratio) const {
        member(key, history::historyNumberText(ratio.value));
        // An empty sign means that the ratio is exact, and the bound is then written as null, not
        // as an empty string.
        const std::string_view sign = results::boundSign(ratio.bound);
        member(std::string(key) + "_bound", sign.empty() ? "null" : jsonString(sign));
    }
    void operator()(history::HistoryDay day) const {
        member(key, jsonString(history::historyCellText(day)));
    }
    void operator()(history::HistoryClockTime time) const {
        member(key, jsonString(history::historyCellText(time)));
    }
    void operator()(const history::HistoryTexts& texts) const {
        // The array holds just "[" until the first text is added, so a size above 1 means that a
        // comma is due. Texts a and b give ["a","b"]; no texts give [].
        std::string array = "[";
        for (const std::string& text : texts)
            array += (array.size() > 1 ? "," : "") + jsonString(text);
        member(key, array + "]");
    }
};

// Every line has the same keys: a missing resistance or ratio still gives its *_over or *_bound.
void writeJson(std::ostream& out, const history::StoredTest& test) {
    const auto columns = history::historyColumns();
    const history::HistoryRow row = history::historyRow(test);
    std::string line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const JsonValue json{columns[i].key, line};
        // Values and columns are paired by index, so historyRow() must keep the order of
        // historyColumns().
        const HistoryValue& value = row.values[i];
        if (!std::holds_alternative<std::monostate>(value)) {
            std::visit(json, value);
            continue;
        }
        // An empty value no longer tells whether it stood for a resistance or a ratio, so the
        // column's kind decides which companion key to add.
        json(std::monostate{});
        if (columns[i].kind == history::HistoryKind::Resistance)
            json.member(std::string(columns[i].key) + "_over", "false");
        else if (columns[i].kind == history::HistoryKind::Ratio)
            json.member(std::string(columns[i].key) + "_bound", "null");
    }
    // Relies on there being at least one column, so that `line` starts with a comma: ,"a":1
    // becomes {"a":1 and the closing brace is added on output.
    line[0] = '{';  // in place of the first member's comma
    out << line << "}\n";
}

std::string shown(const HistoryValue& value) {
    const std::string text = history::historyCellText(value);
    return text.empty() ? "-" : terminalCell(text);
}

// get_if gives null for a missing value as for any other type, and both show as "-". A reading
// above the range is still a Resistance, so its text is left to resistanceText().
std::string shownResistance(const HistoryValue& value) {
    const auto* reading = std::get_if<results::Resistance>(&value);
    return reading ? results::resistanceText(*reading) : "-";
}

std::string shownRatio(const HistoryValue& value) {
    const auto* ratio = std::get_if<results::Ratio>(&value);
    return ratio ? results::ratioText(*ratio) : "-";
}

void writeText(std::ostream& out, const std::vector<history::StoredTest>& tests,
               std::string_view noTests) {
    // Returns before the header row is built, so an empty history prints one sentence and no
    // table.
    if (tests.empty()) {
        out << noTests << '\n';
        return;
    }
    std::vector<TextRow> rows = {{"asset", "date", "start", "function", "mode", "duration",
                                  "R(1 min)", kR60sAt40C, "DAR", "PI", "verdict"}};
    std::vector<std::string> notes;
    for (const history::StoredTest& test : tests) {
        using Field = history::HistoryField;
        const history::HistoryRow values = history::historyRow(test);
        // The cells are matched to the header by position alone, so a column added or moved has to
        // change in both lists.
        TextRow row = {
            shown(values[Field::Asset]),          shown(values[Field::Date]),
            shown(values[Field::Start]),          shown(values[Field::Function]),
            shown(values[Field::Mode]),           results::durationText(test.test.durationMs),
            shownResistance(values[Field::R60s]), shownResistance(values[Field::R60sAt40C]),
            shownRatio(values[Field::Dar]),       shownRatio(values[Field::Pi]),
            shown(values[Field::Verdict])};
        // A note repeats the asset, date, start and verdict from the finished row, as in "A
        // 2024-01-02 10:00:00: verdict: reasons", so it must be made before the row is moved away
        // below.
        const std::string reasons = history::historyCellText(values[Field::Reasons]);
        if (!reasons.empty()) {
            notes.push_back(row[0] + " " + row[1] + " " + row[2] + ": " + row.back() + ": " +
                            terminalCell(reasons));
        }
        rows.push_back(std::move(row));
    }
    writeColumns(out, rows);
    if (!notes.empty())
        out << '\n';
    for (const std::string& note : notes)
        out << note << '\n';
}

}  // namespace

void writeHistoryList(std::ostream& out, const std::vector<history::StoredTest>& tests,
                      HistoryFormat format, std::string_view noTests) {
    switch (format) {
        case HistoryFormat::Text:
            writeText(out, tests, noTests);
            break;
        case HistoryFormat::Csv:
            // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs
            // recognise the encoding. Mark and header are written even when there are no tests,
            // whereas json then writes nothing.
            out << "\xEF\xBB\xBF" << history::historyCsvHeader();
            for (const history::StoredTest& test : tests)
                out << history::historyCsvLine(test);
            break;
        case HistoryFormat::Json:
            for (const history::StoredTest& test : tests)
                writeJson(out, test);
            break;
    }
}

}  // namespace irx::cli
