/*
 * Lets a command declare its options against its own variables and fills them in one go. Text,
 * number and operand declarations each give CLI11 a private string and queue a commit that copies
 * it to the caller. The parse runs that queue only after CLI11 has accepted the whole line, so a
 * refused line leaves those variables untouched. The commits hold references, so the caller's
 * variables must still exist when parse is called, and all declarations must come before it.
 */
#include "cli/command_line.h"

#include <charconv>

#include "text/translation.h"

namespace irx::cli {
namespace {

// Takes the text only as a whole: "-5" is a number, while "12a", " 12", "+12" and a value beyond
// 64 bits give nullopt.
std::optional<std::int64_t> wholeNumber(const std::string& text) {
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

// CLI11 says "--opt: message"; a message quoting what the user typed is bounded, so a pasted
// megabyte does not come back on the terminal.
std::string oneLine(std::string message) {
    // A usage error is one line on stderr, so each line break becomes a blank.
    for (char& c : message) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    constexpr std::size_t kLongest = 200;
    if (message.size() > kLongest)
        message = message.substr(0, kLongest) + "…";
    return message;
}

}  // namespace

CommandLine::CommandLine(std::string_view command, std::string description)
    : command_(command), app_(std::move(description), "irx900-cli " + std::string(command)) {
    // The help's own words in the user's language too; the option names stay as they are typed.
    const std::shared_ptr<CLI::FormatterBase> formatter = app_.get_formatter();
    formatter->label("Usage", text::translate("irx::cli", "Usage"));
    formatter->label("OPTIONS", text::translate("irx::cli", "OPTIONS"));
    formatter->label("Positionals", text::translate("irx::cli", "Positionals"));
    formatter->label("REQUIRED", text::translate("irx::cli", "REQUIRED"));
    // Defaults reach only options added afterwards, so this stands before the help flag is set and
    // before the command declares its own.
    app_.option_defaults()->group(text::translate("irx::cli", "Options"));
    app_.set_help_flag("-h,--help", text::translate("irx::cli", "Print this help and exit"));
    // Options and operands may come in any order; "--" ends the options.
    app_.allow_extras(false);
    formatter->column_width(26);
}

// CLI11 writes into the caller's bool during its own parse, with no slot or commit between; an
// absent flag leaves the initial value.
void CommandLine::flag(const std::string& name, bool& value, const std::string& help) {
    app_.add_flag(name, value, help);
}

void CommandLine::text(const std::string& name, std::optional<std::string>& value,
                       const std::string& valueName, const std::string& help) {
    // The string lives on the heap because CLI11 and the commit keep references to it, which must
    // survive slots_ growing.
    auto& slot = *slots_.emplace_back(std::make_unique<std::string>());
    CLI::Option* option = app_.add_option(name, slot, help)->type_name(valueName);
    // The count tells an absent option from an empty one: --opt "" stores an empty string, no
    // --opt leaves the variable alone.
    commits_.emplace_back([option, &slot, &value] {
        if (option->count() > 0)
            value = slot;
    });
}

void CommandLine::integer(const std::string& name, std::optional<std::int64_t>& value,
                          std::int64_t min, std::int64_t max, const std::string& valueName,
                          const std::string& help) {
    // Kept as text, so that the validator judges exactly what was typed and words the error
    // itself.
    auto& slot = *slots_.emplace_back(std::make_unique<std::string>());
    const std::string range = text::fillIn(text::translate("irx::cli", "%1 to %2"),
                                           {std::to_string(min), std::to_string(max)});
    CLI::Option* option =
        app_.add_option(name, slot, help + " (" + range + ")")
            ->type_name(valueName)
            ->check(CLI::Validator(
                [min, max, range](std::string& typed) -> std::string {
                    const std::optional<std::int64_t> number = wholeNumber(typed);
                    // Both ends are allowed: with 1 to 10, "10" passes and "11" is refused. An
                    // empty string returned means accepted.
                    if (!number || *number < min || *number > max)
                        return text::fillIn(
                            text::translate("irx::cli", "wants a whole number from %1, not '%2'"),
                            {range, typed});
                    return {};
                },
                "", ""));
    commits_.emplace_back([option, &slot, &value] {
        // The validator has already accepted this same text, so the optional holds a number.
        if (option->count() > 0)
            value = *wholeNumber(slot);
    });
}

// The names carry no dashes, which makes CLI11 treat them as positionals, filled in the order
// declared. The list of helps may be shorter than the names.
void CommandLine::operands(std::vector<std::string>& values, std::size_t required,
                           std::vector<std::string> names, const std::vector<std::string>& helps) {
    std::vector<std::pair<CLI::Option*, std::string*>> given;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto& slot = *slots_.emplace_back(std::make_unique<std::string>());
        CLI::Option* option = app_.add_option(names[i], slot, i < helps.size() ? helps[i] : "");
        option->type_name("");
        if (i < required)
            option->required();
        given.emplace_back(option, &slot);
    }
    // The list is captured by value, as the local one is gone by the time the commit runs.
    commits_.emplace_back([given, &values] {
        // Only operands actually given are stored, so with required at 0 the caller must check the
        // size before indexing.
        values.clear();
        for (const auto& [option, slot] : given) {
            if (option->count() > 0)
                values.push_back(*slot);
        }
    });
}

void CommandLine::footer(const std::string& text) {
    app_.footer(text);
}

std::string CommandLine::help() const {
    return app_.help();
}

void CommandLine::parse(std::span<char* const> args) {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // The help request is itself a ParseError in CLI11, so it has to be caught first or it
        // would end as a usage error.
        app_.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        throw HelpRequested(app_.help());
    } catch (const CLI::ParseError& e) {
        throw UsageError(oneLine(e.what()));
    }
    for (const auto& commit : commits_)
        commit();
}

}  // namespace irx::cli
