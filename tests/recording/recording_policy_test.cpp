/*
 * Drives RecordingPolicy with a hand-set clock and a real table, and checks which offered readings
 * become rows. INDataToTable can turn a reading away because of the record limit, the repeat
 * filter or, when the interval is on, a countdown that has not run out. A reading that passes is
 * appended with the next number and the clock's time and date, and re-arms the countdown from the
 * interval box text; SampInterTimeTimer then counts it down. The fixture's tests share one clock,
 * table and policy, so a test can change each of them between offers.
 */
#include "recording/recording_policy.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

#include "recording/integer_text.h"
#include "recording/record_date.h"

namespace irx::recording {
namespace {

const std::string kMegaOhm = "M\xA6\xB8";
const std::string kIr500 = "IR:500V 20G\xA6\xB8";

// Gives out whatever now and day hold, so a test moves time by assigning to them. It starts at
// 8:00:00 (8 * 3'600'000 ms) and without a date.
class FakeClock final : public Clock {
  public:
    std::int32_t msOfDay() const override { return now; }
    ClockReading reading() const override { return {now, day}; }
    std::int32_t now = 8 * 3'600'000;
    std::optional<std::int32_t> day;
};

class RecordingPolicyTest : public ::testing::Test {
  protected:
    // Returns true when the policy made a record of the reading. The defaults let a test name only
    // the texts it is about.
    bool offer(std::string_view value, std::string_view unit = "M\xA6\xB8",
               std::string_view function = "IR:500V 20G\xA6\xB8",
               std::string_view remark = "Continuous") {
        return policy.INDataToTable({value, unit, function, remark});
    }
    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            policy.SampInterTimeTimer();
        }
    }

    // Members are built in this order and destroyed in reverse, so the clock and the table exist
    // for as long as the policy that is given them.
    FakeClock clock;
    MeasurementTable table;
    RecordingPolicy policy{table, clock};
};

TEST_F(RecordingPolicyTest, StartUpSettingsRecordEveryReadingIncludingEqualValues) {
    EXPECT_TRUE(policy.repeat());
    EXPECT_FALSE(policy.samplingInterval());
    EXPECT_EQ(policy.intervalText(), "10");
    EXPECT_EQ(policy.recordLimitItem(), RecordLimitItem::set10k);
    EXPECT_EQ(policy.recordLimit(), 10000);
    EXPECT_EQ(policy.sampleCountdown(), 0);

    EXPECT_TRUE(offer("1.234", kMegaOhm, kIr500, "Timed"));
    clock.now += 500;
    EXPECT_TRUE(offer("1.234"));
    clock.now += 500;
    EXPECT_TRUE(offer("1.234"));

    ASSERT_EQ(table.size(), 3U);
    EXPECT_EQ(table.at(0), (RecordView{1, 8 * 3'600'000, "1.234", kMegaOhm, kIr500, "Timed"}));
    EXPECT_EQ(table.at(2).no, 3);
    EXPECT_EQ(table.at(2).timeMs, 8 * 3'600'000 + 1000);
    // recordNo is the number the next record will get, not a count: three records leave it at 4.
    EXPECT_EQ(policy.recordNo(), 4);
    EXPECT_EQ(policy.lastRecordedValue(), "1.234");
}

TEST_F(RecordingPolicyTest, RepeatFilterComparesTheValueTextOnly) {
    policy.setRepeat(false);
    EXPECT_TRUE(offer("1.234"));
    EXPECT_FALSE(offer("1.234"));
    EXPECT_FALSE(offer("1.234", "G\xA6\xB8", "IR:5000V 1000G\xA6\xB8", "PI"));
    // The comparison is exact, so a trailing blank here and the case of the L below each make a
    // different value.
    EXPECT_TRUE(offer("1.234 "));
    EXPECT_TRUE(offer("0L"));
    EXPECT_TRUE(offer("0l"));
    EXPECT_TRUE(offer("1.234"));  // only the last recorded value counts
    EXPECT_EQ(table.size(), 5U);
    EXPECT_EQ(policy.recordNo(), 6);
}

