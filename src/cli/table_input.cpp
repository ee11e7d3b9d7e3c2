#include "cli/table_input.h"

#include <stdexcept>

#include "files/table_file.h"

namespace irx::cli {
namespace {

// The outcome messages are the window's; on the command line the result speaks for itself.
class QuietReporter final : public files::FileOutcomeReporter {
  public:
    void showMessage(std::string_view) override {}
    void loadFailed() override {}
};

}  // namespace

recording::MeasurementTable loadTableFile(const std::string& input,
                                          const files::TimeTextFormat& timeFormat) {
    QuietReporter reporter;
    recording::MeasurementTable table;
    const files::LoadResult loaded =
        files::LoadTableFile(input, table, false, timeFormat, reporter);
    if (!loaded)
        throw std::runtime_error("cannot load " + input + ": " + loaded.reason);
    return table;
}

}  // namespace irx::cli
