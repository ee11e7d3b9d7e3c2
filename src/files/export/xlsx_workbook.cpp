/*
 * Assembles a workbook front to back into one zip, so a sheet's cells never have to be held
 * together in memory. Sheets take turns: addSheet() ends the one before, opens a zip entry and
 * hands out its writer. What the closing parts need, the layouts, formats and properties, is
 * gathered meanwhile and written by close(). saveXlsxWorkbook() runs that sequence on a file that
 * takes its final place only at commit().
 */
#include "files/export/xlsx_workbook.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "files/io/safe_file_writer.h"
#include "files/io/work_progress.h"

namespace irx::files {
namespace {

// Measured on a sheet of a million records: level 2 is as fast as level 1 and makes the file a
// ninth smaller; level 3 takes 40% longer for 2% less, zlib's default 6 four and a half times
// as long for 15% less.
constexpr int kDeflateLevel = 2;

constexpr std::size_t kSheetNameCharacters = 31;

// Compares byte by byte without regard to case, so "Data" and "DATA" clash; names of different
// lengths never match.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

void checkSheetName(std::string_view name, const std::vector<XlsxSheetLayout>& sheets) {
    const std::size_t characters = xlsxCharacters(name);
    // The count is tested first: front() and back() must not be reached with an empty name.
    if (characters == 0 || characters > kSheetNameCharacters ||
        name.find_first_of("[]:*?/\\") != std::string_view::npos || name.front() == '\'' ||
        name.back() == '\'')
        throw std::logic_error("a sheet cannot be named " + std::string(name));
    for (const XlsxSheetLayout& sheet : sheets) {
        if (sameName(sheet.name, name))
            throw std::logic_error("two sheets named " + std::string(name));
    }
}

}  // namespace

XlsxWorkbook::XlsxWorkbook(ByteSink& sink) : zip_(sink, kDeflateLevel) {}

XlsxWorkbook::~XlsxWorkbook() = default;

XlsxStyle XlsxWorkbook::addStyle(XlsxFormat format) {
    formats_.push_back(std::move(format));
    // The size after the push is the index: the first format gets 1, as 0 stays General.
    return XlsxStyle{static_cast<std::uint32_t>(formats_.size())};
}

void XlsxWorkbook::setProperties(std::string title, std::string subject) {
    title_ = std::move(title);
    subject_ = std::move(subject);
}

XlsxSheetWriter& XlsxWorkbook::addSheet(XlsxSheetLayout layout) {
    // Checked before anything changes, so a refused name leaves the current sheet open and its
    // writer usable.
    checkSheetName(layout.name, sheets_);
    endSheet();
    sheets_.push_back(std::move(layout));
    zip_.beginEntry(xlsxSheetPart(sheets_.size()));
    sheet_ = std::make_unique<XlsxSheetWriter>(zip_, sheets_.back(), sheets_.size() == 1);
    return *sheet_;
}

void XlsxWorkbook::close() {
    if (sheets_.empty())
        throw std::logic_error("a workbook without a sheet");
    endSheet();
    zip_.addEntry("[Content_Types].xml", xlsxContentTypes(sheets_.size()));
    zip_.addEntry("_rels/.rels", xlsxPackageRelationships());
    zip_.addEntry("docProps/app.xml", xlsxAppProperties(sheets_));
    zip_.addEntry("docProps/core.xml", xlsxCoreProperties(title_, subject_, std::time(nullptr)));
    zip_.addEntry("xl/_rels/workbook.xml.rels", xlsxWorkbookRelationships(sheets_.size()));
    zip_.addEntry("xl/workbook.xml", xlsxWorkbook(sheets_));
    // Styles go out after the sheets, so formats may still be added while cells are being written.
    zip_.addEntry("xl/styles.xml", xlsxStyles(formats_));
    zip_.finish();
}

void XlsxWorkbook::endSheet() {
    if (!sheet_)
        return;
    // finish() pushes the writer's buffered XML into the entry, so it must precede endEntry().
    sheet_->finish();
    sheet_.reset();
    zip_.endEntry();
}

void saveXlsxWorkbook(const std::string& fileName, const std::function<void(XlsxWorkbook&)>& fill,
                      const std::function<void()>& beforeCommit) {
    SafeFileWriter file(fileName);
    try {
        XlsxWorkbook workbook(file);
        fill(workbook);
        workbook.close();
    } catch (const std::system_error&) {
        // A system_error is itself a runtime_error; caught later, it would be wrapped and lose its
        // type and code.
        throw;  // the file's own: it names the file
    } catch (const WorkCancelled&) {
        throw;  // no failure: whoever stopped it knows
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("cannot write " + fileName + ": " + e.what());
    }
    // Outside the try block, so what beforeCommit throws reaches the caller unchanged and commit()
    // is skipped.
    if (beforeCommit)
        beforeCommit();
    file.commit();
}

}  // namespace irx::files
