// What every Excel export of the program shares: the workbook written in one pass as a zip of
// its XML parts, and the safe replacement of the file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/export/xlsx_parts.h"
#include "files/export/xlsx_sheet_writer.h"
#include "files/export/zip_writer.h"
#include "files/io/byte_sink.h"

namespace irx::files {

// A workbook being written: each sheet's cells go into the file as they come (in order: see
// XlsxSheetWriter), so a sheet of any size costs the same memory; the other parts follow at
// close(). An error on the way leaves the sink with a part of a workbook.
class XlsxWorkbook {
  public:
    explicit XlsxWorkbook(ByteSink& sink);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // A cell format for any sheet's cells.
    XlsxStyle addStyle(XlsxFormat format);
    // The file's title and subject, which a file manager or a search shows.
    void setProperties(std::string title, std::string subject);
    // Ends the sheet before, if any, and starts the next; the writer lives until then. A name
    // that a sheet cannot have, or that another sheet has, is a std::logic_error.
    XlsxSheetWriter& addSheet(XlsxSheetLayout layout);
    // Ends the last sheet and writes the rest; a workbook needs a sheet.
    void close();

  private:
    void endSheet();

    ZipWriter zip_;
    std::vector<XlsxFormat> formats_;
    std::vector<XlsxSheetLayout> sheets_;
    std::unique_ptr<XlsxSheetWriter> sheet_;
    std::string title_;
    std::string subject_;
};

// Writes a workbook that `fill` makes, replacing `fileName` safely (SafeFileWriter's rules: a
// link is followed, only a regular file is replaced, it keeps its mode, and a failure leaves an
// existing file as it was). Failures throw, naming the file and the reason. `beforeCommit`, when
// given, runs once the workbook is written and before it replaces the file; what it throws
// leaves the old file too.
void saveXlsxWorkbook(const std::string& fileName, const std::function<void(XlsxWorkbook&)>& fill,
                      const std::function<void()>& beforeCommit = {});

}  // namespace irx::files
