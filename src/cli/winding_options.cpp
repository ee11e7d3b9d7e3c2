/*
 * Gathers what the user says about the winding and turns it into the conditions that tests are
 * judged by. The work has two stages with the command line's parse between them: the options are
 * registered first, the parse fills in their texts, and the texts are then read and checked.
 * Before the parse there is nothing to read, and the result is nullopt.
 */
#include "cli/winding_options.h"

#include "cli/option_values.h"
#include "text/translation.h"

namespace irx::cli {

// All four values are taken as plain text, which leaves ranges and allowed words to conditions()
// and its error messages.
void WindingOptions::addTo(CommandLine& line) {
    line.text(
        "--temperature", temperature_, "C",
        text::translate("irx::cli",
                        "The winding temperature in °C (-40 to 150), to take R(1 min) to 40 °C"));
    line.text("--machine", machine_, "KIND",
              text::translate(
                  "irx::cli",
                  "Judge each test: form (form-wound, built after about 1970: 100 MΩ), random "
                  "(random-wound, or form-wound below 1 kV: 5 MΩ) or old (built before about "
                  "1970, field windings: rated kV + 1 MΩ)"));
    line.text("--rated-kv", ratedKv_, "KV",
              text::translate("irx::cli", "The rated voltage in kV (up to 100), for old"));
    line.text(
        "--class", insulationClass_, "CLASS",
        text::translate(
            "irx::cli",
            "The insulation class A, B, F or H: judge the PI too (at least 1.5 for A, 2.0 for "
            "the others)"));
}

std::optional<results::Conditions> WindingOptions::conditions() const {
    // An empty result lets a caller tell "nothing said about the winding" from conditions that
    // were given; runTests puts defaults in its place.
    if (!temperature_ && !machine_ && !ratedKv_ && !insulationClass_)
        return std::nullopt;
    results::Conditions conditions;
    if (temperature_) {
        conditions.windingCelsius = decimalIn(*temperature_, -40, 150);
        if (!conditions.windingCelsius)
            throw UsageError(
                "--temperature: wants degrees Celsius from -40 to 150, such as 20 or 22.5, not " +
                typedText(*temperature_));
    }
    if (machine_) {
        conditions.machine =
            choice<results::Machine>("--machine", *machine_,
                                     {{"form", results::Machine::Form},
                                      {"random", results::Machine::Random},
                                      {"old", results::Machine::Old}},
                                     text::translate("irx::cli", "form, random or old"));
    }
    if (ratedKv_) {
        conditions.ratedKv = decimalIn(*ratedKv_, 0, 100);
        // The range starts at 0, but a rated voltage of 0 is refused too, hence the second test. A
        // value of 6.6 passes and, for an old machine, means a minimum of 6.6 + 1 = 7.6 MΩ.
        if (!conditions.ratedKv || *conditions.ratedKv <= 0)
            throw UsageError(
                "--rated-kv: wants kilovolts above 0 and up to 100, such as 6.6, not " +
                typedText(*ratedKv_));
    }
    if (insulationClass_) {
        conditions.insulationClass =
            choice<results::InsulationClass>("--class", *insulationClass_,
                                             {{"A", results::InsulationClass::A},
                                              {"B", results::InsulationClass::B},
                                              {"F", results::InsulationClass::F},
                                              {"H", results::InsulationClass::H}},
                                             text::translate("irx::cli", "A, B, F or H"));
    }
    // Checked last, so a wrong value is reported before a missing --machine. --temperature may
    // stand alone, because taking R(1 min) to 40 °C needs no machine.
    if ((ratedKv_ || insulationClass_) && !machine_)
        throw UsageError("--rated-kv and --class judge a machine: give --machine too");
    return conditions;
}

}  // namespace irx::cli
