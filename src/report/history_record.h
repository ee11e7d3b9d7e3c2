#pragma once

#include <filesystem>
#include <vector>

#include "history/filed_test.h"

namespace irx::report {

// An asset's insulation history on one A4 page, as a PDF: the asset, the conditions of its
// latest test, its tests (the latest that fit, with a line counting those left out) and the
// trend of all of them. `tests` as Store::testsOf gives them. The file is replaced only once the
// new one is complete; a failure throws std::runtime_error naming the file and leaves an
// existing file as it was. Needs a QGuiApplication.
void writeHistoryRecordPdf(const history::Asset& asset,
                           const std::vector<history::StoredTest>& tests,
                           const std::filesystem::path& out);

}  // namespace irx::report
