// The simulated cable's feeds: when each report is due, and what a late reader gets.

#include "link/bridge_feed.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "link/cable_reports.h"
#include "temp_folder.h"

namespace irx::link {
namespace {

using namespace std::chrono_literals;
using Clock = BridgeFeed::Clock;

const Clock::time_point t0 = Clock::time_point{} + 1000h;

TEST(MeterFeedTest, SendsAFrameEveryPeriodOneReportPerInterval) {
    MeterFeed feed(8ms);
    const SimulatedMeter meter;
    const std::vector<InputReport> frame0 = meter.reportsForFrame(0);
    for (std::size_t k = 0; k < frame0.size(); ++k) {
        const Clock::time_point due = *feed.nextDue(t0);
        EXPECT_EQ(due, t0 + static_cast<int>(k) * 8ms) << k;
        EXPECT_EQ(feed.take(due), frame0[k]) << k;
    }
    EXPECT_EQ(feed.nextDue(t0 + 50ms), t0 + 500ms);
    EXPECT_EQ(feed.take(t0 + 500ms), meter.reportsForFrame(1)[0]);
}

TEST(MeterFeedTest, AReaderThatComesBackLateGetsTheFrameBeingSentNow) {
    MeterFeed feed(8ms);
    const SimulatedMeter meter;
    const std::size_t reports = meter.reportsForFrame(0).size();
    for (std::size_t k = 0; k < reports; ++k)
        feed.take(*feed.nextDue(t0));

    EXPECT_EQ(feed.nextDue(t0 + 10'200ms), t0 + 10'000ms);
    EXPECT_EQ(feed.frame(), 20);
    EXPECT_EQ(feed.take(t0 + 10'200ms), meter.reportsForFrame(20)[0]);
}

TEST(CaptureFeedTest, PlaysTheReportsOneIntervalAfterEachTakeThenEnds) {
    const std::vector<InputReport> reports = {
        {0, {0xF1, 0x01}}, {0, {0xF1, 0x02}}, idleCableReport()};
    CaptureFeed feed(reports, 8ms);
    EXPECT_EQ(feed.nextDue(t0), t0);
    EXPECT_EQ(feed.take(t0), reports[0]);
    EXPECT_EQ(feed.nextDue(t0 + 1ms), t0 + 8ms);
    // A reader held back for a while takes the next report as soon as it asks.
    EXPECT_LE(*feed.nextDue(t0 + 500ms), t0 + 500ms);
    EXPECT_EQ(feed.take(t0 + 500ms), reports[1]);
    EXPECT_EQ(feed.nextDue(t0 + 500ms), t0 + 508ms);
    EXPECT_EQ(feed.take(t0 + 508ms), reports[2]);
    EXPECT_FALSE(feed.nextDue(t0 + 600ms));
}

// Played from its file, a capture gives the same reports as held in memory; a bad line is found
// before the first report plays.
TEST(CaptureFeedTest, AFileIsPlayedAsItIsReadWithTheSameReports) {
    // A folder of this process's own, so that runs side by side never share the file.
    const irx::test::TempFolder folder;
    const std::string path = folder.file("feed.capture");
    const std::vector<InputReport> reports = {
        {0, {0xF1, 0x01}}, {0, {0xF2, 0x02, 0x03}}, idleCableReport()};
    {
        std::ofstream out(path);
        out << "# a comment\n";
        for (const InputReport& r : reports)
            writeCaptureLine(out, r);
    }
    CaptureFeed feed(path, 8ms);
    Clock::time_point now = t0;
    for (const InputReport& expected : reports) {
        ASSERT_TRUE(feed.nextDue(now));
        EXPECT_EQ(feed.take(now), expected);
        now += 8ms;
    }
    EXPECT_FALSE(feed.nextDue(now));

    {
        std::ofstream out(path, std::ios::app);
        out << "00 XY\n";
    }
    try {
        CaptureFeed bad(path, 8ms);
        FAIL() << "a bad line was not found";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path + ", line 5"), std::string::npos) << e.what();
    }
    EXPECT_THROW(CaptureFeed(path + ".missing", 8ms), std::runtime_error);
}

// "-" plays standard input, as `--replay -` does in both programs.
TEST(CaptureFeedTest, DashPlaysStandardInput) {
    std::istringstream text("# piped in\n00 F1 01\n00 F0\n");
    std::streambuf* const standardInput = std::cin.rdbuf(text.rdbuf());
    struct Restore {
        std::streambuf* buffer;
        ~Restore() { std::cin.rdbuf(buffer); }
    } restore{standardInput};

    CaptureFeed feed("-", 8ms);
    Clock::time_point now = t0;
    for (const InputReport& expected : {InputReport{0, {0xF1, 0x01}}, InputReport{0, {0xF0}}}) {
        ASSERT_TRUE(feed.nextDue(now));
        EXPECT_EQ(feed.take(now), expected);
        now += 8ms;
    }
    EXPECT_FALSE(feed.nextDue(now));
}

}  // namespace
}  // namespace irx::link
