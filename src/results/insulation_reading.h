#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "recording/measurement_table.h"
#include "results/resistance.h"

namespace irx::results {

// The meter's test modes as its remark shows them. "COMP:NG" and "COMP:GOOD" are one mode, the
// comparator's verdict on each reading; a remark the meter never writes is Other.
enum class TestMode : std::uint8_t { Continuous, Timed, Pi, Comp, Other };
TestMode testModeOf(std::string_view remark);

// An insulation-resistance function: its text starts with "IR:".
bool isInsulationFunction(std::string_view function);

// The top of the range a function text names, in ohms: "IR:500V 20GΩ" is 20e9, "IR:2500 100GΩ"
// 100e9. nullopt when the text names none.
std::optional<double> rangeTopOhms(std::string_view function);

// The meter's overload: "0L", "OL" or "L", blanks anywhere.
bool isOverload(std::string_view value);

// What one record gives an insulation test.
enum class ReadingKind : std::uint8_t {
    OtherFunction,  // not an insulation function: it ends a test
    Nothing,        // an insulation function, but no resistance (a voltage, an unreadable value)
    Resistance,     // a resistance or an overload
    MeterPi,        // the meter's own PI ratio, shown without a unit at the end of a PI test
};

struct InsulationReading {
    ReadingKind kind = ReadingKind::OtherFunction;
    Resistance resistance;  // for ReadingKind::Resistance
    double meterPi = 0;     // for ReadingKind::MeterPi

    bool operator==(const InsulationReading&) const = default;
};

// Reads records into what they give a test. A run of records shares one function text, so the
// range's top is worked out once per change of text.
class InsulationReader {
  public:
    // `decimalSep` is the separator of the value texts, GBK bytes as the table holds them.
    explicit InsulationReader(std::string_view decimalSep) : decimalSep_(decimalSep) {}

    InsulationReading read(const recording::RecordView& record);

  private:
    std::string decimalSep_;
    std::string function_;
    std::optional<double> rangeTop_;
};

}  // namespace irx::results
