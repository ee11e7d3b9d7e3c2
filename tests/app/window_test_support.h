#pragma once

#include <QTest>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/main_window.h"
#include "app/measurement_grid.h"
#include "files/text/table_text_file.h"
#include "link/input_report.h"
#include "recording/measurement_model.h"
#include "recording/recording_policy.h"

namespace irx::app::test {

struct FixedClock final : recording::Clock {
    std::int32_t ms = (14 * 3600 + 5 * 60 + 9) * 1000;
    std::int32_t msOfDay() const override { return ms; }
};

// The example frame (1.234 GΩ at 1000 V) as the cable sends it.
inline const std::vector<link::InputReport> kExampleFrame = {
    {0, {0xF7, 0xFF, 0x00, 0x00, 0x00, 0x7D, 0x7A, 0xE0}},
    {0, {0xF7, 0x7D, 0x00, 0x10, 0x0E, 0xE3, 0xA7, 0x36}},
    {0, {0xF7, 0x88, 0x57, 0xD7, 0xDF, 0xD0, 0xEF, 0x0D}},
    {0, {0xF1, 0x0A}},
    {0, {0xF0}},
};

// The example frame `count` times; with "Repeat" on, each one is a record.
inline void feedExampleFrames(TFrmTest& window, int count) {
    for (int i = 0; i < count; ++i) {
        for (const link::InputReport& r : kExampleFrame)
            window.ReadZM40(r);
    }
}

// The records a journal file holds, read back as the program reads it.
inline recording::MeasurementTable journalRecords(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    recording::MeasurementTable table;
    files::loadTextTable(bytes.str(), table, text::TimeTextFormat::portable());
    return table;
}

// The records' numbers, -1 for none.
inline std::vector<std::int32_t> numbersOf(const recording::MeasurementTable& table) {
    std::vector<std::int32_t> numbers;
    for (std::size_t row = 0; row < table.size(); ++row)
        numbers.push_back(table.at(row).no.value_or(-1));
    return numbers;
}

// Runs the event loop until the grid has shown every record: new rows reach it in batches.
[[nodiscard]] inline bool gridCaughtUp(const TFrmTest& window) {
    const auto* model = static_cast<const recording::MeasurementModel*>(window.DBGrid1()->model());
    return QTest::qWaitFor([model] { return !model->catchingUp(); }, 2000);
}

}  // namespace irx::app::test
