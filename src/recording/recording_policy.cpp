#include "recording/recording_policy.h"

#include <array>
#include <chrono>
#include <ctime>
#include <limits>
#include <optional>

#include "recording/integer_text.h"
#include "recording/record_date.h"

namespace irx::recording {
namespace {

struct LimitItemInfo {
    std::string_view caption;
    std::int32_t limit;
};

// "Limitless" is ten million records, not an unbounded count.
constexpr std::array<LimitItemInfo, kRecordLimitItemCount> kLimitItems{{
    {"1000", 1000},
    {"5000", 5000},
    {"10000", 10000},
    {"50000", 50000},
    {"100000", 100000},
    {"Limitless", 10'000'000},
}};

// The interval box may hold a lone sign or nothing while the user edits it; those count as no wait.
std::int32_t intervalSeconds(std::string_view text) {
    if (text.empty() || text == "-" || text == "+") {
        return 0;
    }
    return ParseInt32(text);
}

}  // namespace

ClockReading SystemClock::reading() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto seconds = floor<std::chrono::seconds>(now);
    const std::time_t t = system_clock::to_time_t(seconds);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    // A leap second would run past the end of the day, which the table refuses.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    const auto millis = duration_cast<milliseconds>(now - seconds).count();
    return {
        ((local.tm_hour * 60 + local.tm_min) * 60 + second) * 1000 +
            static_cast<std::int32_t>(millis),
        recordDay(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                  static_cast<unsigned>(local.tm_mday)),
    };
}

std::int32_t recordLimitOf(RecordLimitItem item) {
    return kLimitItems.at(static_cast<std::size_t>(item)).limit;
}

std::string_view captionOf(RecordLimitItem item) {
    return kLimitItems.at(static_cast<std::size_t>(item)).caption;
}

RecordingPolicy::RecordingPolicy(MeasurementTable& table, const Clock& clock)
    : table_(table), clock_(clock) {}

bool RecordingPolicy::INDataToTable(const ReadingTexts& reading) {
    if (recordLimit_ < recordNo_) {
        return false;
    }
    if (samplingInterval_ && sampleCountdown_ != 0) {
        return false;
    }
    if (!repeat_ && reading.value == lastRecordedValue_) {
        return false;
    }

    // A box that does not hold a number must not stop the recording: the reading is kept and the
    // countdown left alone until the box is fixed.
    std::optional<std::int32_t> countdown;
    try {
        countdown = intervalSeconds(intervalText_);
    } catch (const InvalidIntegerError&) {
    }

    const ClockReading now = clock_.reading();
    table_.append(RecordView{
        .no = recordNo_,
        .timeMs = now.msOfDay,
        .value = reading.value,
        .unit = reading.unit,
        .vRange = reading.function,
        .iRange = reading.remark,
        .date = now.day,
    });

    // Committed only after the append succeeded, so a failed append leaves the state untouched.
    if (countdown) {
        sampleCountdown_ = *countdown;
    }
    // Wraps like the 32-bit counter it stands for instead of overflowing.
    recordNo_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(recordNo_) + 1U);
    lastRecordedValue_ = reading.value;
    return true;
}

void RecordingPolicy::SampInterTimeTimer() {
    if (samplingInterval_ && sampleCountdown_ > 0) {
        --sampleCountdown_;
    }
}

void RecordingPolicy::RecordSITimeChange(std::string_view text) {
    // The box shows the text whatever it holds, so it is kept even when it does not convert.
    intervalText_ = text;
    sampleCountdown_ = intervalSeconds(intervalText_);
}

void RecordingPolicy::deleteData() {
    if (!table_.empty()) {
        table_.clear();
    }
    recordNo_ = 1;
}

void RecordingPolicy::continueNumberingAfter(std::int32_t no) {
    if (no >= recordNo_)
        recordNo_ = no == std::numeric_limits<std::int32_t>::max() ? no : no + 1;
}

void RecordingPolicy::setRecordLimit(RecordLimitItem item) {
    recordLimit_ = recordLimitOf(item);
    limitItem_ = item;
}

}  // namespace irx::recording
