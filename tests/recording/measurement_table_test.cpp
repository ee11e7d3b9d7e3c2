#include "recording/measurement_table.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "recording/record_date.h"

namespace irx::recording {
namespace {

// "Ω" as the meter's texts hold it (GBK).
const std::string kOhm = "\xA6\xB8";

// Owns the texts so that the expected records can be compared with what the table gives back.
struct OwnedRecord {
    std::optional<std::int32_t> no;
    std::optional<std::int32_t> timeMs;
    std::optional<std::string> value, unit, vRange, iRange;

    // The returned view points into this record's strings, so the record must outlive it and stay
    // unchanged meanwhile. No date is passed, so it stays unset.
    RecordView view() const {
        // The return type is spelled out because the two returns have different types, which a
        // lambda cannot deduce together.
        auto text = [](const std::optional<std::string>& s) -> std::optional<std::string_view> {
            if (!s) {
                return std::nullopt;
            }
            return std::string_view(*s);
        };
        return {no, timeMs, text(value), text(unit), text(vRange), text(iRange)};
    }
};

TEST(MeasurementTable, StartsEmptyAndRefusesRowsPastTheEnd) {
    MeasurementTable table;
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.size(), 0U);
    EXPECT_THROW(table.at(0), std::out_of_range);
    EXPECT_THROW(table.numberAt(0), std::out_of_range);
    EXPECT_THROW(table.readingAt(0), std::out_of_range);
}

TEST(MeasurementTable, RoundTripsEveryFieldIncludingNulls) {
    const std::vector<OwnedRecord> records = {
        {1, 0, "1.234", "M" + kOhm, "IR:500V 20G" + kOhm, "Continuous"},
        {2, 86'399'999, "-0.56", "V", "DCV  600V", "Timed"},
        {-7, 43'200'123, "0L", "G" + kOhm, "IR:5000V 1000G" + kOhm, "COMP:GOOD"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {std::numeric_limits<std::int32_t>::min(), 5, std::nullopt, kOhm, std::nullopt, "PI"},
        {std::numeric_limits<std::int32_t>::max(), std::nullopt, "1234.5678", std::nullopt,
         "ACV  600V", std::nullopt},
    };
    MeasurementTable table;
    for (const auto& record : records) {
        table.append(record.view());
    }
    ASSERT_EQ(table.size(), records.size());
    for (std::size_t row = 0; row < records.size(); ++row) {
        EXPECT_EQ(table.at(row), records[row].view()) << "row " << row;
        EXPECT_EQ(table.numberAt(row), records[row].view().no) << "row " << row;
        RecordView reading = records[row].view();
        reading.timeMs.reset();
        reading.iRange.reset();
        EXPECT_EQ(table.readingAt(row), reading) << "row " << row;
    }
}

TEST(MeasurementTable, StoresAnEmptyTextAsNull) {
    MeasurementTable table;
    // Empty strings go in as present values and come back as nullopt, so a reader of the table
    // cannot tell an empty text from a missing one.
    table.append({1, 0, "", "", "", ""});
    const RecordView back = table.at(0);
    EXPECT_FALSE(back.value.has_value());
    EXPECT_FALSE(back.unit.has_value());
    EXPECT_FALSE(back.vRange.has_value());
    EXPECT_FALSE(back.iRange.has_value());
}

TEST(MeasurementTable, CutsEveryTextToItsFirstTwentyBytes) {
    const std::string twenty = "12345678901234567890";
    // The ohm sign counts as two bytes: whole when it ends at byte 20, halved when it straddles.
    const std::string ohmEndsAt20 = std::string(18, 'a') + kOhm;
    // 19 + 2 makes 21 bytes, so the cut falls inside the sign: \xA6 is byte 20 and stays, \xB8 is
    // lost.
    const std::string ohmStraddles = std::string(19, 'b') + kOhm;

    MeasurementTable table;
    // The two sums are temporaries that die at the end of this statement, so append has to copy
    // what it keeps. The value loses its 21st byte and the unit its "x", while the last text,
    // exactly 20 bytes long, must come through whole.
    table.append({1, 0, twenty + "1", ohmEndsAt20 + "x", ohmStraddles, twenty});
    const RecordView back = table.at(0);
    EXPECT_EQ(back.value, twenty);
    EXPECT_EQ(back.unit, ohmEndsAt20);
    EXPECT_EQ(back.vRange, std::string(19, 'b') + "\xA6");
    EXPECT_EQ(back.iRange, twenty);
}

TEST(MeasurementTable, KeepsShortAndLongValuesApart) {
    // Seven bytes is the longest value kept beside the record; longer ones go to the text pool,
    // where equal texts share an entry and unrelated fields may hold the same text.
    const std::vector<std::string> values = {
        "1",  "1234567",     "12345678", "-1.23456789", "1234567", "12345678", "IR:500V 20G" + kOhm,
        "0L", "-1.23456789", "12345678"};
    MeasurementTable table;
    // Entry 6 of the values equals the vRange text, so one pooled text is reached from two fields;
    // 12345678 at entries 2, 5 and 9 is reached from several rows.
    for (std::size_t i = 0; i < values.size(); ++i) {
        table.append({static_cast<std::int32_t>(i), 0, values[i], "V", "IR:500V 20G" + kOhm, "PI"});
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(table.at(i).value, values[i]) << "row " << i;
        EXPECT_EQ(table.at(i).vRange, "IR:500V 20G" + kOhm) << "row " << i;
    }
}

TEST(MeasurementTable, SwitchingTextsInEveryFieldReadsBackEachRecord) {
    // Readings come in runs and then switch; each field must follow the switch on its own.
    const std::vector<std::string> units = {"V", "M" + kOhm, "G" + kOhm};
    const std::vector<std::string> remarks = {"Continuous", "Timed", "PI", "COMP:NG"};
    const std::vector<std::string> longValues = {"1000.000000", "-999.999999"};
    MeasurementTable table;
    for (std::int32_t i = 0; i < 60; ++i) {
        // Value, unit and remark change every 3, 5 and 7 rows. Row 7, for example, takes value 7 /
        // 3 % 2 = 0, unit 7 / 5 % 3 = 1 and remark 7 / 7 % 4 = 1, so only the remark switches
        // there. The longest cycle is 7 * 4 = 28 rows, so 60 rows bring every text back after
        // others have replaced it.
        table.append({i, i, longValues[(i / 3) % 2], units[(i / 5) % 3], std::nullopt,
                      remarks[(i / 7) % 4]});
    }
    for (std::int32_t i = 0; i < 60; ++i) {
        const RecordView back = table.at(static_cast<std::size_t>(i));
        EXPECT_EQ(back.value, longValues[(i / 3) % 2]) << "row " << i;
        EXPECT_EQ(back.unit, units[(i / 5) % 3]) << "row " << i;
        EXPECT_FALSE(back.vRange.has_value()) << "row " << i;
        EXPECT_EQ(back.iRange, remarks[(i / 7) % 4]) << "row " << i;
    }
}

TEST(MeasurementTable, ViewsStayValidWhileTheTableGrowsPastChunks) {
    constexpr std::int32_t kRecords = 40'000;  // more than two chunks
    // Even numbers give at most three digits and odd ones at least 12 bytes; the longest,
    // long-value-39999, has 16 and stays under the 20-byte cut.
    auto valueOf = [](std::int32_t i) {
        // Alternate inline and pooled values so that both kinds of views are held.
        return i % 2 == 0 ? std::to_string(i % 1000) : "long-value-" + std::to_string(i);
    };
    MeasurementTable table;
    std::vector<std::pair<std::size_t, RecordView>> early;
    for (std::int32_t i = 0; i < kRecords; ++i) {
        // Both strings die at the end of each pass, so a held view that pointed at them instead of
        // at table storage would dangle by the time it is checked.
        const std::string value = valueOf(i);
        const std::string remark = "remark " + std::to_string(i % 17);
        table.append({i + 1, i, value, "M" + kOhm, std::nullopt, remark});
        // Rows 0 and 16'384 hold inline values, rows 1 and 16'383 pooled ones, and the two high
        // rows lie on either side of 2^14. Each view is taken right after its row is added, with
        // thousands of rows still to come.
        if (i == 0 || i == 1 || i == 16'383 || i == 16'384) {
            early.emplace_back(static_cast<std::size_t>(i), table.at(static_cast<std::size_t>(i)));
        }
    }
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kRecords));
    for (const auto& [row, view] : early) {
        const auto i = static_cast<std::int32_t>(row);
        EXPECT_EQ(view.value, valueOf(i)) << "row " << row;
        EXPECT_EQ(view.iRange, "remark " + std::to_string(i % 17)) << "row " << row;
        EXPECT_EQ(view, table.at(row)) << "row " << row;
    }
    for (std::int32_t i = 0; i < kRecords; ++i) {
        const RecordView back = table.at(static_cast<std::size_t>(i));
        ASSERT_EQ(back.no, i + 1);
        ASSERT_EQ(back.timeMs, i);
        ASSERT_EQ(back.value, valueOf(i));
    }
}

