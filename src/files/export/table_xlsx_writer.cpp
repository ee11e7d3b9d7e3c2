/*
 * Turns a measurement table into an Excel workbook, spread over as many sheets as the record limit
 * calls for. writeXlsxTable gives saveXlsxWorkbook a callback that walks the table once, opening a
 * sheet at each boundary and writing the records below its header in rising row order. The
 * SheetWriter registers its cell styles when it is built, before the first sheet, and all sheets
 * share them. startSheet has to come before writeRecord, which writes through the sheet pointer
 * that startSheet sets.
 */
#include "files/export/table_xlsx_writer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "files/export/table_csv_writer.h"
#include "files/export/xlsx_workbook.h"
#include "recording/record_date.h"
#include "recording/si_reading.h"
#include "text/gbk.h"

namespace irx::files {
namespace {

using recording::RecordView;

// Column numbers from 0, in the order of kSpreadsheetColumns. The header texts and kColumnWidths
// are laid out by the same positions, so a column moved or added here must be moved or added there
// too.
enum Column : std::uint32_t {
    No,
    Date,
    Time,
    Value,
    Unit,
    Function,
    Remark,
    SiValue,
    SiUnitColumn
};

// Widths in characters, wide enough for what the meter writes.
constexpr std::array<double, kSpreadsheetColumns.size()> kColumnWidths = {10, 11, 9,  10, 7,
                                                                          18, 12, 16, 8};

// Day numbers count from 1970-01-01, Excel's from 1899-12-30 (day 0) on its 1900 date system,
// which also counts a 29 February 1900 that never was: serials from 61 (1900-03-01) on are right.
constexpr double kExcelSerialOf1970 = 25569;
constexpr double kFirstTrueSerial = 61;
// A double, so that dividing milliseconds by it gives a fraction of a day instead of an integer
// zero.
constexpr double kMsPerDay = recording::kMillisecondsPerDay;

// A text column: the last GBK text and its UTF-8, as units, functions and remarks come in runs.
class TextCells {
  public:
    // The view returned points into utf8_ and holds only until the next call with a different
    // text, so it is to be used at once.
    std::string_view utf8(std::string_view gbk) {
        if (!valid_ || gbk_ != gbk) {
            gbk_.assign(gbk.data(), gbk.size());
            utf8_ = text::gbkToUtf8(gbk);
            valid_ = true;
        }
        return utf8_;
    }

  private:
    std::string gbk_;
    std::string utf8_;
    bool valid_ = false;
};

class SheetWriter {
  public:
    SheetWriter(XlsxWorkbook& workbook, std::string_view decimalSep)
        : workbook_(workbook), decimalSep_(decimalSep) {
        header_ = workbook_.addStyle({.bold = true, .numberFormat = ""});
        date_ = workbook_.addStyle({.bold = false, .numberFormat = "yyyy-mm-dd"});
        time_ = workbook_.addStyle({.bold = false, .numberFormat = "hh:mm:ss"});
        // A value keeps the decimals the meter showed: 350.0 stays "350.0", not "350".
        for (std::size_t decimals = 0; decimals < valueFormats_.size(); ++decimals) {
            // The index is the number of decimals: 0 gives "0", 1 gives "0.0", and the last entry
            // has nine decimals.
            valueFormats_[decimals] = workbook_.addStyle(
                {.bold = false,
                 .numberFormat = decimals == 0 ? "0" : "0." + std::string(decimals, '0')});
        }
    }

    // A sheet of `records` records below its header.
    void startSheet(std::size_t number, std::size_t records) {
        // The row count includes the header, so 10 records declare 11 rows. From here on, records
        // go to this sheet.
        sheet_ = &workbook_.addSheet({
            .name = number == 1 ? "Records" : "Records " + std::to_string(number),
            .columnWidths = std::vector<double>(kColumnWidths.begin(), kColumnWidths.end()),
            .rows = static_cast<std::uint32_t>(records + 1),
            .columns = static_cast<std::uint32_t>(kSpreadsheetColumns.size()),
            .autofilter = false,
        });
        for (std::size_t i = 0; i < kSpreadsheetColumns.size(); ++i)
            sheet_->text(0, static_cast<std::uint32_t>(i), kSpreadsheetColumns[i], header_);
    }

