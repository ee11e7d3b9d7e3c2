#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "recording/measurement_table.h"

namespace irx::recording {

// One look at the clock: the local time of day and, where the clock knows it, the date.
struct ClockReading {
    std::int32_t msOfDay = 0;
    std::optional<std::int32_t> day;  // days since 1970-01-01 (record_date.h)
};

// The time of day and date the records are stamped with; tests put in their own.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int32_t msOfDay() const = 0;
    // Both at once, so that a record made at midnight never pairs one day's time with the
    // other day's date. A clock that knows only the time of day gives no date.
    virtual ClockReading reading() const { return {msOfDay(), std::nullopt}; }
};

// The local time of day and date of the PC clock.
class SystemClock final : public Clock {
  public:
    std::int32_t msOfDay() const override { return reading().msOfDay; }
    ClockReading reading() const override;
};

// The sampling timer (SampInterTime) ticks this often; the sampling interval counts its ticks.
inline constexpr std::chrono::milliseconds kSamplingTick{1000};

// The four texts of one reading, GBK bytes.
struct ReadingTexts {
    std::string_view value;
    std::string_view unit;
    std::string_view function;
    std::string_view remark;
};

// The six items of the " RecordSet" menu.
enum class RecordLimitItem : std::uint8_t { set1k, set5k, set10k, set50k, set100k, setlimit };
inline constexpr std::size_t kRecordLimitItemCount = 6;
std::int32_t recordLimitOf(RecordLimitItem item);
std::string_view captionOf(RecordLimitItem item);

// Decides when a reading becomes a record: the record limit, the sampling interval and the
// repeat filter, checked in that order.
class RecordingPolicy {
  public:
    RecordingPolicy(MeasurementTable& table, const Clock& clock);

    // Appends the reading as the next record when the checks pass; true when it did. While the
    // interval box holds no number, a due reading is still recorded and the countdown kept.
    bool INDataToTable(const ReadingTexts& reading);

    // One tick of the sampling timer (kSamplingTick).
    void SampInterTimeTimer();

    // The interval box changed: the countdown takes the new value at once. A text that is no
    // 32-bit integer throws InvalidIntegerError and keeps the countdown.
    void RecordSITimeChange(std::string_view text);
    // The box's text as it stands before any edit, like its design text "10": it takes effect at
    // the next record and does not arm the countdown, so the first reading is recorded at once.
    void setInitialIntervalText(std::string_view text) { intervalText_ = text; }

    // Empties the table (Delete Data confirmed) and numbers anew from 1.
    void deleteData();
    // Records put back into the table with their own numbers (a recovered journal): the next
    // record follows the highest of them. The number is only ever raised, so records already in
    // the table keep theirs unique; after the largest number it stays there.
    void continueNumberingAfter(std::int32_t no);

    void setRepeat(bool checked) { repeat_ = checked; }
    bool repeat() const { return repeat_; }
    void setSamplingInterval(bool checked) { samplingInterval_ = checked; }
    bool samplingInterval() const { return samplingInterval_; }

    void setRecordLimit(RecordLimitItem item);
    RecordLimitItem recordLimitItem() const { return limitItem_; }
    void setRecordLimit(std::int32_t limit) { recordLimit_ = limit; }
    std::int32_t recordLimit() const { return recordLimit_; }

    std::int32_t recordNo() const { return recordNo_; }
    std::int32_t sampleCountdown() const { return sampleCountdown_; }
    const std::string& lastRecordedValue() const { return lastRecordedValue_; }
    const std::string& intervalText() const { return intervalText_; }

  private:
    MeasurementTable& table_;
    const Clock& clock_;
    bool repeat_ = true;
    bool samplingInterval_ = false;
    std::string intervalText_ = "10";
    RecordLimitItem limitItem_ = RecordLimitItem::set10k;
    std::int32_t recordNo_ = 1;
    std::int32_t recordLimit_ = 10000;
    std::int32_t sampleCountdown_ = 0;
    std::string lastRecordedValue_;
};

}  // namespace irx::recording
