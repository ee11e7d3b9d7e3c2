// The texts a meter's records carry, GBK-encoded as the table holds them: what the benches
// fill their tables with.
#pragma once

#include <array>
#include <string_view>

namespace irx::bench {

inline constexpr std::array<std::string_view, 4> kUnits = {"V", "\xA6\xB8", "M\xA6\xB8",
                                                           "G\xA6\xB8"};
inline constexpr std::array<std::string_view, 6> kFunctions = {"DCV  600V",
                                                               "ACV  600V",
                                                               "IR:500V 20G\xA6\xB8",
                                                               "IR:1000V 40G\xA6\xB8",
                                                               "IR:2500 100G\xA6\xB8",
                                                               "IR:5000V 1000G\xA6\xB8"};
inline constexpr std::array<std::string_view, 5> kRemarks = {"Continuous", "Timed", "PI", "COMP:NG",
                                                             "COMP:GOOD"};

}  // namespace irx::bench
