#include "results/verdict_rules.h"

#include <array>

namespace irx::results {
namespace {

constexpr double kMegohm = 1e6;

constexpr std::array<MinimumResistance, 3> kIeee43Resistance = {{
    // IEEE Std 43-2013: most dc armature and ac windings built after about 1970 (form-wound
    // coils), 100 MΩ.
    {Machine::Form, 100 * kMegohm, 0},
    // IEEE Std 43-2013: most machines with random-wound stator coils and form-wound coils rated
    // below 1 kV, 5 MΩ.
    {Machine::Random, 5 * kMegohm, 0},
    // IEEE Std 43-2013: most windings made before about 1970, all field windings, and others not
    // described above, kV + 1 MΩ (kV the rated line-to-line voltage).
    {Machine::Old, 1 * kMegohm, 1 * kMegohm},
}};

constexpr std::array<MinimumPi, 4> kIeee43Pi = {{
    // IEEE Std 43-2013, minimum PI for thermal class 105 (A): 1.5.
    {InsulationClass::A, 1.5},
    // IEEE Std 43-2013, minimum PI for thermal classes 130 (B), 155 (F) and 180 (H): 2.0.
    {InsulationClass::B, 2.0},
    {InsulationClass::F, 2.0},
    {InsulationClass::H, 2.0},
}};

constexpr RuleSet kIeee43{
    .name = "IEEE Std 43-2013",
    .resistance = kIeee43Resistance,
    .pi = kIeee43Pi,
    // IEEE Std 43-2013: with R(1 min) at 40 °C above 5000 MΩ the PI may not indicate the
    // insulation's condition and is not used to judge it.
    .piIgnoredAboveOhms = 5000 * kMegohm,
};

}  // namespace

const RuleSet& ieee43Rules() {
    return kIeee43;
}

std::optional<double> minimumResistanceOhms(const RuleSet& rules, Machine machine,
                                            std::optional<double> ratedKv) {
    for (const MinimumResistance& row : rules.resistance) {
        if (row.machine != machine)
            continue;
        if (row.ohmsPerRatedKv == 0)
            return row.ohms;
        if (!ratedKv)
            return std::nullopt;
        return row.ohms + row.ohmsPerRatedKv * *ratedKv;
    }
    return std::nullopt;
}

bool countsRatedKv(const RuleSet& rules, Machine machine) {
    for (const MinimumResistance& row : rules.resistance) {
        if (row.machine == machine)
            return row.ohmsPerRatedKv != 0;
    }
    return false;
}

std::optional<double> minimumPi(const RuleSet& rules, InsulationClass insulationClass) {
    for (const MinimumPi& row : rules.pi) {
        if (row.insulationClass == insulationClass)
            return row.pi;
    }
    return std::nullopt;
}

}  // namespace irx::results
