/*
 * Turns a table file into filed tests: the options become an asset and a set of conditions, the
 * table is loaded and searched for insulation tests, and each chosen test is combined with both
 * and passed to the history store. The order matters. Option values are checked before the input
 * is read, and the store is opened only once there is a test to file, so a mistyped option or a
 * table without tests ends the command with an exception before the store is opened. The asset,
 * conditions, decimal separator and fallback date are worked out once and shared by the tests of a
 * run.
 */
#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/history_command.h"
#include "cli/option_values.h"
#include "cli/standard_streams.h"
#include "cli/table_input.h"
#include "cli/text_table.h"
#include "cli/winding_options.h"
#include "files/export/table_csv_writer.h"
#include "history/filing.h"
#include "recording/record_date.h"
#include "results/test_finder.h"
#include "text/gbk.h"
#include "text/regional_settings.h"
#include "text/translation.h"

namespace irx::cli {
namespace {

// The day number of a moment on the local calendar.
std::optional<std::int32_t> localDayOf(std::time_t moment) {
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 15 December 2026 arrives as 126, 11, 15
    // and is passed on as 2026, 12, 15.
    return recording::recordDay(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                static_cast<unsigned>(local.tm_mday));
}

// The date for a table whose records have none (a loaded file keeps no dates): the day the file
// was last written, in local time; today for standard input.
std::optional<std::int32_t> fallbackDateOf(const std::string& input) {
    struct stat status {};
    // When stat fails, the date falls back to today rather than raising an error here; loading the
    // table comes later and deals with the file itself.
    if (input != "-" && ::stat(input.c_str(), &status) == 0)
        return localDayOf(status.st_mtim.tv_sec);
    return localDayOf(std::time(nullptr));
}

// --test N: a whole number from 1; whether the table has test N is known only once it is read.
std::optional<std::size_t> testNumberOf(const std::optional<std::string>& typed) {
    if (!typed)
        return std::nullopt;
    std::size_t number = 0;
    const char* end = typed->data() + typed->size();
    const auto [stop, error] = std::from_chars(typed->data(), end, number);
    // The whole text has to be the number. "12x" parses as 12 but stops before the end, "+1", "-1"
    // and " 1" do not parse as an unsigned number, and one too large for size_t sets an error; all
    // of them are refused, as is 0, because tests count from 1.
    if (typed->empty() || error != std::errc() || stop != end || number == 0)
        throw UsageError(text::fillIn(
            text::translate("irx::cli",
                            "--test: wants a test's number from 1, as 'irx900-cli tests' gives "
                            "it, not %1"),
            {typedText(*typed)}));
    return number;
}

// "PI, 2026-12-15 08:00:00, 601 readings"
std::string summaryOf(const history::FiledTest& test) {
    std::string text = test.mode;
    const auto add = [&text](const std::string& part) {
        // The comma goes in only when there is text before it, so an empty mode does not leave the
        // summary starting with ", ".
        text += (text.empty() ? "" : ", ") + part;
    };
    // Date and clock time are joined by a space into one part. Either may be missing: with the
    // time alone there is no leading space, and with neither the part is left out.
    std::string when;
    if (test.date)
        when = recording::isoDateText(*test.date);
    if (test.startTimeMs) {
        char clock[8];
        files::putClockTime(clock, *test.startTimeMs);
        // The array has exactly the eight characters of a time such as 08:00:00 and no terminating
        // null, so the string must be built with an explicit length.
        when += (when.empty() ? "" : " ") + std::string(clock, sizeof clock);
    }
    if (!when.empty())
        add(when);
    // Singular and plural are separate translatable texts, chosen by a count of exactly 1; a test
    // with no readings reads "0 readings".
    add(text::fillIn(test.readings.size() == 1 ? text::translate("irx::cli", "%1 reading")
                                               : text::translate("irx::cli", "%1 readings"),
                     {std::to_string(test.readings.size())}));
    return text;
}

}  // namespace

// history add IN --asset ID [--test N] [--description TEXT] [--location TEXT]
//   [--temperature C] [--ambient C] [--humidity PCT] [--operator TEXT] [--serial TEXT]
//   [--note TEXT] [--machine form|random|old] [--rated-kv KV] [--class A|B|F|H]
//   [--decimal-sep S] [--store STORE]
int runHistoryAdd(std::span<char* const> args, std::ostream& messages) {
    CommandLine line(
        "history add",
        text::translate("irx::cli",
                        "Files the insulation tests of a table file under an asset in the history: "
                        "their figures and readings, the conditions given here, and with a machine "
                        "the verdict by the minimums of IEEE Std 43-2013. A table without dates "
                        "takes the day the file was last written (standard input: today)."));
    std::optional<std::string> asset;
    std::optional<std::string> testText;
    std::optional<std::string> description;
    std::optional<std::string> location;
    std::optional<std::string> ambient;
    std::optional<std::string> humidity;
    std::optional<std::string> operatorName;
    std::optional<std::string> serial;
    std::optional<std::string> note;
    std::optional<std::string> decimalSep;
    std::optional<std::string> store;
    bool quiet = false;
    WindingOptions winding;
    std::vector<std::string> operands;
    line.text(
        "--asset", asset, "ID",
        text::translate(
            "irx::cli",
            "The asset the tests were made on, its ID as the history is to keep it (required)"));
    line.text(
        "--test", testText, "N",
        text::translate(
            "irx::cli",
            "File test N alone, numbered as 'irx900-cli tests' numbers them (all by default)"));
    line.text("--description", description, "TEXT",
              text::translate("irx::cli",
                              "What the asset is, e.g. 'pump motor 4' (kept with the asset)"));
    line.text("--location", location, "TEXT",
              text::translate("irx::cli", "Where the asset is (kept with the asset)"));
    winding.addTo(line);
    line.text("--ambient", ambient, "C",
              text::translate("irx::cli", "The ambient temperature in °C (-40 to 60)"));
    line.text("--humidity", humidity, "PCT",
              text::translate("irx::cli", "The relative humidity in % (0 to 100)"));
    line.text("--operator", operatorName, "TEXT",
              text::translate("irx::cli", "Who made the tests"));
    line.text("--serial", serial, "TEXT",
              text::translate("irx::cli", "The serial number of the meter"));
    line.text("--note", note, "TEXT", text::translate("irx::cli", "A note on the tests"));
    line.text(
        "--decimal-sep", decimalSep, "S",
        text::translate("irx::cli",
                        "The decimal separator of the value texts (the locale's by default)"));
    addStoreOption(line, store);
    addQuietOption(line, quiet);
    line.operands(
        operands, 1, {"IN"},
        {text::translate("irx::cli", "The table file (.xls, .txt or .xml; - for standard input)")});
    line.parse(args);

    // The parser is not told that --asset is mandatory, so its absence is caught here, before the
    // optional is dereferenced below.
    if (!asset)
        throw UsageError(
            text::translate("irx::cli", "--asset: the asset the tests were made on is required"));
    const history::Asset filedAsset{assetIdOf("--asset", *asset),
                                    historyTextOf("--description", description),
                                    historyTextOf("--location", location)};
    // Only the form and the lower bound are checked at this point. The upper bound needs the
    // number of tests in the table and is checked after loading.
    const std::optional<std::size_t> testNumber = testNumberOf(testText);
    history::TestConditions conditions;
    // Without winding conditions the four fields keep their default state, and the fields set
    // below are still filed. The winding options thus do not have to be given for an ambient
    // temperature or a note to be kept.
    if (const std::optional<results::Conditions> given = winding.conditions()) {
        conditions.windingCelsius = given->windingCelsius;
        conditions.machine = given->machine;
        conditions.ratedKv = given->ratedKv;
        conditions.insulationClass = given->insulationClass;
    }
    if (ambient) {
        conditions.ambientCelsius = decimalIn(*ambient, -40, 60);
        // decimalIn() gives an empty optional for a text it does not accept. The test has to stay
        // inside the `if (ambient)` block, since an empty value is also what an option that was
        // not given leaves behind, and that is no error.
        if (!conditions.ambientCelsius)
            throw UsageError(text::fillIn(
                text::translate("irx::cli",
                                "--ambient: wants degrees Celsius from -40 to 60, such as 21.5, "
                                "not %1"),
                {typedText(*ambient)}));
    }
    if (humidity) {
        conditions.relativeHumidity = decimalIn(*humidity, 0, 100);
        if (!conditions.relativeHumidity)
            throw UsageError(text::fillIn(
                text::translate("irx::cli",
                                "--humidity: wants a relative humidity in % from 0 to 100, such "
                                "as 65, not %1"),
                {typedText(*humidity)}));
    }
    conditions.operatorName = historyTextOf("--operator", operatorName);
    conditions.instrumentSerial = historyTextOf("--serial", serial);
    conditions.note = historyTextOf("--note", note);
    const history::StoreLocation storeLocation = storeLocationOf(store);

    const std::string& input = operands[0];
    const std::string inputName =
        input == "-" ? text::translate("irx::cli", "standard input") : input;
    // Taken before the table is loaded. For standard input this is the day the command began to
    // read, even if the input ends after midnight.
    const std::optional<std::int32_t> fallbackDate = fallbackDateOf(input);
    const recording::MeasurementTable table =
        loadTableFile(input, text::TimeTextFormat::regional());
    // A typed separator is converted from UTF-8 to GBK, while the default is used as it comes. The
    // same text goes to findTests() and to filedTestOf(), so that finding a test and filing it
    // read the table's values alike.
    const std::string separator =
        decimalSep ? text::utf8ToGbk(*decimalSep) : text::GetDecimalSeparator();
    const std::vector<results::TestFigures> tests = results::findTests(table, separator);
    if (tests.empty()) {
        throw std::runtime_error(text::fillIn(
            table.size() == 1
                ? text::translate("irx::cli",
                                  "no insulation tests among the %1 record of %2: nothing filed")
                : text::translate("irx::cli",
                                  "no insulation tests among the %1 records of %2: nothing filed"),
            {std::to_string(table.size()), inputName}));
    }
    // With two tests in the table, --test 3 ends here. Without this check the loop below would
    // skip each test and the command would return 0 with nothing filed.
    if (testNumber && *testNumber > tests.size()) {
        throw std::runtime_error(text::fillIn(
            tests.size() == 1
                ? text::translate("irx::cli",
                                  "%1 has %2 insulation test, no test %3: nothing filed")
                : text::translate("irx::cli",
                                  "%1 has %2 insulation tests, no test %3: nothing filed"),
            {inputName, std::to_string(tests.size()), std::to_string(*testNumber)}));
    }

    // Opened only now, after the checks on the options and the table, so that those failures never
    // reach the store.
    const std::unique_ptr<history::Store> history = history::openStoreForFiling(storeLocation);
    const std::string shownAsset = terminalCell(filedAsset.id);
    std::ostream& out = messagesTo(messages, quiet);
    for (std::size_t i = 0; i < tests.size(); ++i) {
        // Test numbers start at 1 and the index at 0: --test 2 files tests[1] alone. The message
        // below prints i + 1 as well, so it names the test by the number the user typed.
        if (testNumber && i + 1 != *testNumber)
            continue;
        const history::FiledTest filed =
            history::filedTestOf(tests[i], table, filedAsset, conditions, separator, fallbackDate);
        // Tests are filed one by one, and each is announced only after fileTest() has returned. If
        // the third throws, the first two have already been handed to the store and announced, and
        // the exception leaves the loop.
        history->fileTest(filed);
        out << text::fillIn(
                   text::translate("irx::cli", "filed test %1 (%2) under asset %3 in %4"),
                   {std::to_string(i + 1), summaryOf(filed), shownAsset, storeLocation.shown()})
            << '\n';
    }
    return 0;
}

}  // namespace irx::cli
