#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "history/filed_test.h"
#include "results/verdict_rules.h"

namespace irx::report {

// The columns an asset's tests are listed in, the same in the History window and in the printed
// record, so that a technician reads one as the other.
enum class HistoryColumn {
    Date,
    Start,
    Function,
    Mode,
    WindingCelsius,
    R60s,
    R60sAt40C,
    Dar,
    Pi,
    Verdict,
};
inline constexpr std::size_t kHistoryColumnCount = 10;
inline constexpr std::array<HistoryColumn, kHistoryColumnCount> kHistoryColumns = {
    HistoryColumn::Date,
    HistoryColumn::Start,
    HistoryColumn::Function,
    HistoryColumn::Mode,
    HistoryColumn::WindingCelsius,
    HistoryColumn::R60s,
    HistoryColumn::R60sAt40C,
    HistoryColumn::Dar,
    HistoryColumn::Pi,
    HistoryColumn::Verdict,
};

// UTF-8 texts, the same in every locale.
std::string_view historyColumnTitle(HistoryColumn column);
// What a filed test shows in the column: empty where it has nothing to show.
std::string historyCellText(const history::FiledTest& test, HistoryColumn column);

// "23.5" (one decimal, never a decimal comma); empty for nullopt.
std::string oneDecimalText(std::optional<double> value);
// "08:00:00"; empty for nullopt.
std::string timeOfDayText(std::optional<std::int32_t> ms);

}  // namespace irx::report
