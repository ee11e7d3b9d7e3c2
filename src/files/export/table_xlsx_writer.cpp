#include "files/export/table_xlsx_writer.h"

#include <locale.h>
#include <xlsxwriter.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <utility>

#include "files/export/table_csv_writer.h"
#include "files/io/safe_file_writer.h"
#include "recording/record_date.h"
#include "recording/si_reading.h"
#include "text/gbk.h"
#include "text/locale_handle.h"
#include "text/system_error_text.h"
#include "util/scope_exit.h"

namespace irx::files {
namespace {

using recording::RecordView;

enum Column : lxw_col_t { No, Date, Time, Value, Unit, Function, Remark, SiValue, SiUnitColumn };

// Widths in characters, wide enough for what the meter writes.
constexpr std::array<double, kSpreadsheetColumns.size()> kColumnWidths = {10, 11, 9,  10, 7,
                                                                          18, 12, 16, 8};

// Day numbers count from 1970-01-01, Excel's from 1899-12-30 (day 0) on its 1900 date system,
// which also counts a 29 February 1900 that never was: serials from 61 (1900-03-01) on are right.
constexpr double kExcelSerialOf1970 = 25569;
constexpr double kFirstTrueSerial = 61;
constexpr double kMsPerDay = recording::kMillisecondsPerDay;

// Owns the workbook until it is closed, so that an error on the way frees it without writing.
class Workbook {
  public:
    Workbook(const std::string& path, std::string tmpdir, std::string fileName)
        : tmpdir_(std::move(tmpdir)), fileName_(std::move(fileName)) {
        // Constant memory: each row goes to a temporary file once the next begins, so a table
        // of any size costs the same memory; the temporary files go beside the target, where
        // there is room for the workbook, rather than into a /tmp that may be in memory.
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = tmpdir_.data();
        workbook_ = workbook_new_opt(path.c_str(), &options);
        if (workbook_ == nullptr)
            throw std::runtime_error("cannot start the workbook " + fileName_);
    }
    ~Workbook() {
        if (workbook_ != nullptr)
            lxw_workbook_free(workbook_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return workbook_; }

    void check(lxw_error error) const {
        if (error != LXW_NO_ERROR)
            fail(error);
    }

    void close() {
        lxw_workbook* workbook = workbook_;
        workbook_ = nullptr;
        errno = 0;
        check(workbook_close(workbook));
    }

  private:
    [[noreturn]] void fail(lxw_error error) const {
        std::string reason = lxw_strerror(error);
        // These come from the file system, whose own word says more.
        if ((error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE ||
             error == LXW_ERROR_ZIP_FILE_OPERATION || error == LXW_ERROR_ZIP_FILE_ADD ||
             error == LXW_ERROR_ZIP_CLOSE) &&
            errno != 0) {
            reason = text::systemErrorText(errno);
        }
        throw std::runtime_error("cannot write " + fileName_ + ": " + reason);
    }

    std::string tmpdir_;
    std::string fileName_;
    lxw_workbook* workbook_ = nullptr;
};

// A text column: the last GBK text and its UTF-8, as units, functions and remarks come in runs.
class TextCells {
  public:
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
    SheetWriter(Workbook& workbook, std::string_view decimalSep)
        : workbook_(workbook), decimalSep_(decimalSep) {
        lxw_workbook* book = workbook_.get();
        header_ = workbook_add_format(book);
        format_set_bold(header_);
        date_ = workbook_add_format(book);
        format_set_num_format(date_, "yyyy-mm-dd");
        time_ = workbook_add_format(book);
        format_set_num_format(time_, "hh:mm:ss");
    }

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
        worksheet_freeze_panes(sheet_, 1, 0);
        for (std::size_t i = 0; i < kSpreadsheetColumns.size(); ++i) {
            const std::string title(kSpreadsheetColumns[i]);
            workbook_.check(worksheet_write_string(sheet_, 0, static_cast<lxw_col_t>(i),
                                                   title.c_str(), header_));
        }
    }

    void writeRecord(lxw_row_t row, const RecordView& record) {
        if (record.no)
            number(row, No, *record.no);
        if (record.date) {
            const double serial = *record.date + kExcelSerialOf1970;
            if (serial >= kFirstTrueSerial) {
                number(row, Date, serial, date_);
            } else {
                text(row, Date, recording::isoDateText(*record.date).c_str());
            }
        }
        // To the second, as the comma-separated file has it: a time format rounds the seconds.
        if (record.timeMs) {
            const std::int32_t wholeSeconds = *record.timeMs / 1000;
            number(row, Time, wholeSeconds * 1000 / kMsPerDay, time_);
        }
        if (record.value)
            text(row, Value, value_.utf8(*record.value));
        if (record.unit)
            text(row, Unit, unit_.utf8(*record.unit));
        if (record.vRange)
            text(row, Function, function_.utf8(*record.vRange));
        if (record.iRange)
            text(row, Remark, remark_.utf8(*record.iRange));
        if (record.value && record.unit) {
            if (const auto si = recording::siReading(*record.value, *record.unit, decimalSep_)) {
                number(row, SiValue, si->value);
                // The unit's text is a literal, so it ends in a NUL.
                text(row, SiUnitColumn, recording::siUnitUtf8(si->unit).data());
            }
        }
    }

  private:
    void number(lxw_row_t row, lxw_col_t column, double value, lxw_format* format = nullptr) {
        workbook_.check(worksheet_write_number(sheet_, row, column, value, format));
    }
    void text(lxw_row_t row, lxw_col_t column, const char* utf8) {
        if (*utf8 != '\0')
            workbook_.check(worksheet_write_string(sheet_, row, column, utf8, nullptr));
    }

    Workbook& workbook_;
    std::string_view decimalSep_;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* header_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* time_ = nullptr;
    TextCells value_, unit_, function_, remark_;
};

}  // namespace

void writeXlsxTable(const recording::MeasurementTable& table, std::string_view decimalSep,
                    const std::string& fileName, std::size_t recordsPerSheet) {
    if (recordsPerSheet == 0 || recordsPerSheet > kXlsxRecordsPerSheet)
        recordsPerSheet = kXlsxRecordsPerSheet;
    // The library writes to a file name; it writes to the safe writer's temporary file, which
    // the commit then puts in place.
    SafeFileWriter file(fileName);
    const std::filesystem::path temporary = file.temporaryPath();
    {
        // The library formats numbers with the C library's printf, which follows the thread's
        // locale; a decimal comma there would make numbers the file cannot hold.
        const text::LocaleHandle cNumbers(LC_ALL_MASK, "C");
        if (!cNumbers)
            throw std::runtime_error("cannot create the C locale");
        const locale_t previous = uselocale(cNumbers.get());
        const util::ScopeExit restoreLocale{[previous] { uselocale(previous); }};
        Workbook workbook(temporary.string(), temporary.parent_path().string(), fileName);
        SheetWriter writer(workbook, decimalSep);
        std::size_t sheet = 0;
        for (std::size_t row = 0; row < table.size() || sheet == 0; ++row) {
            if (row % recordsPerSheet == 0)
                writer.startSheet(++sheet);
            if (row == table.size())
                break;
            writer.writeRecord(static_cast<lxw_row_t>(row % recordsPerSheet + 1), table.at(row));
        }
        workbook.close();
    }
    file.commit();
}

}  // namespace irx::files
