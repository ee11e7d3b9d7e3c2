#pragma once

#include <string>
#include <string_view>

namespace irx::decode {

// The texts of a reading, GBK bytes: "Ω" is A6 B8.
namespace text {
inline constexpr std::string_view kUnitV = "V";
inline constexpr std::string_view kUnitOhm = "\xA6\xB8";
inline constexpr std::string_view kUnitMOhm = "M\xA6\xB8";
inline constexpr std::string_view kUnitGOhm = "G\xA6\xB8";

inline constexpr std::string_view kFunctionDcv = "DCV  600V";
inline constexpr std::string_view kFunctionAcv = "ACV  600V";
inline constexpr std::string_view kFunctionIr500 = "IR:500V 20G\xA6\xB8";
inline constexpr std::string_view kFunctionIr1000 = "IR:1000V 40G\xA6\xB8";
inline constexpr std::string_view kFunctionIr2500 = "IR:2500 100G\xA6\xB8";
inline constexpr std::string_view kFunctionIr5000 = "IR:5000V 1000G\xA6\xB8";

inline constexpr std::string_view kRemarkContinuous = "Continuous";
inline constexpr std::string_view kRemarkTimed = "Timed";
inline constexpr std::string_view kRemarkPi = "PI";
inline constexpr std::string_view kRemarkCompNg = "COMP:NG";
inline constexpr std::string_view kRemarkCompGood = "COMP:GOOD";
}  // namespace text

// The current reading. Unit, function and remark are always one of the fixed texts above (or an
// empty unit), so they are held as views of them; the value is built anew for every frame.
struct Reading {
    std::string value;                                  // ReadingValue
    std::string_view unit;                              // ReadingUnit: empty until a frame sets one
    std::string_view function = text::kFunctionIr500;   // ReadingFunction
    std::string_view remark = text::kRemarkContinuous;  // ReadingRemark
};

}  // namespace irx::decode
