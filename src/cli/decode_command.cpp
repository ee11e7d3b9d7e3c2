#include <fstream>
#include <iostream>
#include <limits>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/trace_format.h"
#include "files/gbk.h"
#include "files/regional_settings.h"
#include "link/capture_file.h"
#include "session/meter_session.h"

namespace irx::cli {
namespace {

class TracePrinter final : public session::SessionObserver {
  public:
    TracePrinter(const session::MeterSession& session, std::ostream& out)
        : session_(session), out_(out) {}

    void frameInterpreted(const session::FrameEvent& event) override {
        out_ << traceLine(event, session_) << '\n';
    }

  private:
    const session::MeterSession& session_;
    std::ostream& out_;
};

}  // namespace

int runDecode(std::span<char* const> args, std::istream& stdIn, std::ostream& out) {
    Arguments arguments(args);
    const bool trace = arguments.flag("--trace");
    const bool noRepeat = arguments.flag("--no-repeat");
    const std::optional<std::string> decimalSep = arguments.value("--decimal-sep");
    const std::optional<std::int64_t> limit =
        arguments.integer("--limit", 0, std::numeric_limits<std::int32_t>::max());
    const std::vector<std::string> files = arguments.operands(1);

    std::ifstream file;
    if (!files.empty() && files[0] != "-") {
        file.open(files[0], std::ios::binary);
        if (!file)
            throw std::runtime_error("cannot open " + files[0]);
    }
    std::istream& in = file.is_open() ? file : stdIn;

    recording::SystemClock clock;
    session::NoFrameTiming timing;
    session::MeterSession session(
        clock, timing, decimalSep ? files::utf8ToGbk(*decimalSep) : files::GetDecimalSeparator());
    session.policy().setRepeat(!noRepeat);
    if (limit)
        session.policy().setRecordLimit(static_cast<std::int32_t>(*limit));

    TracePrinter printer(session, out);
    if (trace)
        session.setObserver(&printer);

    link::CaptureReader reader(in);
    while (const std::optional<link::InputReport> report = reader.next()) {
        session.ReadZM40(report->reportId, report->data);
    }

    const recording::MeasurementTable& table = session.table();
    for (std::size_t row = 0; row < table.size(); ++row)
        out << recordLine(table.at(row)) << '\n';
    return 0;
}

}  // namespace irx::cli
