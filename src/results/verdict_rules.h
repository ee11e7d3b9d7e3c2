#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace irx::results {

// The kinds of winding the minimum resistance depends on.
enum class Machine : std::uint8_t {
    Form,    // form-wound windings built after about 1970
    Random,  // random-wound windings, and form-wound ones rated below 1 kV
    Old,     // windings built before about 1970, field windings, and any not described above
};

// The insulation's thermal class, which the minimum PI depends on.
enum class InsulationClass : std::uint8_t { A, B, F, H };

// The least R(1 min) at 40 °C a winding of `machine` may show: `ohms`, plus `ohmsPerRatedKv` for
// every kV of its rated voltage (a row that counts the rating cannot be judged without it).
struct MinimumResistance {
    Machine machine;
    double ohms;
    double ohmsPerRatedKv;
};

// The least PI insulation of a class may show.
struct MinimumPi {
    InsulationClass insulationClass;
    double pi;
};

// One set of acceptance rules. Another set (a site's own, a later edition) is a second RuleSet
// beside the first; the judging does not change.
struct RuleSet {
    std::string_view name;
    std::span<const MinimumResistance> resistance;
    std::span<const MinimumPi> pi;
    // Above this R(1 min) at 40 °C the PI says little about the insulation and does not count.
    double piIgnoredAboveOhms;
};

// The recommended minimum values of IEEE Std 43-2013.
const RuleSet& ieee43Rules();

// The minimum R(1 min) at 40 °C for the machine; nullopt when the rules have no row for it, or
// its row counts the rated voltage and `ratedKv` is not given.
std::optional<double> minimumResistanceOhms(const RuleSet& rules, Machine machine,
                                            std::optional<double> ratedKv);
// Whether the machine's row counts the rated voltage.
bool countsRatedKv(const RuleSet& rules, Machine machine);
std::optional<double> minimumPi(const RuleSet& rules, InsulationClass insulationClass);

}  // namespace irx::results
