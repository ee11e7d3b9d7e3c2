#pragma once

#include <optional>
#include <string>

#include "cli/command_line.h"
#include "results/verdict.h"

namespace irx::cli {

// The winding a table's tests were made on, as the commands that judge tests take it:
// --temperature, --machine, --rated-kv and --class.
class WindingOptions {
  public:
    // Adds the options to `line`; this object must outlive its parse.
    void addTo(CommandLine& line);
    // What was given, read and checked; nullopt when none of the options was. Throws
    // UsageError for a value it cannot take.
    std::optional<results::Conditions> conditions() const;

  private:
    std::optional<std::string> temperature_;
    std::optional<std::string> machine_;
    std::optional<std::string> ratedKv_;
    std::optional<std::string> insulationClass_;
};

}  // namespace irx::cli
