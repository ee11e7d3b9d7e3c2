#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/table_input.h"
#include "files/table_file.h"

namespace irx::cli {
namespace {

// The save's outcome is printed by the command itself.
class QuietReporter final : public files::FileOutcomeReporter {
  public:
    void showMessage(std::string_view) override {}
    void loadFailed() override {}
};

}  // namespace

int runConvert(std::span<char* const> args, std::ostream& out) {
    Arguments arguments(args);
    const std::vector<std::string> operands = arguments.operands(2);
    if (operands.size() != 2)
        throw UsageError("convert needs an input and an output file");
    const std::string& input = operands[0];
    const std::string& output = operands[1];

    const files::TimeTextFormat timeFormat = files::TimeTextFormat::regional();
    const recording::MeasurementTable table = loadTableFile(input, timeFormat);
    QuietReporter reporter;
    const files::SaveResult saved =
        files::SaveTableFile(table, output, files::kFieldOrder, timeFormat, reporter);
    if (!saved)
        throw std::runtime_error("cannot save " + output + ": " + saved.reason);
    out << "converted " << table.size() << " records from " << input << " to " << output << '\n';
    return 0;
}

}  // namespace irx::cli
