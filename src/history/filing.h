#pragma once

#include <string_view>

#include "history/filed_test.h"
#include "recording/measurement_table.h"
#include "results/test_figures.h"
#include "results/verdict_rules.h"

namespace irx::history {

// A test found in `table` made ready to file: its figures, its rows (figures.firstRow on,
// figures.rowCount of them) with their SI values, the conditions and the verdict by `rules`
// (none without a machine). `decimalSep` is the separator of the table's value texts (GBK).
// The date is the first record's; a table loaded from a file has none, and then `fallbackDate`
// (a day number: the file's, or today) is taken. The filing time is left to the store.
FiledTest filedTestOf(const results::TestFigures& figures, const recording::MeasurementTable& table,
                      const Asset& asset, const TestConditions& conditions,
                      std::string_view decimalSep,
                      std::optional<std::int32_t> fallbackDate = std::nullopt,
                      const results::RuleSet& rules = results::ieee43Rules());

}  // namespace irx::history
