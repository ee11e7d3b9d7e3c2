// Arbitrary report streams through reassembly, interpretation and the recording policy.
// Input layout: repeated [header][data...], where the header's low 4 bits give the data length
// (0..15) and its high bits choose a policy action between reports, so the fuzzer also drives
// the sampling timer, the interval text, the limits and Delete Data.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "recording/integer_text.h"
#include "session/meter_session.h"

namespace {

struct SteppingClock final : irx::recording::Clock {
    mutable std::int32_t ms = 86'399'000;
    std::int32_t msOfDay() const override {
        ms = (ms + 337) % irx::recording::kMillisecondsPerDay;
        return ms;
    }
};

void policyAction(irx::recording::RecordingPolicy& policy, std::uint8_t action) {
    using irx::recording::RecordLimitItem;
    switch (action) {
        case 1:
            policy.SampInterTimeTimer();
            break;
        case 2:
            policy.setRepeat(!policy.repeat());
            break;
        case 3:
            policy.setSamplingInterval(!policy.samplingInterval());
            break;
        case 4:
            policy.setRecordLimit(RecordLimitItem::set1k);
            break;
        case 5:
            policy.deleteData();
            break;
        case 6:
            try {
                policy.RecordSITimeChange("2");
            } catch (const irx::recording::InvalidIntegerError&) {
            }
            break;
        case 7:
            try {
                policy.RecordSITimeChange("99999999999");
            } catch (const irx::recording::InvalidIntegerError&) {
            }
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SteppingClock clock;
    irx::session::MeterSession session(clock, ",");
    std::span<const std::uint8_t> rest(data, size);
    while (!rest.empty()) {
        const std::uint8_t header = rest[0];
        rest = rest.subspan(1);
        const std::size_t length = std::min<std::size_t>(header & 0x0F, rest.size());
        session.ReadZM40(0, rest.first(length));
        rest = rest.subspan(length);
        policyAction(session.policy(), static_cast<std::uint8_t>(header >> 4));
    }
    // Every record the policy kept must read back within the table's rules.
    const auto& table = session.table();
    for (std::size_t row = 0; row < table.size(); ++row) {
        const auto record = table.at(row);
        if (record.value && record.value->size() > irx::recording::kMaxTextBytes)
            __builtin_trap();
    }
    return 0;
}
