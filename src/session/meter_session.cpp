#include "session/meter_session.h"

namespace irx::session {

MeterSession::MeterSession(const recording::Clock& clock, decode::FrameTiming& timing,
                           std::string decimalSep)
    : policy_(table_, clock),
      interpreter_(replica_, reading_, timing, *this, std::move(decimalSep)),
      assembler_(*this) {}

void MeterSession::ShowDataZM70(std::string_view frameText) {
    appended_ = false;
    const decode::FrameOutcome outcome = interpreter_.ShowDataZM70(frameText);
    ++calls_;
    if (observer_)
        observer_->frameInterpreted({calls_, outcome, appended_});
}

void MeterSession::INDataToTable(const decode::Reading& reading) {
    appended_ =
        policy_.INDataToTable({reading.value, reading.unit, reading.function, reading.remark});
}

}  // namespace irx::session
