#pragma once

#include <iosfwd>
#include <string_view>
#include <vector>

#include "history/filed_test.h"

namespace irx::cli {

enum class HistoryFormat { Text, Csv, Json };

// Writes filed tests as `history list` gives them, in history::historyColumns():
// - text: a table for people (asset, date, start, function, mode, duration, R(1 min),
//   R(1 min) at 40 °C, DAR, PI, verdict), then the reasons of each verdict that has some;
//   `noTests` alone when there are none;
// - csv: the header and a line a test, as `history export` writes them to a .csv;
// - json: an object a line, keyed by the columns' keys. A resistance is ohms, null when above
//   the range or missing, with "<key>_over" true when above (its range top is then lost, as in
//   the tests command); a ratio is a number with "<key>_bound" ">" or "<" when bounded, else
//   null; dates "YYYY-MM-DD", times "HH:MM:SS", the reasons an array. Numbers in the C locale's
//   notation, as many digits as read back as the same number.
void writeHistoryList(std::ostream& out, const std::vector<history::StoredTest>& tests,
                      HistoryFormat format, std::string_view noTests);

}  // namespace irx::cli
