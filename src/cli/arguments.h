#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace irx::cli {

// A usage error: the message goes to stderr with exit status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The arguments of one subcommand, consumed option by option; what is left are the operands.
class Arguments {
  public:
    explicit Arguments(std::span<char* const> args) : args_(args.begin(), args.end()) {}

    bool flag(std::string_view name);
    std::optional<std::string> value(std::string_view name);
    std::optional<std::int64_t> integer(std::string_view name, std::int64_t min, std::int64_t max);

    // The operands once every option has been taken; an unknown option is a usage error.
    std::vector<std::string> operands(std::size_t maxCount);

  private:
    std::vector<std::string> args_;
};

}  // namespace irx::cli
