/*
 * Runs the history command's add, list and export against a SQLite store in a temporary folder and
 * checks exit status, standard output, messages and files. The history helper turns a returned
 * status or an exception into an Outcome, so tests compare failures the same way as successes. The
 * fixture writes a table of two insulation tests and fixes its modification day, from which the
 * filed tests take their date. Most tests file from that table first and then read the store back
 * through list or export. JsonLine is a strict parser for the listing's JSON lines, so a malformed
 * line fails a test instead of slipping through.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "command_args.h"
#include "csv_rows.h"
#include "history/filed_test.h"
#include "scoped_locale.h"
#include "temp_folder.h"
#include "two_tests_table.h"
#include "xlsx_cells.h"
#include "zip_entries.h"

namespace irx::cli {
namespace {

// What a run of `irx900-cli history ...` ends with, as main() maps it: the exit status, what went
// to standard output, the message of a failure, and the messages on standard error.
struct Outcome {
    int status = 0;
    std::string out;
    std::string error;
    std::string messages;
};

// An empty pdf function stands for a program that cannot draw PDF records. Help counts as success
// with its text as the output, bad usage gives 2 and any other exception 1. Handlers are tried in
// order, so the general one has to come last.
Outcome history(std::vector<std::string> args, const HistoryPdfWriter& pdf = {}) {
    const test::Args argv(std::move(args));
    std::ostringstream out;
    std::ostringstream err;
    try {
        const int status = runHistory(argv.span(), out, err, pdf);
        return {status, out.str(), {}, err.str()};
    } catch (const HelpRequested& help) {
        return {0, help.what(), {}, err.str()};
    } catch (const UsageError& e) {
        return {2, out.str(), e.what(), err.str()};
    } catch (const std::exception& e) {
        return {1, out.str(), e.what(), err.str()};
    }
}

// One value of a JSON line: its kind and its text as written (a string unescaped).
struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array };
    Kind kind = Kind::Null;
    // Numbers keep their spelling, so a test can tell "5e+07" from "50000000"; null, true and
    // false are kept as those words.
    std::string text;
    std::vector<std::string> items;  // an array of strings
};
using JsonObject = std::map<std::string, JsonValue>;

// A JSON object whose values are null, true, false, numbers, strings and arrays of strings, as
// `history list --format json` writes them; nullopt for anything else or anything broken.
class JsonLine {
  public:
    // Reads key, colon and value in a loop until the closing brace. No white space is skipped, and
    // an object without members is refused because a key must follow the opening brace.
    static std::optional<JsonObject> parse(const std::string& line) {
        JsonLine parser(line);
        JsonObject object;
        if (!parser.eat('{'))
            return std::nullopt;
        while (true) {
            std::optional<std::string> key = parser.string();
            if (!key || !parser.eat(':'))
                return std::nullopt;
            std::optional<JsonValue> value = parser.value();
            // A key that appears twice is refused; storing it would silently replace the first
            // value.
            if (!value || object.contains(*key))
                return std::nullopt;
            object[*key] = std::move(*value);
            // After a comma the loop demands another key, so a trailing comma makes the line
            // invalid.
            if (parser.eat(','))
                continue;
            // The brace must be the last character of the line, so anything after the object is
            // refused too.
            if (parser.eat('}') && parser.at_ == line.size())
                return object;
            return std::nullopt;
        }
    }

  private:
    explicit JsonLine(const std::string& text) : text_(text) {}

    // Moves on only when the character matches; after a miss the caller can try something else at
    // the same place.
    bool eat(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // Reads a quoted string and resolves its escapes. Running out of text before the closing quote
    // gives nullopt.
    std::optional<std::string> string() {
        if (!eat('"'))
            return std::nullopt;
        std::string out;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"')
                return out;
            // JSON wants control characters escaped. The cast matters where char is signed: the
            // bytes of a UTF-8 letter would be negative there and be taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return std::nullopt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size())
                return std::nullopt;
            const char escaped = text_[at_++];
            switch (escaped) {
                case '"':
                case '\\':
                case '/':
                    out += escaped;
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                    // All four hex digits must be present before they are cut out and converted.
                    if (at_ + 4 > text_.size())
                        return std::nullopt;
                    out += static_cast<char>(std::stoi(text_.substr(at_, 4), nullptr, 16));
                    at_ += 4;
                    break;
                default:
                    return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // Tries the three words first, then string, array and number, told apart by how the text goes
    // on at the current position. Objects within the object match none of these and give nullopt.
    std::optional<JsonValue> value() {
        // The number grammar of JSON: no leading zeros, no plus sign in front, and at least one
        // digit after a decimal point or an exponent. It is static so that the pattern is compiled
        // only once.
        static const std::regex number(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?)");
        JsonValue value;
        for (const auto& [word, kind] :
             {std::pair{"null", JsonValue::Kind::Null}, std::pair{"true", JsonValue::Kind::Boolean},
              std::pair{"false", JsonValue::Kind::Boolean}}) {
            // The position may equal the length of the text, when the line breaks off after a
            // colon; compare allows that and finds no match.
            if (text_.compare(at_, std::string_view(word).size(), word) == 0) {
                at_ += std::string_view(word).size();
                return JsonValue{kind, word, {}};
            }
        }
        if (at_ < text_.size() && text_[at_] == '"') {
            std::optional<std::string> text = string();
            if (!text)
                return std::nullopt;
            return JsonValue{JsonValue::Kind::String, *text, {}};
        }
        if (eat('[')) {
            value.kind = JsonValue::Kind::Array;
            // An empty array has to be caught here, because the loop below expects at least one
            // string.
            if (eat(']'))
                return value;
            do {
                std::optional<std::string> item = string();
                if (!item)
                    return std::nullopt;
                value.items.push_back(*item);
            } while (eat(','));
            return eat(']') ? std::optional(value) : std::nullopt;
        }
        std::smatch match;
        // The rest needs a name of its own because the match keeps iterators into it.
        const std::string rest = text_.substr(at_);
        // The match must begin at the current position but may end before the rest does: of "1.2,"
        // it takes "1.2" and leaves the comma to parse.
        if (!std::regex_search(rest, match, number, std::regex_constants::match_continuous))
            return std::nullopt;
        at_ += static_cast<std::size_t>(match.length(0));
        return JsonValue{JsonValue::Kind::Number, match.str(0), {}};
    }

    // Only a reference to the line; that is enough because a parser lives no longer than the call
    // of parse that makes it.
    const std::string& text_;
    std::size_t at_ = 0;
};

// Parses each line of a listing. A broken line fails the test and is left out of the result; an
// empty text gives no objects.
std::vector<JsonObject> jsonLines(const std::string& text) {
    std::vector<JsonObject> objects;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::optional<JsonObject> object = JsonLine::parse(line);
        EXPECT_TRUE(object.has_value()) << line;
        if (object)
            objects.push_back(std::move(*object));
    }
    return objects;
}

// A missing key gives a marker text instead of an exception, so the failed comparison shows what
// was wrong and the test goes on.
std::string textOf(const JsonObject& object, const std::string& key) {
    const auto at = object.find(key);
    return at == object.end() ? "<missing>" : at->second.text;
}

class HistoryCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(table_, std::ios::binary) << test::twoTestsTable();
        // A table loaded from a file has no dates: the file's day is taken, in local time.
        std::tm noon{};
        // tm_year counts from 1900 and tm_mon from 0, so this is 15 December 2026, the date
        // expected in the listings. Noon keeps an hour of daylight saving from shifting the day,
        // and -1 lets mktime find out whether it applies.
        noon.tm_year = 2026 - 1900;
        noon.tm_mon = 11;
        noon.tm_mday = 15;
        noon.tm_hour = 12;
        noon.tm_isdst = -1;
        // utimes takes the access time first and the modification time second; both are set to the
        // same moment.
        const timeval times[2] = {{std::mktime(&noon), 0}, {std::mktime(&noon), 0}};
        ASSERT_EQ(::utimes(table_.c_str(), times), 0);
    }

    // `history add` of the table into the test's store.
    Outcome add(std::vector<std::string> options) {
        // The asset is left to the caller, so that a test can also leave it out or give a blank
        // one.
        std::vector<std::string> args = {"add", table_, "--store", store_};
        args.insert(args.end(), options.begin(), options.end());
        return history(std::move(args));
    }

    Outcome list(std::vector<std::string> options) {
        // Without a --format among the options this is the text table for people.
        std::vector<std::string> args = {"list", "--store", store_};
        args.insert(args.end(), options.begin(), options.end());
        return history(std::move(args));
    }

    // The order of the members matters: the folder must exist before the paths are formed in it,
    // and store_ is built from storePath_.
    test::TempFolder temp_;
    std::string table_ = temp_.file("tests.xls");
    std::string storePath_ = temp_.file("history.sqlite");
    std::string store_ = "sqlite:" + storePath_;
};

// Test 1: R(1 min) 1.5 GΩ, above 40 GΩ at 10 min; at 20 °C R(1 min) is 375 MΩ at 40 °C, a pass
// for a form-wound class B winding. Test 2: a steady 50 MΩ, 12.5 MΩ at 40 °C, a fail.
TEST_F(HistoryCommand, FilesEveryTestOfATableAndListsThemAsFiled) {
    const Outcome filed = add({"--asset",       "M-101",    "--decimal-sep", ".",
                               "--temperature", "20",       "--machine",     "form",
                               "--class",       "B",        "--description", "pump motor 4",
                               "--location",    "hall B",   "--ambient",     "18.5",
                               "--humidity",    "60",       "--operator",    "J. M\xC3\xBCller",
                               "--serial",      "IRX-0042", "--note",        "after cleaning"});
    ASSERT_EQ(filed.status, 0) << filed.error;
    EXPECT_EQ(filed.out, "");
    EXPECT_EQ(filed.messages,
              "filed test 1 (PI, 2026-12-15 08:00:00, 42 readings) under asset M-101 in " +
                  storePath_ +
                  "\n"
                  "filed test 2 (Timed, 2026-12-15 08:15:00, 5 readings) under asset "
                  "M-101 in " +
                  storePath_ + "\n");

    const Outcome listed = list({"--format", "json"});
    ASSERT_EQ(listed.status, 0) << listed.error;
    const std::vector<JsonObject> tests = jsonLines(listed.out);
    ASSERT_EQ(tests.size(), 2u);
    const JsonObject& pi = tests[0];
    // The ratios can be checked by hand: dar is 1.5 GΩ over 1.25 GΩ, 1.2, and pi is 40 GΩ over 1.5
    // GΩ, 26.67. The reading at 10 min is over range, so r600s is null with its flag true, and the
    // pi is only a lower bound, marked by pi_bound.
    const std::map<std::string, std::string> expected = {
        {"asset", "M-101"},
        {"date", "2026-12-15"},
        {"start", "08:00:00"},
        {"function", "IR:1000V 40G\xCE\xA9"},
        {"mode", "PI"},
        {"seconds", "600"},
        {"winding_c", "20"},
        {"ambient_c", "18.5"},
        {"humidity_pct", "60"},
        {"operator", "J. M\xC3\xBCller"},
        {"serial", "IRX-0042"},
        {"note", "after cleaning"},
        {"machine", "form"},
        {"rated_kv", "null"},
        {"class", "B"},
        {"r15s", "1.125e+09"},
        {"r15s_over", "false"},
        {"r30s", "1.25e+09"},
        {"r60s", "1.5e+09"},
        {"r60s_over", "false"},
        {"r600s", "null"},
        {"r600s_over", "true"},
        {"r60s_40c", "3.75e+08"},
        {"r60s_40c_over", "false"},
        {"dar", "1.2"},
        {"dar_bound", "null"},
        {"pi", "26.666666666666668"},
        {"pi_bound", ">"},
        {"meter_pi", "4"},
        {"verdict", "pass"},
        {"rule_set", "IEEE Std 43-2013"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(textOf(pi, key), value) << key;
    // textOf hides the kind of a value, so a number written as a quoted string would have passed
    // the loop above.
    EXPECT_EQ(pi.at("r60s").kind, JsonValue::Kind::Number);
    EXPECT_EQ(pi.at("reasons").kind, JsonValue::Kind::Array);
    EXPECT_TRUE(pi.at("reasons").items.empty());
    // The moment of filing differs from run to run, so only its form is checked: UTC with a
    // closing Z.
    EXPECT_TRUE(
        std::regex_match(textOf(pi, "filed_at"), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")))
        << textOf(pi, "filed_at");

    const JsonObject& timed = tests[1];
    EXPECT_EQ(textOf(timed, "mode"), "Timed");
    EXPECT_EQ(textOf(timed, "start"), "08:15:00");
    // Figures take their shortest spelling: "5e+07" has 5 characters, "50000000" has 8.
    EXPECT_EQ(textOf(timed, "r60s"), "5e+07");
    EXPECT_EQ(textOf(timed, "r60s_40c"), "12500000");  // as short as 1.25e+07
    EXPECT_EQ(textOf(timed, "pi"), "null");
    EXPECT_EQ(textOf(timed, "pi_bound"), "null");
    EXPECT_EQ(textOf(timed, "verdict"), "fail");
    // The 20 °C reading of 50 MΩ is quartered to 12.5 MΩ at 40 °C, well under the 100 MΩ named in
    // the reason.
    ASSERT_EQ(timed.at("reasons").items.size(), 1u);
    EXPECT_EQ(timed.at("reasons").items[0],
              "R(1 min) at 40 \xC2\xB0"
              "C below the minimum 100 M\xCE\xA9");
    // Every line has the same keys.
    for (const auto& [key, value] : pi)
        EXPECT_TRUE(timed.contains(key)) << key;
    // With every key of the first object found in the second, equal sizes mean that neither has
    // one more.
    EXPECT_EQ(pi.size(), timed.size());
}

TEST_F(HistoryCommand, FilesOneTestByItsNumber) {
    const Outcome filed = add({"--asset", "M-101", "--decimal-sep", ".", "--test", "2"});
    ASSERT_EQ(filed.status, 0) << filed.error;
    // The message keeps the test's number in the table, 2, although it is the only one filed.
    EXPECT_EQ(filed.messages,
              "filed test 2 (Timed, 2026-12-15 08:15:00, 5 readings) under asset M-101 in " +
                  storePath_ + "\n");
    const std::vector<JsonObject> tests = jsonLines(list({"--format", "json"}).out);
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(textOf(tests[0], "mode"), "Timed");
    EXPECT_EQ(textOf(tests[0], "verdict"), "null");  // no machine, no verdict
    EXPECT_EQ(textOf(tests[0], "winding_c"), "null");
}

TEST_F(HistoryCommand, ATestTheTableDoesNotHaveIsARunTimeFailureThatFilesNothing) {
    // The number itself is well formed; that the table ends at 2 shows only once it has been read.
    // Hence status 1 and not 2.
    const Outcome beyond = add({"--asset", "M-101", "--decimal-sep", ".", "--test", "3"});
    EXPECT_EQ(beyond.status, 1);
    EXPECT_NE(beyond.error.find("2 insulation tests, no test 3"), std::string::npos)
        << beyond.error;
    EXPECT_EQ(beyond.out, "");
    EXPECT_EQ(beyond.messages, "");
    // The store file must not even be created when there is nothing to file.
    EXPECT_FALSE(std::filesystem::exists(storePath_));

    // Test numbers are whole and start at 1. These values are refused as bad usage, and the
    // message has to name the option.
    for (const char* number : {"0", "-1", "two", "1.5", ""}) {
        const Outcome bad = add({"--asset", "M-101", "--test", number});
        EXPECT_EQ(bad.status, 2) << number;
        EXPECT_NE(bad.error.find("--test"), std::string::npos) << bad.error;
    }

    // Replaces the table by one with a single voltage reading: a readable record, but not an
    // insulation test.
    std::ofstream(table_, std::ios::binary)
        << "Measurement No.\tTime\tValue\tUnit\tFunction\tRemark\r\n"
           "1\t08:00:00\t0.35\tV\tDCV  600V\tContinuous\r\n";
    const Outcome none = add({"--asset", "M-101", "--decimal-sep", "."});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.error.find("no insulation tests among the 1 record of " + table_),
              std::string::npos)
        << none.error;
    EXPECT_FALSE(std::filesystem::exists(storePath_));
}

TEST_F(HistoryCommand, AnAssetIsRequiredAndNotBlank) {
    EXPECT_EQ(add({}).status, 2);
    // Spaces and tabs alone count as blank, just like an empty ID.
    for (const char* blank : {"", "   ", "\t"}) {
        const Outcome run = add({"--asset", blank});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.error.find("--asset"), std::string::npos) << run.error;
    }
    // Texts must be valid UTF-8. FF and FE occur nowhere in it, and C3 in the next line begins a
    // two-byte character that never ends.
    EXPECT_EQ(add({"--asset", "M-101", "--note", "\xFF\xFE"}).status, 2);
    EXPECT_EQ(add({"--asset", "\xC3"}).status, 2);
    // Relative humidity ends at 100 percent.
    EXPECT_EQ(add({"--asset", "M-101", "--humidity", "101"}).status, 2);
    // The options want a decimal point; --decimal-sep describes the values in the table.
    EXPECT_EQ(add({"--asset", "M-101", "--ambient", "20,5"}).status, 2);
    EXPECT_EQ(add({"--asset", "M-101", "--class", "B"}).status, 2);  // --class judges a machine
    EXPECT_FALSE(std::filesystem::exists(storePath_));
}

// The asset's ID is kept and given back as typed: the store takes it as a value, never as SQL.
TEST_F(HistoryCommand, AHostileAssetIdIsListedAsTyped) {
    // The quote and bracket would end a value, and the rest would run as a statement of its own,
    // if the ID were pasted into the SQL text.
    const std::string hostile = "x'); DROP TABLE tests;--";
    ASSERT_EQ(add({"--asset", hostile, "--decimal-sep", ".", "--test", "1"}).status, 0);
    ASSERT_EQ(add({"--asset", "M-2", "--decimal-sep", ".", "--test", "2"}).status, 0);

    // The ID is used as a filter as well, so both the insert and the query have to take it
    // literally.
    const std::vector<JsonObject> one =
        jsonLines(list({"--asset", hostile, "--format", "json"}).out);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(textOf(one[0], "asset"), hostile);
    EXPECT_EQ(textOf(one[0], "mode"), "PI");

    // All assets, by ID.
    const auto rows = test::csvRows(list({"--format", "csv"}).out);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 3u);
    // M-2 was filed second but comes first, since the rows are sorted by asset ID.
    EXPECT_EQ(rows->at(1).at(0), "M-2");
    EXPECT_EQ(rows->at(2).at(0), hostile);
    EXPECT_EQ(list({"--asset", "m-2", "--format", "json"}).out, "");  // the ID exactly
}

TEST_F(HistoryCommand, ListsCsvWithTheExportsColumnsAndATextTableForPeople) {
    ASSERT_EQ(add({"--asset", "M-101", "--decimal-sep", ".", "--temperature", "20", "--machine",
                   "form", "--class", "B"})
                  .status,
              0);
    const Outcome csv = list({"--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.error;
    // The literal is split before the C because that letter is a hex digit and would otherwise be
    // drawn into the escape \xB0.
    EXPECT_TRUE(
        csv.out.starts_with("\xEF\xBB\xBF"
                            "asset,date,start,function,mode,duration s,winding \xC2\xB0"
                            "C,"));
    const auto rows = test::csvRows(csv.out);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 3u);
    const test::CsvRow& header = rows->at(0);
    ASSERT_EQ(header.size(), 27u);
    EXPECT_EQ(header.at(17), "R(1 min)");
    EXPECT_EQ(header.at(26), "filed at");
    // Cells without a value must still be present, or the columns after them would shift.
    for (const test::CsvRow& row : *rows)
        EXPECT_EQ(row.size(), header.size());
    const test::CsvRow& pi = rows->at(1);
    EXPECT_EQ(pi.at(0), "M-101");
    EXPECT_EQ(pi.at(1), "2026-12-15");
    EXPECT_EQ(pi.at(2), "08:00:00");
    EXPECT_EQ(pi.at(17), "1.5e+09");
    // In the CSV a bound and its figure share one cell, so the over-range reading appears as its
    // limit behind a > sign, where the JSON has null and a flag.
    EXPECT_EQ(pi.at(18), ">4e+10");
    EXPECT_EQ(pi.at(19), "3.75e+08");
    EXPECT_EQ(pi.at(20), "1.2");
    EXPECT_EQ(pi.at(21), ">26.666666666666668");
    EXPECT_EQ(pi.at(23), "pass");
    EXPECT_EQ(rows->at(2).at(24),
              "R(1 min) at 40 \xC2\xB0"
              "C below the minimum 100 M\xCE\xA9");

    const Outcome text = list({});
    ASSERT_EQ(text.status, 0) << text.error;
    std::istringstream lines(text.out);
    std::string header_line;
    std::string first;
    std::string second;
    std::getline(lines, header_line);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_TRUE(header_line.starts_with("asset  date        start     function")) << header_line;
    EXPECT_NE(header_line.find("R(1 min) 40 \xC2\xB0"
                               "C"),
              std::string::npos);
    EXPECT_TRUE(first.starts_with("M-101  2026-12-15  08:00:00  IR:1000V 40G\xCE\xA9")) << first;
    EXPECT_NE(first.find("1.50 G\xCE\xA9"), std::string::npos) << first;
    EXPECT_NE(first.find("375 M\xCE\xA9"), std::string::npos) << first;
    // Cut short on purpose: the ratio 26.666 passes as 26.66 or 26.67, but not rounded to 26.7.
    EXPECT_NE(first.find("> 26.6"), std::string::npos) << first;
    EXPECT_TRUE(first.ends_with("pass")) << first;
    EXPECT_TRUE(second.ends_with("fail")) << second;
    // The columns line up: the verdicts start where the header's does.
    const auto column = [](const std::string& line, std::size_t at) {
        // Counts characters up to the position by skipping UTF-8 continuation bytes, whose top two
        // bits are 10. GΩ has three bytes but counts as 2, so byte offsets alone would not line
        // up.
        return std::count_if(
            line.begin(), line.begin() + static_cast<std::ptrdiff_t>(at),
            [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; });
    };
    EXPECT_EQ(column(first, first.find("pass")), column(header_line, header_line.find("verdict")));
    // The reasons do not fit the table and follow it, one line each, with asset, date and start to
    // tell which test is meant.
    EXPECT_NE(text.out.find("\nM-101 2026-12-15 08:15:00: fail: R(1 min) at 40 \xC2\xB0"
                            "C below the minimum 100 M\xCE\xA9\n"),
              std::string::npos)
        << text.out;
}

// The figures are written for machines: a decimal point whatever the locale.
TEST_F(HistoryCommand, ListsNumbersWithADecimalPointInADecimalCommaLocale) {
    const test::ScopedLocale german("de_DE.UTF-8");
    // Without the locale installed the test would run with a decimal point anyway and prove
    // nothing, so it stops here.
    ASSERT_TRUE(german.entered());
    // The command line is read with a decimal point too, even though this locale's own separator
    // is the comma.
    ASSERT_EQ(add({"--asset", "M-101", "--decimal-sep", ".", "--temperature", "22.5", "--humidity",
                   "55.5"})
                  .status,
              0);
    const std::vector<JsonObject> tests = jsonLines(list({"--format", "json"}).out);
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(textOf(tests[0], "winding_c"), "22.5");
    EXPECT_EQ(textOf(tests[0], "humidity_pct"), "55.5");
    EXPECT_EQ(textOf(tests[0], "dar"), "1.2");
    EXPECT_EQ(textOf(tests[0], "pi"), "26.666666666666668");
    const auto rows = test::csvRows(list({"--format", "csv"}).out);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 3u);
    // Columns count from 0: 6 is the winding temperature and 20 the dar.
    EXPECT_EQ(rows->at(1).at(6), "22.5");
    EXPECT_EQ(rows->at(1).at(20), "1.2");
    const std::string text = list({}).out;
    EXPECT_NE(text.find("1.50 G\xCE\xA9"), std::string::npos) << text;
    EXPECT_EQ(text.find("1,50"), std::string::npos) << text;
}

// A SQLite file that is not there yet is an empty history, and listing it creates nothing.
TEST_F(HistoryCommand, AMissingStoreFileListsEmptyAndIsNotCreated) {
    // Not even the folder exists, so any attempt to create the store would leave a trace that can
    // be checked.
    const std::string missing = temp_.file("nowhere/history.sqlite");
    const auto listMissing = [&](std::vector<std::string> options) {
        std::vector<std::string> args = {"list", "--store", "sqlite:" + missing};
        args.insert(args.end(), options.begin(), options.end());
        return history(std::move(args));
    };
    const Outcome text = listMissing({});
    EXPECT_EQ(text.status, 0) << text.error;
    EXPECT_EQ(text.out, "no tests filed in " + missing + "\n");
    EXPECT_EQ(listMissing({"--asset", "M-101"}).out,
              "no tests filed under asset M-101 in " + missing + "\n");
    const Outcome csv = listMissing({"--format", "csv"});
    EXPECT_EQ(csv.status, 0);
    const auto rows = test::csvRows(csv.out);
    ASSERT_TRUE(rows.has_value());
    // An empty history still has its CSV header, while the JSON form, with one line per test,
    // prints nothing at all.
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->at(0).at(0), "asset");
    const Outcome json = listMissing({"--format", "json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, "");
    EXPECT_FALSE(std::filesystem::exists(temp_.file("nowhere")));

    // Listing an empty history succeeds, but exporting one fails and must leave neither the output
    // file nor the store's folder behind.
    const Outcome exported =
        history({"export", "M-101", temp_.file("out.csv"), "--store", "sqlite:" + missing});
    EXPECT_EQ(exported.status, 1);
    EXPECT_NE(exported.error.find("no tests filed under asset M-101"), std::string::npos)
        << exported.error;
    EXPECT_FALSE(std::filesystem::exists(temp_.file("out.csv")));
    EXPECT_FALSE(std::filesystem::exists(temp_.file("nowhere")));
}

TEST_F(HistoryCommand, AStoreThatCannotBeReachedIsARunTimeFailureWithItsReason) {
    // Files and folders cannot be created under /proc, so this path stays out of reach whoever
    // runs the test.
    const Outcome unreachable = history({"add", table_, "--asset", "M-101", "--decimal-sep", ".",
                                         "--store", "sqlite:/proc/nonexistent/x.sqlite"});
    EXPECT_EQ(unreachable.status, 1);
    EXPECT_NE(unreachable.error.find("/proc/nonexistent"), std::string::npos) << unreachable.error;
    EXPECT_EQ(unreachable.out, "");

    // A file that is no database.
    std::ofstream(storePath_, std::ios::binary) << std::string(4096, 'x');
    // The file is there but lacks the header of a SQLite database, so it must be reported by name
    // and not be taken for an empty history.
    const Outcome garbage = list({});
    EXPECT_EQ(garbage.status, 1);
    EXPECT_NE(garbage.error.find(storePath_), std::string::npos) << garbage.error;
    EXPECT_EQ(add({"--asset", "M-101", "--decimal-sep", "."}).status, 1);
}

// A store whose owner took away the write permission is read, never written.
TEST_F(HistoryCommand, AReadOnlyStoreRefusesTheFilingAndKeepsItsTests) {
    ASSERT_EQ(add({"--asset", "M-101", "--decimal-sep", ".", "--test", "1"}).status, 0);
    ASSERT_EQ(::chmod(storePath_.c_str(), 0444), 0);
    const Outcome refused = add({"--asset", "M-101", "--decimal-sep", ".", "--test", "2"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.error.find(storePath_), std::string::npos) << refused.error;
    EXPECT_EQ(refused.out, "");
    // Reading still works on the write-protected file, and only the first test is in it.
    const std::vector<JsonObject> tests = jsonLines(list({"--format", "json"}).out);
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(textOf(tests[0], "mode"), "PI");
    ::chmod(storePath_.c_str(), 0644);
}

// --store is an option of the command like --format: a value it cannot take is bad usage (2).
// IRX900_STORE is no part of the command line: a bad one is a failure at run time (1).
TEST_F(HistoryCommand, AStoreNameThatNamesNoStoreIsBadUsage) {
    // An unknown scheme, a scheme without a path, and a file name without a scheme.
    for (const char* name : {"mysql://host/db", "sqlite:", "history.sqlite"}) {
        const Outcome run = history({"list", "--store", name});
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_TRUE(run.error.starts_with("--store: ")) << run.error;
    }
    EXPECT_EQ(history({"add", table_, "--asset", "M-101", "--store", "mysql://h/db"}).status, 2);
    EXPECT_EQ(history({"export", "M-101", temp_.file("o.csv"), "--store", "mysql://h/db"}).status,
              2);

    // The value is copied into a string because the pointer from getenv may no longer be valid
    // after setenv.
    const char* previous = std::getenv("IRX900_STORE");
    const std::optional<std::string> kept =
        previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("IRX900_STORE", "mysql://host/db", 1);
    // No --store here, so that the variable is consulted. It is put back right after the run,
    // before anything is checked, so later tests find the environment as it was.
    const Outcome fromEnvironment = history({"list"});
    if (kept)
        ::setenv("IRX900_STORE", kept->c_str(), 1);
    else
        ::unsetenv("IRX900_STORE");
    EXPECT_EQ(fromEnvironment.status, 1);
    EXPECT_NE(fromEnvironment.error.find("mysql://host/db"), std::string::npos)
        << fromEnvironment.error;
}

TEST_F(HistoryCommand, ExportsAnAssetsHistoryAsCsvAndXlsx) {
    ASSERT_EQ(
        add({"--asset", "M-101", "--decimal-sep", ".", "--temperature", "20", "--machine", "form"})
            .status,
        0);
    // A test of another asset is in the store as well; three rows in the export, header included,
    // show that it was filtered out.
    ASSERT_EQ(add({"--asset", "M-2", "--decimal-sep", ".", "--test", "1"}).status, 0);

    const std::string csvPath = temp_.file("m101.csv");
    const Outcome csv = history({"export", "M-101", csvPath, "--store", store_});
    ASSERT_EQ(csv.status, 0) << csv.error;
    EXPECT_EQ(csv.out, "");
    EXPECT_EQ(csv.messages, "wrote 2 tests of asset M-101 to " + csvPath + "\n");
    const auto rows = test::csvRows(test::readFile(csvPath));
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ(rows->at(0).at(0), "asset");
    EXPECT_EQ(rows->at(1).at(0), "M-101");
    EXPECT_EQ(rows->at(1).at(4), "PI");
    EXPECT_EQ(rows->at(1).at(17), "1.5e+09");
    EXPECT_EQ(rows->at(2).at(4), "Timed");
    // The list's CSV of the asset is the same text.
    EXPECT_EQ(list({"--asset", "M-101", "--format", "csv"}).out, test::readFile(csvPath));

    // The extension is recognised in capital letters too.
    const std::string xlsxPath = temp_.file("M-101.XLSX");
    const Outcome xlsx = history({"export", "M-101", xlsxPath, "--store", store_});
    ASSERT_EQ(xlsx.status, 0) << xlsx.error;
    const auto zip = test::zipEntries(test::readFile(xlsxPath));
    ASSERT_TRUE(zip.has_value());
    const auto cells = test::xlsxCells(zip->at("xl/worksheets/sheet1.xml"));
    ASSERT_TRUE(cells.contains("A3"));
    EXPECT_EQ(cells.at("A2").value, "M-101");
    // R is column 17 counted from 0, the R(1 min) of the CSV. It has no type attribute, which in a
    // workbook means a number; S2 with its > sign can only be text.
    EXPECT_EQ(cells.at("R2").value, "1500000000");
    EXPECT_EQ(cells.at("R2").type, "");
    EXPECT_EQ(cells.at("S2").value, ">4e+10");
    EXPECT_EQ(cells.at("S2").type, "inlineStr");
    // The header and two tests fill rows 1 to 3.
    EXPECT_FALSE(cells.contains("A4"));
}

TEST_F(HistoryCommand, ExportRefusesWhatItCannotWrite) {
    ASSERT_EQ(add({"--asset", "M-101", "--decimal-sep", ".", "--test", "1"}).status, 0);
    // Only the last extension decides, so h.csv.txt is refused although .csv is in its name.
    for (const char* name : {"h.ods", "h", "h.csv.txt"}) {
        const Outcome run = history({"export", "M-101", temp_.file(name), "--store", store_});
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_NE(run.error.find(".csv, .xlsx or .pdf"), std::string::npos) << run.error;
        EXPECT_FALSE(std::filesystem::exists(temp_.file(name)));
    }
    // An unknown asset is found out only by asking the store, hence status 1; the blank ID and the
    // missing output name below are bad usage.
    const Outcome unknown = history({"export", "M-999", temp_.file("h.csv"), "--store", store_});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.error.find("no tests filed under asset M-999 in " + storePath_),
              std::string::npos)
        << unknown.error;
    EXPECT_FALSE(std::filesystem::exists(temp_.file("h.csv")));
    EXPECT_EQ(history({"export", "  ", temp_.file("h.csv"), "--store", store_}).status, 2);
    EXPECT_EQ(history({"export", "M-101", "--store", store_}).status, 2);

    // A file that cannot be written is a run-time failure naming it.
    const Outcome unwritable =
        history({"export", "M-101", temp_.file("missing/h.csv"), "--store", store_});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.error.find("missing/h.csv"), std::string::npos) << unwritable.error;
}

// The PDF record is drawn by the report library, which a program without Qt lacks.
TEST_F(HistoryCommand, ExportsThePdfRecordThroughTheReportsWriterWhenThereIsOne) {
    ASSERT_EQ(add({"--asset", "M-101", "--decimal-sep", ".", "--description", "pump motor 4",
                   "--location", "hall B"})
                  .status,
              0);
    const std::string pdfPath = temp_.file("record.pdf");
    // Without a writer the .pdf name is refused as bad usage, the same as an extension that is not
    // known.
    const Outcome refused = history({"export", "M-101", pdfPath, "--store", store_});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.error.find(".pdf"), std::string::npos) << refused.error;

    std::optional<history::Asset> drawnAsset;
    std::size_t drawnTests = 0;
    std::filesystem::path drawnPath;
    // This writer only notes what it is given and creates no file. The command reports success
    // once the writer has returned without an exception.
    const HistoryPdfWriter writer = [&](const history::Asset& asset,
                                        const std::vector<history::StoredTest>& tests,
                                        const std::filesystem::path& path) {
        drawnAsset = asset;
        drawnTests = tests.size();
        drawnPath = path;
    };
    const Outcome drawn = history({"export", "M-101", pdfPath, "--store", store_}, writer);
    ASSERT_EQ(drawn.status, 0) << drawn.error;
    EXPECT_EQ(drawn.messages, "wrote 2 tests of asset M-101 to " + pdfPath + "\n");
    ASSERT_TRUE(drawnAsset.has_value());
    // Description and location were given to add, so they must come back from the store along with
    // the ID.
    EXPECT_EQ(*drawnAsset, (history::Asset{"M-101", "pump motor 4", "hall B"}));
    EXPECT_EQ(drawnTests, 2u);
    EXPECT_EQ(drawnPath, pdfPath);
}

// -q leaves the work done and says nothing of it; a failure still says why.
TEST_F(HistoryCommand, QuietFilesAndExportsWithoutAWord) {
    const Outcome filed = add({"--asset", "M-101", "--decimal-sep", ".", "-q"});
    ASSERT_EQ(filed.status, 0) << filed.error;
    EXPECT_EQ(filed.out + filed.messages, "");
    // --quiet silences messages only; the listing is what was asked for and still appears.
    EXPECT_EQ(jsonLines(list({"--format", "json", "--quiet"}).out).size(), 2u);

    const std::string csvPath = temp_.file("quiet.csv");
    const Outcome exported = history({"export", "M-101", csvPath, "--store", store_, "-q"});
    ASSERT_EQ(exported.status, 0) << exported.error;
    EXPECT_EQ(exported.out + exported.messages, "");
    EXPECT_TRUE(std::filesystem::exists(csvPath));

    // The error is kept apart from the messages in Outcome, so -q must not swallow it.
    const Outcome missing = history({"export", "M-9", csvPath, "--store", store_, "-q"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.error.find("no tests filed under asset M-9"), std::string::npos)
        << missing.error;
}

TEST(HistoryCommandLine, NamesItsSubcommands) {
    // Called without a subcommand, the error has to list the ones there are.
    const Outcome none = history({});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.error.find("add, list or export"), std::string::npos) << none.error;
    EXPECT_EQ(history({"remove"}).status, 2);
    const Outcome help = history({"--help"});
    EXPECT_EQ(help.status, 0);
    // Help arrives as the output of a successful run, both for the command as a whole and for a
    // single subcommand.
    EXPECT_NE(help.out.find("add IN --asset ID"), std::string::npos) << help.out;
    const Outcome addHelp = history({"add", "--help"});
    EXPECT_EQ(addHelp.status, 0);
    EXPECT_NE(addHelp.out.find("--asset"), std::string::npos) << addHelp.out;
    EXPECT_NE(addHelp.out.find("--store"), std::string::npos) << addHelp.out;
    // convert can write xml, but list cannot.
    EXPECT_EQ(history({"list", "--format", "xml"}).status, 2);
}

}  // namespace
}  // namespace irx::cli
