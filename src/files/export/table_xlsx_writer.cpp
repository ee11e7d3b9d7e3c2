/*
 * Writes a measurement table as an Excel workbook through libxlsxwriter, split over as many sheets
 * as the record count needs. writeXlsxTable runs the loop over the records and starts a sheet
 * whenever the last one is full; SheetWriter sets up the sheet and turns each record into typed
 * cells. Numbers, dates and times become numeric cells with a format, so that a spreadsheet can
 * calculate with them, and what does not fit that form is written as text. Missing fields simply
 * get no cell.
 */
#include "files/export/table_xlsx_writer.h"

#include <xlsxwriter.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "files/export/table_csv_writer.h"
#include "files/export/xlsx_workbook.h"
#include "recording/record_date.h"
#include "recording/si_reading.h"
#include "text/gbk.h"

namespace irx::files {
namespace {

using recording::RecordView;

// The enumerators are the zero-based column numbers, so their order must match kSpreadsheetColumns
// and kColumnWidths.
enum Column : lxw_col_t { No, Date, Time, Value, Unit, Function, Remark, SiValue, SiUnitColumn };

// Widths in characters, wide enough for what the meter writes.
constexpr std::array<double, kSpreadsheetColumns.size()> kColumnWidths = {10, 11, 9,  10, 7,
                                                                          18, 12, 16, 8};

// Day numbers count from 1970-01-01, Excel's from 1899-12-30 (day 0) on its 1900 date system,
// which also counts a 29 February 1900 that never was: serials from 61 (1900-03-01) on are right.
constexpr double kExcelSerialOf1970 = 25569;
constexpr double kFirstTrueSerial = 61;
// Being a double, it makes the division of a time by it a fraction of a day rather than an integer
// 0.
constexpr double kMsPerDay = recording::kMillisecondsPerDay;

// A text column: the last GBK text and its UTF-8, as units, functions and remarks come in runs.
class TextCells {
  public:
    // The pointer belongs to the cached string and holds only until the next call with another
    // text, so it has to be used at once. Each text column has its own cache.
    const char* utf8(std::string_view gbk) {
        if (!valid_ || gbk_ != gbk) {
            gbk_.assign(gbk.data(), gbk.size());
            utf8_ = text::gbkToUtf8(gbk);
            valid_ = true;
        }
        return utf8_.c_str();
    }

  private:
    std::string gbk_;
    std::string utf8_;
    bool valid_ = false;
};

class SheetWriter {
  public:
    // The formats belong to the workbook, not to a sheet, so they are made once here and serve all
    // its sheets. The workbook and the separator's text must outlive this object.
    SheetWriter(XlsxWorkbook& workbook, std::string_view decimalSep)
        : workbook_(workbook), decimalSep_(decimalSep) {
        lxw_workbook* book = workbook_.get();
        header_ = workbook_add_format(book);
        format_set_bold(header_);
        date_ = workbook_add_format(book);
        format_set_num_format(date_, "yyyy-mm-dd");
        time_ = workbook_add_format(book);
        format_set_num_format(time_, "hh:mm:ss");
        // A value keeps the decimals the meter showed: 350.0 stays "350.0", not "350".
        for (std::size_t decimals = 0; decimals < valueFormats_.size(); ++decimals) {
            valueFormats_[decimals] = workbook_add_format(book);
            // The index is the number of decimals: 0 gives "0", 1 gives "0.0", and so on up to
            // nine.
            const std::string code = decimals == 0 ? "0" : "0." + std::string(decimals, '0');
            format_set_num_format(valueFormats_[decimals], code.c_str());
        }
    }

    // Has to run before the first writeRecord, as it sets the sheet that the cells go to. Sheet
    // names must differ within a workbook, hence the number from the second one on.
    void startSheet(std::size_t number) {
        const std::string name = number == 1 ? "Records" : "Records " + std::to_string(number);
        sheet_ = workbook_add_worksheet(workbook_.get(), name.c_str());
        if (sheet_ == nullptr)
            throw std::runtime_error("cannot add the worksheet " + name);
        for (std::size_t i = 0; i < kColumnWidths.size(); ++i) {
            const auto column = static_cast<lxw_col_t>(i);
            workbook_.check(
                worksheet_set_column(sheet_, column, column, kColumnWidths[i], nullptr));
        }
        // Keeps the header row in view while the records scroll.
        worksheet_freeze_panes(sheet_, 1, 0);
        for (std::size_t i = 0; i < kSpreadsheetColumns.size(); ++i) {
            const std::string title(kSpreadsheetColumns[i]);
            workbook_.check(worksheet_write_string(sheet_, 0, static_cast<lxw_col_t>(i),
                                                   title.c_str(), header_));
        }
    }

