#include "session/meter_session.h"

#include <utility>

#include "session/meter_display.h"

namespace irx::session {

MeterSession::MeterSession(const recording::Clock& clock, std::string decimalSep)
    : policy_(table_, clock), interpreter_(replica_, reading_, std::move(decimalSep)) {
    tests_.emplace(interpreter_.decimalSep());
}

void MeterSession::refindTests() {
    refindTests(results::TestFinder(interpreter_.decimalSep()), 0);
}

void MeterSession::refindTests(results::TestFinder found, std::size_t rowsFound) {
    tests_.emplace(std::move(found));
    for (std::size_t row = rowsFound; row < table_.size(); ++row)
        tests_->add(table_.at(row), row);
    // The table's last test is complete: readings that come next start one of their own, and a
    // PI the meter showed at its end counts.
    tests_->close();
}

ReportStep MeterSession::ReadZM40(std::uint8_t reportId, std::span<const std::uint8_t> data) {
    const std::optional<std::string_view> frame = assembler_.ReadZM40(reportId, data);
    if (!frame)
        return {};
    return ShowDataZM70(*frame);
}

ReportStep MeterSession::ShowDataZM70(std::string_view frameText) {
    ReportStep step;
    step.frameDelivered = true;
    step.frameNumber = ++frames_;
    step.outcome = interpreter_.ShowDataZM70(frameText);
    if (step.outcome.recordRequested) {
        step.recordAppended = policy_.INDataToTable(
            {reading_.value, reading_.unit, reading_.function, reading_.remark});
        if (step.recordAppended) {
            const std::size_t row = table_.size() - 1;
            recording::RecordView record = table_.at(row);
            // The meter's own PI is recorded under the unit of the reading before it; the
            // display says what it is.
            if (!readingShowsUnit(replica_))
                record.unit.reset();
            tests_->add(record, row, meterTimerSeconds(replica_));
        }
    }
    return step;
}

link::ReportHandler MeterSession::reportHandler(std::function<void(const ReportStep&)> observe) {
    return [this, observe = std::move(observe)](const link::InputReport& report) {
        const ReportStep step = ReadZM40(report);
        if (step.frameDelivered && observe)
            observe(step);
        return step.forLink();
    };
}

}  // namespace irx::session
