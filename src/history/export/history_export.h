#pragma once

#include <filesystem>
#include <vector>

#include "history/filed_test.h"

namespace irx::history {

// An asset's history as a spreadsheet: one row per test in the order given (Store::testsOf's),
// with the date, the start, the range, the conditions, the figures and the verdict. Each replaces
// `path` safely (files::SafeFileWriter: a failure leaves an existing file as it was) and throws,
// naming the file and the reason.
void writeHistoryCsv(const Asset& asset, const std::vector<StoredTest>& tests,
                     const std::filesystem::path& path);
void writeHistoryXlsx(const Asset& asset, const std::vector<StoredTest>& tests,
                      const std::filesystem::path& path);

}  // namespace irx::history
