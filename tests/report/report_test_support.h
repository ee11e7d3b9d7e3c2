#pragma once

#include <cstdint>
#include <string>

#include "recording/measurement_table.h"
#include "report/data_report.h"
#include "report/report_layout.h"
#include "text/time_text.h"

namespace irx::report::test {

// "Ω" as the table holds it (GBK) and as the report prints it (UTF-8).
inline const std::string kOhmGbk = "\xA6\xB8";
inline const std::string kOhmUtf8 = "\xCE\xA9";

inline std::int32_t hms(int h, int m, int s) {
    return ((h * 60 + m) * 60 + s) * 1000;
}

// `count` readings as the meter gives them: numbered from 1, a second apart from 10:00:00.
inline recording::MeasurementTable makeTable(std::size_t count) {
    recording::MeasurementTable table;
    const std::string unit = "M" + kOhmGbk;
    const std::string function = "IR:1000V 40G" + kOhmGbk;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string value = std::to_string(1000 + i % 9000);
        table.append(
            {static_cast<std::int32_t>(i + 1),
             static_cast<std::int32_t>((hms(10, 0, 0) + i * 1000) % recording::kMillisecondsPerDay),
             value, unit, function, "Timed"});
    }
    return table;
}

// Settings that do not depend on the machine.
inline DataReportSettings fixedSettings(std::int32_t allPages) {
    return {allPages, "12/14/25", text::TimeTextFormat::fixed("%H:%M:%S")};
}

// A report over the whole table, with the page count the print button works out.
inline DataReport reportOf(const recording::MeasurementTable& table) {
    return DataReport(table, table.size(), fixedSettings(dataReportPages(table.size())));
}

}  // namespace irx::report::test
