// What every Excel export of the program shares: the libxlsxwriter workbook, its errors in
// words, the C locale its numbers need and the safe replacement of the file.
#pragma once

#include <xlsxwriter.h>

#include <filesystem>
#include <functional>
#include <string>

namespace irx::files {

// A workbook being written, in constant memory: each row goes to a temporary file once the next
// begins, so rows are written in order and a sheet of any size costs the same memory. An error
// on the way frees it without writing.
class XlsxWorkbook {
  public:
    // Writes to `path`; its temporary files go into `tmpdir`; `fileName` names the file in
    // messages.
    XlsxWorkbook(const std::filesystem::path& path, std::string tmpdir, std::string fileName);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    lxw_workbook* get() const { return workbook_; }

    // Throws std::runtime_error naming the file and the reason (the file system's own word
    // where the library's error comes from it) for anything but LXW_NO_ERROR.
    void check(lxw_error error) const;
    // Writes the workbook out; throws as check().
    void close();

  private:
    [[noreturn]] void fail(lxw_error error) const;

    std::string tmpdir_;
    std::string fileName_;
    lxw_workbook* workbook_ = nullptr;
};

// Writes a workbook that `fill` makes, replacing `fileName` safely (SafeFileWriter's rules: a
// failure leaves an existing file as it was). The library writes to the safe writer's temporary
// file, beside the target, where there is room for the workbook rather than in a /tmp that may
// be in memory; it formats numbers with the C library's printf, so all of it runs under the C
// locale: a decimal comma there would make numbers the file cannot hold. Failures throw, naming
// the file and the reason.
void saveXlsxWorkbook(const std::string& fileName, const std::function<void(XlsxWorkbook&)>& fill);

}  // namespace irx::files
