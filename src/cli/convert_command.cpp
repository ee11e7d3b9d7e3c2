#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "files/table_file.h"

namespace irx::cli {
namespace {

// The outcome messages are the window's; here the results speak for themselves.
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
    QuietReporter reporter;
    recording::MeasurementTable table;
    const files::LoadResult loaded =
        files::LoadTableFile(input, table, false, timeFormat, reporter);
    if (!loaded)
        throw std::runtime_error("cannot load " + input + ": " + loaded.reason);
    const files::SaveResult saved =
        files::SaveTableFile(table, output, files::kFieldOrder, timeFormat, reporter);
    if (!saved)
        throw std::runtime_error("cannot save " + output + ": " + saved.reason);
    out << "converted " << table.size() << " records from " << input << " to " << output << '\n';
    return 0;
}

}  // namespace irx::cli