    // Rows count from 0 and row 0 holds the header, so records start at row 1.
    void writeRecord(lxw_row_t row, const RecordView& record) {
        if (record.no)
            number(row, No, *record.no);
        if (record.date) {
            const double serial = *record.date + kExcelSerialOf1970;
            // Day -25508 (1900-03-01) gives serial 61 and becomes a date cell. The day before
            // would give 60, which Excel shows as 29 February, so from there back the date goes in
            // as text.
            if (serial >= kFirstTrueSerial) {
                number(row, Date, serial, date_);
            } else {
                text(row, Date, recording::isoDateText(*record.date).c_str());
            }
        }
        // To the second, as the comma-separated file has it: a time format rounds the seconds.
        if (record.timeMs) {
            // 45296789 ms is cut to 45296 s, and 45296000 / 86400000 = 0.52426 of a day shows as
            // 12:34:56; with the milliseconds kept it could show as 12:34:57.
            const std::int32_t wholeSeconds = *record.timeMs / 1000;
            number(row, Time, wholeSeconds * 1000 / kMsPerDay, time_);
        }
        if (record.value)
            value(row, *record.value);
        if (record.unit)
            text(row, Unit, unit_.utf8(*record.unit));
        if (record.vRange)
            text(row, Function, function_.utf8(*record.vRange));
        if (record.iRange)
            text(row, Remark, remark_.utf8(*record.iRange));
        if (record.value && record.unit) {
            // Without an SI reading both cells stay empty, so a number never stands there without
            // its unit.
            if (const auto si = recording::siReading(*record.value, *record.unit, decimalSep_)) {
                number(row, SiValue, si->value);
                // The unit's text is a literal, so it ends in a NUL.
                text(row, SiUnitColumn, recording::siUnitUtf8(si->unit).data());
            }
        }
    }

  private:
    // A value that is a number ("1.248", "-0.56") is a number cell, so that it sorts, sums and
    // plots in any spreadsheet; an overload ("0L") or anything else stays text.
    void value(lxw_row_t row, std::string_view gbk) {
        // This local hides the method of the same name, which is why the call below goes through
        // this->.
        const std::optional<double> number = recording::scaledDecimal(gbk, decimalSep_, 0);
        if (!number) {
            text(row, Value, value_.utf8(gbk));
            return;
        }
        const std::size_t separator = gbk.find(decimalSep_);
        std::size_t decimals = 0;
        // find() with an empty separator returns 0, and the leading digits would then count as
        // decimals.
        if (separator != std::string_view::npos && !decimalSep_.empty()) {
            // Counts the digits right after the separator: "1.248" has three and gets "0.000",
            // "350.0" has one and gets "0.0".
            for (std::size_t i = separator + decimalSep_.size();
                 i < gbk.size() && gbk[i] >= '0' && gbk[i] <= '9'; ++i)
                ++decimals;
        }
        // A value with ten or more decimals has no format prepared and is written with the default
        // one.
        this->number(row, Value, *number,
                     decimals < valueFormats_.size() ? valueFormats_[decimals] : nullptr);
    }
    void number(lxw_row_t row, lxw_col_t column, double value, lxw_format* format = nullptr) {
        workbook_.check(worksheet_write_number(sheet_, row, column, value, format));
    }
    // An empty text writes no cell at all. The text must end in a NUL, as the library takes C
    // strings.
    void text(lxw_row_t row, lxw_col_t column, const char* utf8) {
        if (*utf8 != '\0')
            workbook_.check(worksheet_write_string(sheet_, row, column, utf8, nullptr));
    }

    XlsxWorkbook& workbook_;
    std::string_view decimalSep_;
    // Null until startSheet; it then points to the sheet being filled, which the workbook owns.
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* header_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* time_ = nullptr;
    std::array<lxw_format*, 10> valueFormats_{};
    TextCells value_, unit_, function_, remark_;
};

}  // namespace

void writeXlsxTable(const recording::MeasurementTable& table, std::string_view decimalSep,
                    const std::string& fileName, std::size_t recordsPerSheet) {
    // Zero asks for the largest sheet allowed, and a larger request is cut down to it.
    if (recordsPerSheet == 0 || recordsPerSheet > kXlsxRecordsPerSheet)
        recordsPerSheet = kXlsxRecordsPerSheet;
    saveXlsxWorkbook(fileName, [&](XlsxWorkbook& workbook) {
        SheetWriter writer(workbook, decimalSep);
        std::size_t sheet = 0;
        // The second condition lets an empty table through once, so that the workbook still has a
        // sheet with its header; the break then leaves before a record is read. Once a sheet
        // exists only the row count matters, so 200 records at 100 a sheet give two sheets and no
        // empty third.
        for (std::size_t row = 0; row < table.size() || sheet == 0; ++row) {
            if (row % recordsPerSheet == 0)
                writer.startSheet(++sheet);
            if (row == table.size())
                break;
            // The remainder starts again on each sheet: at 100 records a sheet, record index 100
            // goes to row 1 of the second sheet.
            writer.writeRecord(static_cast<lxw_row_t>(row % recordsPerSheet + 1), table.at(row));
        }
    });
}

}  // namespace irx::files
