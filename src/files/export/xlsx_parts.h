// The small XML parts of a workbook around its sheets: what each part is, how the parts relate,
// the workbook's sheets, its cell formats and its properties.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "files/export/xlsx_sheet_writer.h"

namespace irx::files {

// A cell format: bold or not, and a number format code ("yyyy-mm-dd", "0.00"; empty for
// General).
struct XlsxFormat {
    bool bold = false;
    std::string numberFormat;
};

// The part of sheet `number` (from 1) in the package.
std::string xlsxSheetPart(std::size_t number);

std::string xlsxContentTypes(std::size_t sheetCount);
std::string xlsxPackageRelationships();
std::string xlsxWorkbookRelationships(std::size_t sheetCount);
// The sheets in their order, and the range of each one's filter as a hidden defined name.
std::string xlsxWorkbook(const std::vector<XlsxSheetLayout>& sheets);
// Style 0 is General; `formats` are styles 1, 2, ...
std::string xlsxStyles(const std::vector<XlsxFormat>& formats);
// Title and subject are left out when empty; `now` dates the workbook's making.
std::string xlsxCoreProperties(std::string_view title, std::string_view subject, std::time_t now);
std::string xlsxAppProperties(const std::vector<XlsxSheetLayout>& sheets);

}  // namespace irx::files
