#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace irx::cli {

// A usage error: one line on stderr, a pointer to the command's help, exit status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The user asked for a command's help: the text goes to stdout, exit status 0.
class HelpRequested : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One command's arguments the usual way: `--opt value` and `--opt=value`, `--` ends the options,
// `-` is an operand (standard input or output), `-h`/`--help` gives the command's help.
class CommandLine {
  public:
    CommandLine(std::string_view command, std::string description);

    void flag(const std::string& name, bool& value, const std::string& help);
    void text(const std::string& name, std::optional<std::string>& value,
              const std::string& valueName, const std::string& help);
    // A whole number within [min, max]; anything else is a usage error naming the range.
    void integer(const std::string& name, std::optional<std::int64_t>& value, std::int64_t min,
                 std::int64_t max, const std::string& valueName, const std::string& help);
    // Operands in order; the first `required` must be given, the rest may be.
    void operands(std::vector<std::string>& values, std::size_t required,
                  std::vector<std::string> names, const std::vector<std::string>& helps);
    // Text after the options in the help.
    void footer(const std::string& text);

    // Throws UsageError or HelpRequested.
    void parse(std::span<char* const> args);

    std::string help() const;

  private:
    std::string command_;
    CLI::App app_;
    // What each option wrote, handed to the caller's variables once the parse succeeded.
    std::vector<std::unique_ptr<std::string>> slots_;
    std::vector<std::function<void()>> commits_;
};

}  // namespace irx::cli
