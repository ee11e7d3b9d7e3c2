#include <array>
#include <string>
#include <variant>
#include <vector>

#include "files/export/xlsx_workbook.h"
#include "history/export/history_columns.h"
#include "history/export/history_export.h"

namespace irx::history {
namespace {

// Day numbers count from 1970-01-01, Excel's from 1899-12-30 on its 1900 date system, which
// also counts a 29 February 1900 that never was: serials from 61 (1900-03-01) on are right.
constexpr double kExcelSerialOf1970 = 25569;
constexpr double kFirstTrueSerial = 61;
constexpr double kMsPerDay = 86'400'000;
// Widths in characters, one a column of historyColumns().
constexpr std::array<double, kHistoryColumnCount> kColumnWidths = {
    14, 11, 9,  18, 10, 10, 11, 11, 11, 14, 12, 24, 9,  9,
    7,  13, 13, 13, 13, 17, 8,  8,  9,  11, 40, 17, 21,
};

// A text cut to what a cell holds: as many bytes as it holds characters, so never more
// characters, and never in the middle of one.
std::string cellText(std::string text) {
    if (text.size() <= files::kXlsxCellCharacters)
        return text;
    std::size_t end = files::kXlsxCellCharacters;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U)
        --end;
    text.resize(end);
    return text;
}

class SheetWriter {
  public:
    SheetWriter(files::XlsxWorkbook& workbook, const Asset& asset) : workbook_(workbook) {
        // The file says whose history it is, where a file manager or a search shows it.
        workbook_.setProperties(cellText("Insulation history of " + asset.id),
                                cellText(asset.description.value_or("")));
        header_ = workbook_.addStyle({.bold = true, .numberFormat = ""});
        date_ = workbook_.addStyle({.bold = false, .numberFormat = "yyyy-mm-dd"});
        time_ = workbook_.addStyle({.bold = false, .numberFormat = "hh:mm:ss"});
    }

    // The header of a sheet of `testCount` tests, with an autofilter on it, so that the tests
    // can be sorted and picked by any column.
    void writeHeader(std::size_t testCount) {
        const auto columns = historyColumns();
        sheet_ = &workbook_.addSheet({
            .name = "History",
            .columnWidths = std::vector<double>(kColumnWidths.begin(), kColumnWidths.end()),
            .rows = static_cast<std::uint32_t>(testCount + 1),
            .columns = static_cast<std::uint32_t>(columns.size()),
            .autofilter = true,
        });
        for (std::size_t i = 0; i < columns.size(); ++i)
            sheet_->text(0, static_cast<std::uint32_t>(i), columns[i].heading, header_);
    }

    void writeTest(std::uint32_t row, const StoredTest& test) {
        const HistoryRow values = historyRow(test);
        for (std::size_t i = 0; i < values.values.size(); ++i)
            writeCell(row, static_cast<std::uint32_t>(i), values.values[i]);
    }

  private:
    void writeCell(std::uint32_t row, std::uint32_t column, const HistoryValue& value) {
        if (std::holds_alternative<std::monostate>(value))
            return;
        if (const auto* day = std::get_if<HistoryDay>(&value)) {
            const double serial = day->day + kExcelSerialOf1970;
            if (serial >= kFirstTrueSerial)
                return number(row, column, serial, date_);
        } else if (const auto* time = std::get_if<HistoryClockTime>(&value)) {
            // To the second, as the CSV has it: a time format rounds the seconds.
            const std::int32_t wholeSeconds = time->ms / 1000;
            return number(row, column, wholeSeconds * 1000 / kMsPerDay, time_);
        } else if (isHistoryNumber(value)) {
            if (const auto* plain = std::get_if<double>(&value))
                return number(row, column, *plain);
            if (const auto* reading = std::get_if<results::Resistance>(&value))
                return number(row, column, reading->ohms);
            return number(row, column, std::get<results::Ratio>(value).value);
        }
        // Texts, an overload's ">4e+10", a bound's ">37.7358...", and a date before 1900-03-01.
        sheet_->text(row, column, cellText(historyCellText(value)));
    }

    void number(std::uint32_t row, std::uint32_t column, double value,
                files::XlsxStyle style = {}) {
        sheet_->number(row, column, value, style);
    }

    files::XlsxWorkbook& workbook_;
    files::XlsxSheetWriter* sheet_ = nullptr;
    files::XlsxStyle header_, date_, time_;
};

}  // namespace

void writeHistoryXlsx(const Asset& asset, const std::vector<StoredTest>& tests,
                      const std::filesystem::path& path) {
    files::saveXlsxWorkbook(path.string(), [&](files::XlsxWorkbook& workbook) {
        SheetWriter writer(workbook, asset);
        writer.writeHeader(tests.size());
        for (std::size_t i = 0; i < tests.size(); ++i)
            writer.writeTest(static_cast<std::uint32_t>(i + 1), tests[i]);
    });
}

}  // namespace irx::history
