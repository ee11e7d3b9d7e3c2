#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "history/filed_test.h"
#include "history/store_location.h"
#include "recording/measurement_table.h"
#include "results/test_figures.h"

namespace irx::app {

// Files a test of the table into the store at `location`: made ready by history::filedTestOf
// (`today`, a day number, stands for the date a table loaded from a file lacks), the store
// opened for filing (a missing SQLite file is created). Returns the test's id in the store.
// Throws history::StoreError with the store's reason; nothing is filed then.
std::int64_t fileFoundTest(const results::TestFigures& figures,
                           const recording::MeasurementTable& table, const history::Asset& asset,
                           const history::TestConditions& conditions, std::string_view decimalSep,
                           std::int32_t today, const history::StoreLocation& location);

// "Filed test 12 under asset M-101 in /home/j/irx900/history.sqlite": the store as shown(),
// never with a password.
std::string filedMessage(std::int64_t testId, const std::string& assetId,
                         const history::StoreLocation& location);

}  // namespace irx::app
