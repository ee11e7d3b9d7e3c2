/*
 * Writes a workbook through libxlsxwriter into a SafeFileWriter's temporary file, which takes the
 * target's place only when complete. saveXlsxWorkbook() fixes the order: C locale on, fill, close,
 * locale back, commit. An exception on the way skips the commit, so the destructors free the
 * workbook and drop the temporary file.
 */
#include "files/export/xlsx_workbook.h"

#include <locale.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

#include "files/io/safe_file_writer.h"
#include "text/locale_handle.h"
#include "text/system_error_text.h"
#include "util/scope_exit.h"

namespace irx::files {

XlsxWorkbook::XlsxWorkbook(const std::filesystem::path& path, std::string tmpdir,
                           std::string fileName)
    : tmpdir_(std::move(tmpdir)), fileName_(std::move(fileName)) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir_.data();
    workbook_ = workbook_new_opt(path.c_str(), &options);
    if (workbook_ == nullptr)
        throw std::runtime_error("cannot start the workbook " + fileName_);
}

XlsxWorkbook::~XlsxWorkbook() {
    if (workbook_ != nullptr)
        lxw_workbook_free(workbook_);
}

void XlsxWorkbook::check(lxw_error error) const {
    if (error != LXW_NO_ERROR)
        fail(error);
}

void XlsxWorkbook::close() {
    lxw_workbook* workbook = workbook_;
    // Cleared first because workbook_close() frees the workbook even when it fails; the destructor
    // would otherwise free it a second time.
    workbook_ = nullptr;
    // fail() takes a nonzero errno for the reason, so one left by an earlier call must not reach
    // it.
    errno = 0;
    check(workbook_close(workbook));
}

void XlsxWorkbook::fail(lxw_error error) const {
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

void saveXlsxWorkbook(const std::string& fileName, const std::function<void(XlsxWorkbook&)>& fill) {
    SafeFileWriter file(fileName);
    const std::filesystem::path temporary = file.temporaryPath();
    {
        const text::LocaleHandle cNumbers(LC_ALL_MASK, "C");
        if (!cNumbers)
            throw std::runtime_error("cannot create the C locale");
        const locale_t previous = uselocale(cNumbers.get());
        // Declared after cNumbers and before the workbook: at the closing brace the workbook goes
        // first, then the thread's old locale returns, and only then is the C locale, no longer in
        // use, freed.
        const util::ScopeExit restoreLocale{[previous] { uselocale(previous); }};
        XlsxWorkbook workbook(temporary, temporary.parent_path().string(), fileName);
        fill(workbook);
        workbook.close();
    }
    file.commit();
}

}  // namespace irx::files
