#include "session/meter_session.h"

#include <utility>

namespace irx::session {

MeterSession::MeterSession(const recording::Clock& clock, std::string decimalSep)
    : policy_(table_, clock), interpreter_(replica_, reading_, std::move(decimalSep)) {}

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
