#include <xlsxwriter.h>

#include <array>
#include <stdexcept>
#include <string>
#include <variant>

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
// The most characters a cell holds.
constexpr std::size_t kCellCharacters = 32'767;

// Widths in characters, one a column of historyColumns().
constexpr std::array<double, kHistoryColumnCount> kColumnWidths = {
    14, 11, 9,  18, 10, 10, 11, 11, 11, 14, 12, 24, 9,  9,
    7,  13, 13, 13, 13, 17, 8,  8,  9,  11, 40, 17, 21,
};

// A text cut to what a cell holds: as many bytes as it holds characters, so never more
// characters, and never in the middle of one.
std::string cellText(std::string text) {
    if (text.size() <= kCellCharacters)
        return text;
    std::size_t end = kCellCharacters;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U)
        --end;
    text.resize(end);
    return text;
}

class SheetWriter {
  public:
    SheetWriter(files::XlsxWorkbook& workbook, const Asset& asset) : workbook_(workbook) {
        lxw_workbook* book = workbook_.get();
        // The file says whose history it is, where a file manager or a search shows it.
        title_ = cellText("Insulation history of " + asset.id);
        subject_ = cellText(asset.description.value_or(""));
        lxw_doc_properties properties{};
        properties.title = title_.data();
        if (!subject_.empty())
            properties.subject = subject_.data();
        workbook_.check(workbook_set_properties(book, &properties));

        header_ = workbook_add_format(book);
        format_set_bold(header_);
        date_ = workbook_add_format(book);
        format_set_num_format(date_, "yyyy-mm-dd");
        time_ = workbook_add_format(book);
        format_set_num_format(time_, "hh:mm:ss");
        sheet_ = workbook_add_worksheet(book, "History");
        if (sheet_ == nullptr)
            throw std::runtime_error("cannot add the worksheet History");
    }

    void writeHeader() {
        const auto columns = historyColumns();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto column = static_cast<lxw_col_t>(i);
            workbook_.check(
                worksheet_set_column(sheet_, column, column, kColumnWidths[i], nullptr));
        }
        worksheet_freeze_panes(sheet_, 1, 0);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::string heading(columns[i].heading);
            workbook_.check(worksheet_write_string(sheet_, 0, static_cast<lxw_col_t>(i),
                                                   heading.c_str(), header_));
        }
    }

    void writeTest(lxw_row_t row, const StoredTest& test) {
        const HistoryRow values = historyRow(test);
        for (std::size_t i = 0; i < values.values.size(); ++i)
            writeCell(row, static_cast<lxw_col_t>(i), values.values[i]);
    }

    // An autofilter on the header, so that the tests can be sorted and picked by any column.
    void finish(std::size_t testCount) {
        workbook_.check(worksheet_autofilter(sheet_, 0, 0, static_cast<lxw_row_t>(testCount),
                                             static_cast<lxw_col_t>(historyColumns().size() - 1)));
    }

  private:
    void writeCell(lxw_row_t row, lxw_col_t column, const HistoryValue& value) {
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
        const std::string text = cellText(historyCellText(value));
        if (!text.empty())
            workbook_.check(worksheet_write_string(sheet_, row, column, text.c_str(), nullptr));
    }

    void number(lxw_row_t row, lxw_col_t column, double value, lxw_format* format = nullptr) {
        workbook_.check(worksheet_write_number(sheet_, row, column, value, format));
    }

    files::XlsxWorkbook& workbook_;
    std::string title_;
    std::string subject_;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* header_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* time_ = nullptr;
};

}  // namespace

void writeHistoryXlsx(const Asset& asset, const std::vector<StoredTest>& tests,
                      const std::filesystem::path& path) {
    files::saveXlsxWorkbook(path.string(), [&](files::XlsxWorkbook& workbook) {
        SheetWriter writer(workbook, asset);
        writer.writeHeader();
        for (std::size_t i = 0; i < tests.size(); ++i)
            writer.writeTest(static_cast<lxw_row_t>(i + 1), tests[i]);
        writer.finish(tests.size());
    });
}

}  // namespace irx::history