TEST_F(RecordingPolicyTest, AReadingThatFailsACheckDoesNotReArmTheCountdown) {
    policy.setRepeat(false);
    ASSERT_TRUE(offer("1.234"));
    // A record re-arms the countdown even while the interval is off. The interval has to be
    // switched on before the ticks, because they change nothing while it is off.
    ASSERT_EQ(policy.sampleCountdown(), 10);
    policy.setSamplingInterval(true);
    ticks(10);
    ASSERT_EQ(policy.sampleCountdown(), 0);

    // Turned away by the repeat filter although the wait is over. The countdown stays at 0, so the
    // next different value is recorded without ten more ticks.
    EXPECT_FALSE(offer("1.234"));
    EXPECT_EQ(policy.sampleCountdown(), 0);
    EXPECT_TRUE(offer("1.235"));
    EXPECT_EQ(policy.sampleCountdown(), 10);
}

TEST_F(RecordingPolicyTest, IntervalOfTenRecordsTheFirstAtOnceAndTheNextAfterTenTicks) {
    policy.setSamplingInterval(true);
    EXPECT_TRUE(offer("1.000"));
    // Nine ticks take the countdown from 10 to 1 and every offer on the way is refused; the tenth
    // brings it to 0. Refused readings use up no number, so the second record gets 2.
    for (int tick = 1; tick < 10; ++tick) {
        policy.SampInterTimeTimer();
        EXPECT_FALSE(offer("2.000")) << "after tick " << tick;
        EXPECT_EQ(policy.sampleCountdown(), 10 - tick);
    }
    policy.SampInterTimeTimer();
    EXPECT_TRUE(offer("3.000"));
    ASSERT_EQ(table.size(), 2U);
    EXPECT_EQ(table.at(1).value, "3.000");
    EXPECT_EQ(table.at(1).no, 2);
}

class NoWaitBoxText : public RecordingPolicyTest,
                      public ::testing::WithParamInterface<std::string> {};

// Each of these box texts counts as 0, so a record re-arms the countdown with 0 and the next
// reading need not wait although the interval is on.
TEST_P(NoWaitBoxText, GivesCountdownZeroSoEveryReadingIsRecorded) {
    policy.setSamplingInterval(true);
    policy.RecordSITimeChange(GetParam());
    EXPECT_EQ(policy.sampleCountdown(), 0);
    EXPECT_TRUE(offer("1"));
    EXPECT_TRUE(offer("2"));
    EXPECT_TRUE(offer("3"));
    EXPECT_EQ(policy.sampleCountdown(), 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, NoWaitBoxText, ::testing::Values("", "0", "-", "+"));

TEST_F(RecordingPolicyTest, CountdownStandsStillWhileTheIntervalIsOffButRecordsReArmIt) {
    policy.RecordSITimeChange("3");
    ticks(5);
    EXPECT_EQ(policy.sampleCountdown(), 3);

    EXPECT_TRUE(offer("1"));  // interval off: the countdown does not hold the record back
    // The edit sets the countdown to 4 and the next record sets it to 4 again. Once the interval
    // is on, three ticks leave 1 and the offer is refused; the fourth makes it 0.
    policy.RecordSITimeChange("4");
    EXPECT_TRUE(offer("2"));
    EXPECT_EQ(policy.sampleCountdown(), 4);

    policy.setSamplingInterval(true);
    EXPECT_FALSE(offer("3"));
    ticks(3);
    EXPECT_FALSE(offer("3"));
    policy.SampInterTimeTimer();
    EXPECT_TRUE(offer("3"));
}

TEST_F(RecordingPolicyTest, EditingTheBoxRestartsTheWaitAtOnce) {
    policy.setSamplingInterval(true);
    ASSERT_TRUE(offer("1"));
    ticks(8);
    // Eight of ten ticks have passed and 2 are left; the new text replaces that rest with 1 at
    // once instead of taking effect at the next record.
    policy.RecordSITimeChange("1");
    EXPECT_EQ(policy.sampleCountdown(), 1);
    EXPECT_EQ(policy.intervalText(), "1");
    policy.SampInterTimeTimer();
    EXPECT_TRUE(offer("2"));
    EXPECT_EQ(policy.sampleCountdown(), 1);
}

TEST_F(RecordingPolicyTest, LimitStopsSilentlyAndAHigherLimitGoesOnWithTheNextNumber) {
    policy.setRecordLimit(RecordLimitItem::set1k);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(offer(std::to_string(i)));
    }
    // The next number would be 1001, above the limit of 1000. The refusal shows only in the return
    // value and changes neither the number nor the last recorded value.
    EXPECT_FALSE(offer("last"));
    EXPECT_EQ(table.size(), 1000U);
    EXPECT_EQ(policy.recordNo(), 1001);
    EXPECT_EQ(policy.lastRecordedValue(), "999");

    policy.setRecordLimit(RecordLimitItem::set5k);
    EXPECT_TRUE(offer("next"));
    EXPECT_EQ(table.at(1000).no, 1001);
    EXPECT_EQ(table.at(1000).value, "next");
}

