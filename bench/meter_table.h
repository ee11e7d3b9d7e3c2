// A recording as the meter makes one, for the benches that need a big table: a reading every half
// second from 08:00, values of its shapes (with `overloads`, one in fifty an overload), units,
// functions and remarks in long runs, numbered from 1.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "meter_texts.h"
#include "recording/measurement_table.h"

namespace irx::bench {

inline recording::MeasurementTable meterTable(std::size_t records, bool overloads = false) {
    std::vector<std::string> values;
    char text[16];
    for (int i = 0; i < 4000; ++i) {
        if (overloads && i % 50 == 0) {
            std::snprintf(text, sizeof text, "%dL", i % 10);
        } else {
            std::snprintf(text, sizeof text, i % 2 ? "%d.%03d" : "-0.%02d", i % 10, i % 1000);
        }
        values.emplace_back(text);
    }
    recording::MeasurementTable table;
    for (std::size_t i = 0; i < records; ++i) {
        const auto run = i / 2000;
        table.append(recording::RecordView{
            .no = static_cast<std::int32_t>(i + 1),
            .timeMs =
                static_cast<std::int32_t>((8LL * 3'600'000 + static_cast<long long>(i) * 500) %
                                          recording::kMillisecondsPerDay),
            .value = values[(i * 7919) % values.size()],
            .unit = kUnits[run % kUnits.size()],
            .vRange = kFunctions[(run / 3) % kFunctions.size()],
            .iRange = kRemarks[(run / 5) % kRemarks.size()],
        });
    }
    return table;
}

}  // namespace irx::bench
