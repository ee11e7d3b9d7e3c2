// The table text file the tests and history commands' tests read.
#pragma once

#include <cstdio>
#include <string>

namespace irx::test {

// A table text file with two tests, recorded every 15 s from 08:00:00, its texts in GBK and its
// values with `point` as the decimal separator:
// 1. a 10-min PI test on the 40 GΩ range, R(t) = 1 + t/120 GΩ, over the range at 10 min, then
//    the meter's PI 4.00 and two voltage readings;
// 2. a timed minute on the 20 GΩ range at a steady 50 MΩ.
inline std::string twoTestsTable(const std::string& point = ".") {
    const std::string ohm = "\xA6\xB8";
    std::string text = "Measurement No.\tTime\tValue\tUnit\tFunction\tRemark\r\n";
    int no = 0;
    const auto row = [&](int seconds, const std::string& value, const std::string& unit,
                         const std::string& function, const std::string& remark) {
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", 8 + seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
        text += std::to_string(++no) + "\t" + time + "\t" + value + "\t" + unit + "\t" + function +
                "\t" + remark + "\r\n";
    };
    for (int t = 0; t <= 600; t += 15) {
        char value[16];
        std::snprintf(value, sizeof value, "%d%s%03d", 1 + t / 120, point.c_str(),
                      t % 120 * 1000 / 120);
        row(t, t == 600 ? "0L" : value, "G" + ohm, "IR:1000V 40G" + ohm, "PI");
    }
    row(601, "4" + point + "00", "NULL", "IR:1000V 40G" + ohm, "PI");
    row(610, "0" + point + "35", "V", "DCV  600V", "Continuous");
    row(611, "0" + point + "34", "V", "DCV  600V", "Continuous");
    for (int t = 900; t <= 960; t += 15)
        row(t, "50" + point + "0", "M" + ohm, "IR:500V 20G" + ohm, "Timed");
    return text;
}

}  // namespace irx::test