TEST_F(RecordingPolicyTest, LimitBelowTheNextNumberStopsRecordingAndKeepsTheTable) {
    ASSERT_TRUE(offer("1"));
    ASSERT_TRUE(offer("2"));
    // The two rows already exceed the new limit of 1; lowering it removes neither and only stops
    // further ones.
    policy.setRecordLimit(1);
    EXPECT_FALSE(offer("3"));
    EXPECT_EQ(table.size(), 2U);
    EXPECT_EQ(policy.recordNo(), 3);
}

TEST(RecordLimitItems, CaptionsAndLimitsOfTheSixItems) {
    struct Item {
        RecordLimitItem item;
        std::string_view caption;
        std::int32_t limit;
    };
    // Limitless still has a ceiling, ten million.
    const Item items[] = {
        {RecordLimitItem::set1k, "1000", 1000},
        {RecordLimitItem::set5k, "5000", 5000},
        {RecordLimitItem::set10k, "10000", 10000},
        {RecordLimitItem::set50k, "50000", 50000},
        {RecordLimitItem::set100k, "100000", 100000},
        {RecordLimitItem::setlimit, "Limitless", 10'000'000},
    };
    FakeClock clock;
    MeasurementTable table;
    RecordingPolicy policy(table, clock);
    for (const Item& item : items) {
        EXPECT_EQ(captionOf(item.item), item.caption);
        EXPECT_EQ(recordLimitOf(item.item), item.limit) << item.caption;
        policy.setRecordLimit(item.item);
        EXPECT_EQ(policy.recordLimit(), item.limit) << item.caption;
        EXPECT_EQ(policy.recordLimitItem(), item.item) << item.caption;
    }
}

TEST_F(RecordingPolicyTest, RecordingPastMidnightKeepsTheTimesAsTheyCome) {
    clock.now = kMillisecondsPerDay - 80;  // 23:59:59.920
    ASSERT_TRUE(offer("1"));
    // The time of day falls from 86'399'920 to 40. Both are stored as read; nothing is sorted and
    // no day is added.
    clock.now = 40;  // 00:00:00.040
    ASSERT_TRUE(offer("2"));
    EXPECT_EQ(table.at(0).timeMs, kMillisecondsPerDay - 80);
    EXPECT_EQ(table.at(1).timeMs, 40);
}

TEST_F(RecordingPolicyTest, EachRecordCarriesTheDateOfItsOwnMomentAcrossMidnight) {
    const std::int32_t day = *recordDay(2026, 12, 14);
    clock.day = day;
    clock.now = kMillisecondsPerDay - 1;  // 23:59:59.999
    ASSERT_TRUE(offer("1"));
    clock.day = day + 1;
    clock.now = 0;
    ASSERT_TRUE(offer("2"));
    EXPECT_EQ(table.at(0).date, day);
    EXPECT_EQ(table.at(1).date, day + 1);
    EXPECT_EQ(table.at(1).timeMs, 0);
}