TEST(MeasurementTable, RefusesATimeOutsideTheDayAndKeepsWhatItHolds) {
    MeasurementTable table;
    table.append({1, 0, "1", std::nullopt, std::nullopt, std::nullopt});
    // Valid times run from 0 up to, but not including, kMillisecondsPerDay, so this is the last
    // one accepted.
    table.append({2, kMillisecondsPerDay - 1, "2", std::nullopt, std::nullopt, std::nullopt});
    for (const std::int32_t bad :
         {-1, kMillisecondsPerDay, std::numeric_limits<std::int32_t>::max(),
          std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_THROW(table.append({3, bad, "3", "V", std::nullopt, std::nullopt}),
                     std::out_of_range)
            << bad;
    }
    // A refused append must leave no partial row behind: after four throws only the two good rows
    // count.
    ASSERT_EQ(table.size(), 2U);
    EXPECT_EQ(table.at(1).timeMs, kMillisecondsPerDay - 1);
}

TEST(MeasurementTable, ClearEmptiesTheTableAndItStaysUsable) {
    MeasurementTable table;
    for (std::int32_t i = 0; i < 20'000; ++i) {
        table.append({i, 0, "value number " + std::to_string(i), "V", std::nullopt, std::nullopt});
    }
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_THROW(table.at(0), std::out_of_range);

    // This value was in the table before the clear. If clear dropped the texts but kept a way to
    // find them, the new row would point at text that is gone.
    table.append({1, 7, "value number 5", "G" + kOhm, "DCV  600V", "Timed"});
    ASSERT_EQ(table.size(), 1U);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(table.at(0), (RecordView{1, 7, "value number 5", "G" + kOhm, "DCV  600V", "Timed"}));
}

TEST(MeasurementTable, MovingHandsOverTheRecordsAndLeavesAnEmptyTable) {
    MeasurementTable source;
    source.append({1, 2, "long value text", "V", std::nullopt, "PI"});
    const RecordView before = source.at(0);

    // The view taken from source is read again after the move, so the move has to hand over the
    // text storage itself; copying the texts and freeing the old ones would leave that view
    // dangling.
    MeasurementTable target(std::move(source));
    ASSERT_EQ(target.size(), 1U);
    EXPECT_EQ(target.at(0), before);
    EXPECT_EQ(before.value, "long value text");  // views survive the move

    EXPECT_TRUE(source.empty());  // NOLINT(bugprone-use-after-move): documented as empty
    source.append({9, 0, "x", std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(source.size(), 1U);
}

// A save writes the records held when it started while the meter goes on recording, and an open
// starts a text file's table from them: the snapshot must not see what comes after, nor lose
// what it holds when the table is emptied or replaced.
TEST(MeasurementTable, ASnapshotKeepsTheRecordsHeldWhenItWasTaken) {
    MeasurementTable table;
    std::vector<OwnedRecord> held;
    for (std::int32_t i = 0; i < 20'000; ++i) {
        held.push_back({i + 1, i, i % 3 ? std::to_string(i % 100) : "pooled " + std::to_string(i),
                        "M" + kOhm, "IR:500V 20G" + kOhm, "remark " + std::to_string(i % 7)});
        RecordView record = held.back().view();
        record.date = 19'000 + i / 5'000;
        table.append(record);
    }
    const auto snapshot = table.snapshot();
    const RecordView lastHeld = snapshot->at(held.size() - 1);

    for (std::int32_t i = 0; i < 30'000; ++i) {
        const std::string value = "later " + std::to_string(i);
        table.append({-i, 5, value, "V", value, std::nullopt, 25'000});
    }
    ASSERT_EQ(snapshot->size(), held.size());
    EXPECT_THROW(snapshot->at(held.size()), std::out_of_range);
    EXPECT_EQ(snapshot->recordedDates(snapshot->size()), (DateSpan{19'000, 19'003}));
    for (const bool cleared : {false, true}) {
        if (cleared) {
            table.clear();
            table = MeasurementTable();
        }
        for (std::size_t row = 0; row < held.size(); row += 997) {
            RecordView expected = held[row].view();
            expected.date = 19'000 + static_cast<std::int32_t>(row) / 5'000;
            EXPECT_EQ(snapshot->at(row), expected) << "row " << row << (cleared ? ", cleared" : "");
        }
        EXPECT_EQ(snapshot->at(held.size() - 1), lastHeld);
    }
    EXPECT_TRUE(MeasurementTable().snapshot()->empty());
}

// The same while the snapshot is read on a thread of its own, as a save in the background reads
// it: the appends grow every part of the storage (chunks, interned texts, dates) meanwhile.
// ThreadSanitizer runs this one (scripts/test-threads.sh).
TEST(MeasurementTable, ASnapshotIsReadOnAnotherThreadWhileTheTableAppends) {
    MeasurementTable table;
    auto valueOf = [](std::int32_t i) { return "value " + std::to_string(i); };
    constexpr std::int32_t kHeld = 40'000;
    for (std::int32_t i = 0; i < kHeld; ++i)
        table.append({i, 0, valueOf(i), "V", std::nullopt, std::nullopt, 19'000 + i / 10'000});
    const auto snapshot = table.snapshot();

    std::size_t mismatches = 0;
    std::thread reader([&] {
        for (int pass = 0; pass < 3; ++pass) {
            for (std::int32_t i = 0; i < kHeld; ++i) {
                const RecordView record = snapshot->at(static_cast<std::size_t>(i));
                mismatches += record.no != i || record.value != valueOf(i) ||
                              record.date != 19'000 + i / 10'000;
            }
        }
    });
    for (std::int32_t i = kHeld; i < 4 * kHeld; ++i)
        table.append({i, 0, valueOf(i), valueOf(i), std::nullopt, std::nullopt, 19'000 + i});
    reader.join();
    EXPECT_EQ(mismatches, 0U);
    EXPECT_EQ(table.size(), static_cast<std::size_t>(4 * kHeld));
    EXPECT_EQ(table.at(4 * kHeld - 1).value, valueOf(4 * kHeld - 1));
}

// Dates are kept per run of rows, not per record: every row must still read back its own,
// whether the dates change often, come back to an earlier one, or stop for loaded rows.
TEST(MeasurementTable, EveryRecordKeepsItsOwnDateThroughRunsAndGaps) {
    const std::int32_t day = *recordDay(2026, 12, 14);
    std::vector<std::optional<std::int32_t>> dates;
    for (int i = 0; i < 40'000; ++i) {
        std::optional<std::int32_t> date = day + i / 10'000;  // runs across chunk boundaries
        if (i >= 12'000 && i < 12'500)
            date = std::nullopt;  // a loaded file's rows in the middle of a recording
        // Rows 30'001 and 30'003 become runs of one record with 30'002 back on day + 3 between
        // them, so the date leaves a value and returns to it twice.
        if (i == 30'001 || i == 30'003)
            date = day - 1;  // a clock set back, for one record each
        dates.push_back(date);
    }
    // Shifts every entry by two, so index i of the loop above ends up at row i + 2.
    dates.insert(dates.begin(), {std::nullopt, std::nullopt});  // loaded before anything dated

    MeasurementTable table;
    for (std::size_t row = 0; row < dates.size(); ++row)
        table.append(
            {static_cast<std::int32_t>(row), 0, "1", "V", std::nullopt, std::nullopt, dates[row]});
    // Rows read in both directions and at random, as the grid scrolls.
    for (std::size_t row = dates.size(); row-- > 0;)
        ASSERT_EQ(table.at(row).date, dates[row]) << "row " << row;
    // 7919 is prime and does not divide 40'002, the number of rows, so adding it modulo the size
    // visits every row exactly once in scattered order: 0, 7919, 15'838 and so on, with 39'595
    // followed by 7512.
    for (std::size_t row = 0, step = 0; step < dates.size();
         ++step, row = (row + 7919) % dates.size())
        ASSERT_EQ(table.at(row).date, dates[row]) << "row " << row;
}

TEST(MeasurementTable, RecordedDatesSpanTheFirstRowsAsked) {
    const std::int32_t day = *recordDay(2026, 12, 14);
    MeasurementTable table;
    // The argument is a number of rows counted from the start and may exceed the size; without a
    // dated row among them there is no span.
    EXPECT_EQ(table.recordedDates(10), std::nullopt);
    table.append({1, 0, "1", "V", std::nullopt, std::nullopt});  // loaded, no date
    EXPECT_EQ(table.recordedDates(1), std::nullopt);
    table.append({2, 0, "1", "V", std::nullopt, std::nullopt, day + 1});
    table.append({3, 0, "1", "V", std::nullopt, std::nullopt, day});
    table.append({4, 0, "1", "V", std::nullopt, std::nullopt});
    table.append({5, 0, "1", "V", std::nullopt, std::nullopt, day + 3});

    EXPECT_EQ(table.recordedDates(1), std::nullopt);
    EXPECT_EQ(table.recordedDates(2), (DateSpan{day + 1, day + 1}));
    EXPECT_EQ(table.recordedDates(4), (DateSpan{day, day + 1}));  // the earliest, not the first
    EXPECT_EQ(table.recordedDates(100), (DateSpan{day, day + 3}));

    // clear has to forget the dates too: the undated row added next must not take over day + 3,
    // the last date before it.
    table.clear();
    EXPECT_EQ(table.recordedDates(100), std::nullopt);
    table.append({1, 0, "1", "V", std::nullopt, std::nullopt});
    EXPECT_EQ(table.at(0).date, std::nullopt);
}

TEST(MeasurementTable, RefusesADateOutsideTheYearsOneToNineThousandNineHundredNinetyNine) {
    MeasurementTable table;
    table.append({1, 0, "1", "V", std::nullopt, std::nullopt, kFirstRecordDay});
    table.append({2, 0, "1", "V", std::nullopt, std::nullopt, kLastRecordDay});
    for (const std::int32_t bad :
         {kFirstRecordDay - 1, kLastRecordDay + 1, std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_THROW(table.append({3, 0, "1", "V", std::nullopt, std::nullopt, bad}),
                     std::out_of_range)
            << bad;
    }
    ASSERT_EQ(table.size(), 2U);
    EXPECT_EQ(table.at(1).date, kLastRecordDay);
}

TEST(RecordDate, DayNumbersAndTheirTexts) {
    struct Case {
        int year;
        unsigned month, day;
        std::optional<std::int32_t> number;
        const char* text;
    };
    // Days count from 1970-01-01 as 0 and go negative before it. For 2024-02-29, 54 years * 365 =
    // 19'710, plus 13 leap days from 1972 to 2020, plus 31 + 28 days into the year, gives 19'782.
    const Case cases[] = {
        {1970, 1, 1, 0, "1970-01-01"},
        {1969, 12, 31, -1, "1969-12-31"},
        {2026, 12, 14, 20'801, "2026-12-14"},
        {2024, 2, 29, 19'782, "2024-02-29"},
        {1, 1, 1, kFirstRecordDay, "0001-01-01"},
        {9999, 12, 31, kLastRecordDay, "9999-12-31"},
        {2025, 2, 29, std::nullopt, nullptr},  // no such day
        {2025, 13, 1, std::nullopt, nullptr},
        {0, 12, 31, std::nullopt, nullptr},  // outside the years kept
        {10000, 1, 1, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recordDay(c.year, c.month, c.day), c.number) << c.year << "-" << c.month;
        if (c.number) {
            EXPECT_EQ(isoDateText(*c.number), c.text);
        }
    }
}

}  // namespace
}  // namespace irx::recording