    // Row 0 is the header, so records start at row 1. Cells are written from left to right, and an
    // absent field writes no cell at all.
    void writeRecord(std::uint32_t row, const RecordView& record) {
        if (record.no)
            number(row, No, *record.no);
        if (record.date) {
            const double serial = *record.date + kExcelSerialOf1970;
            // 1900-03-01 is serial 61 and becomes a date cell. The day before works out as 60,
            // which Excel shows as 29 February, so it and earlier dates are written as ISO text.
            if (serial >= kFirstTrueSerial) {
                number(row, Date, serial, date_);
            } else {
                text(row, Date, recording::isoDateText(*record.date));
            }
        }
        // To the second, as the comma-separated file has it: a time format rounds the seconds.
        if (record.timeMs) {
            // 45296789 ms becomes 45296 whole seconds, about 0.52426 of a day, shown as 12:34:56.
            // With the milliseconds left in, the 789 could round it up to 12:34:57.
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
            if (const auto si = recording::siReading(*record.value, *record.unit, decimalSep_)) {
                number(row, SiValue, si->value);
                text(row, SiUnitColumn, recording::siUnitUtf8(si->unit));
            }
        }
    }

  private:
    // A value that is a number ("1.248", "-0.56") is a number cell, so that it sorts, sums and
    // plots in any spreadsheet; an overload ("0L") or anything else stays text.
    void value(std::uint32_t row, std::string_view gbk) {
        const std::optional<double> number = recording::scaledDecimal(gbk, decimalSep_, 0);
        if (!number) {
            text(row, Value, value_.utf8(gbk));
            return;
        }
        // Counts the digits right after the separator: "350.0" with "." gives 1 and "12" gives 0.
        // An empty separator is left out because find would match it at position 0 and the digits
        // of the whole part would count as decimals.
        const std::size_t separator = gbk.find(decimalSep_);
        std::size_t decimals = 0;
        if (separator != std::string_view::npos && !decimalSep_.empty()) {
            for (std::size_t i = separator + decimalSep_.size();
                 i < gbk.size() && gbk[i] >= '0' && gbk[i] <= '9'; ++i)
                ++decimals;
        }
        // More than nine decimals have no prepared format and take the default style. The this->
        // is needed because the local variable number hides the method of that name.
        this->number(row, Value, *number,
                     decimals < valueFormats_.size() ? valueFormats_[decimals] : XlsxStyle{});
    }
    void number(std::uint32_t row, Column column, double value, XlsxStyle style = {}) {
        sheet_->number(row, column, value, style);
    }
    void text(std::uint32_t row, Column column, std::string_view utf8) {
        sheet_->text(row, column, utf8);
    }

    XlsxWorkbook& workbook_;
    std::string_view decimalSep_;
    // Null until the first startSheet.
    XlsxSheetWriter* sheet_ = nullptr;
    XlsxStyle header_, date_, time_;
    std::array<XlsxStyle, 10> valueFormats_{};
    TextCells value_, unit_, function_, remark_;
};

}  // namespace

void writeXlsxTable(const recording::MeasurementTable& table, std::string_view decimalSep,
                    const std::string& fileName, std::size_t recordsPerSheet,
                    const WorkProgress& progress) {
    // Zero, like a limit above what a worksheet can hold, means full sheets.
    if (recordsPerSheet == 0 || recordsPerSheet > kXlsxRecordsPerSheet)
        recordsPerSheet = kXlsxRecordsPerSheet;
    const auto fill = [&](XlsxWorkbook& workbook) {
        SheetWriter writer(workbook, decimalSep);
        std::size_t sheet = 0;
        // The second condition lets an empty table in once, so that the workbook still gets one
        // sheet with its header; the break below then leaves before a record is read.
        for (std::size_t row = 0; row < table.size() || sheet == 0; ++row) {
            // With 2500 records at 1000 a sheet, sheets start at rows 0, 1000 and 2000, and the
            // last is declared with 500 records.
            if (row % recordsPerSheet == 0)
                writer.startSheet(++sheet, std::min(recordsPerSheet, table.size() - row));
            if (row == table.size())
                break;
            noteRecordsWritten(progress, row, table.size());
            // The remainder restarts the numbering on each sheet: at 1000 a sheet, table row 1000
            // lands in row 1 of the second.
            writer.writeRecord(static_cast<std::uint32_t>(row % recordsPerSheet + 1),
                               table.at(row));
        }
    };
    saveXlsxWorkbook(fileName, fill, [&] { noteAllWritten(progress, table.size()); });
}

}  // namespace irx::files