TEST_F(RecordingPolicyTest, AClockThatKnowsOnlyTheTimeOfDayGivesNoDate) {
    // Leaves reading() to the base class, which then supplies the time from msOfDay and no date.
    class TimeOnly final : public Clock {
      public:
        std::int32_t msOfDay() const override { return 1234; }
    } timeOnly;
    // A second policy on the fixture's table, with its own clock; the fixture's policy records
    // nothing here, so row 0 comes from this one.
    RecordingPolicy timed(table, timeOnly);
    ASSERT_TRUE(timed.INDataToTable({"1", "V", "DCV  600V", "Continuous"}));
    EXPECT_EQ(table.at(0).timeMs, 1234);
    EXPECT_EQ(table.at(0).date, std::nullopt);
}

// The PC clock's date is today's on the local calendar, read with its time in one look.
TEST(SystemClock, GivesTodaysLocalDateWithTheTimeOfDay) {
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    const auto localDay = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return *recordDay(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                          static_cast<unsigned>(local.tm_mday));
    };
    // The local day is taken on both sides of the reading, so midnight passing in between does not
    // fail the test.
    const std::int32_t before = localDay();
    const ClockReading reading = SystemClock().reading();
    const std::int32_t after = localDay();
    ASSERT_TRUE(reading.day.has_value());
    EXPECT_GE(*reading.day, before);
    EXPECT_LE(*reading.day, after);
    EXPECT_GE(reading.msOfDay, 0);
    EXPECT_LT(reading.msOfDay, kMillisecondsPerDay);
}

TEST_F(RecordingPolicyTest, DeleteDataNumbersAnewAndKeepsTheRestOfTheState) {
    policy.setRepeat(false);
    policy.setRecordLimit(RecordLimitItem::set50k);
    ASSERT_TRUE(offer("1.234"));
    ASSERT_TRUE(offer("5.678"));

    policy.deleteData();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(policy.recordNo(), 1);
    EXPECT_EQ(policy.sampleCountdown(), 10);
    EXPECT_EQ(policy.recordLimit(), 50000);
    EXPECT_FALSE(policy.repeat());
    EXPECT_EQ(policy.lastRecordedValue(), "5.678");

    // The repeat filter still remembers the value recorded before the deletion.
    EXPECT_FALSE(offer("5.678"));
    EXPECT_TRUE(offer("1.234"));
    EXPECT_EQ(table.at(0).no, 1);
}

TEST_F(RecordingPolicyTest, DeleteDataOnAnEmptyTableStillNumbersFromOne) {
    ASSERT_TRUE(offer("1"));
    ASSERT_TRUE(offer("2"));
    table.clear();  // emptied behind the policy's back, as loading an empty file does
    // The policy's next number is 3 while the table is already empty; deleting must reset it even
    // when there is no row to delete.
    policy.deleteData();
    EXPECT_EQ(policy.recordNo(), 1);
    EXPECT_TRUE(offer("3"));
    EXPECT_EQ(table.at(0).no, 1);
}

TEST_F(RecordingPolicyTest, BoxTextThatIsNoNumberThrowsKeepsTheCountdownAndRecordingGoesOn) {
    policy.RecordSITimeChange("7");
    try {
        // 99'999'999'999 does not fit into a signed 32-bit integer, whose largest value is
        // 2'147'483'647.
        policy.RecordSITimeChange("99999999999");
        FAIL() << "the text was accepted";
    } catch (const InvalidIntegerError& error) {
        EXPECT_STREQ(error.what(), "'99999999999' is not a valid integer value");
    }
    // The box keeps the rejected text while the countdown keeps the 7 from the earlier one.
    EXPECT_EQ(policy.sampleCountdown(), 7);
    EXPECT_EQ(policy.intervalText(), "99999999999");

    // A record due meanwhile is kept and leaves the countdown alone.
    EXPECT_TRUE(offer("1"));
    EXPECT_EQ(policy.sampleCountdown(), 7);

    policy.RecordSITimeChange("2");
    policy.setSamplingInterval(true);
    ticks(2);
    EXPECT_TRUE(offer("2"));
    EXPECT_EQ(policy.sampleCountdown(), 2);
    EXPECT_FALSE(offer("3"));
}

}  // namespace
}  // namespace irx::recording
