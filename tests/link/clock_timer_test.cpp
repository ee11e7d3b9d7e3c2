// A timer of the link's clock: on the PC's clock it is the QTimer it wraps; on a clock that
// leaps, it fires when that clock reaches its deadline, however far off, and in order.

#include "link/clock_timer.h"

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "virtual_clock.h"

namespace irx::link {
namespace {

using namespace std::chrono_literals;

TEST(ClockTimerTest, OnTheSystemClockItRunsAsAQTimer) {
    ClockTimer timer;
    timer.setInterval(20ms);
    timer.setSingleShot(true);
    int fired = 0;
    QObject::connect(&timer, &ClockTimer::timeout, [&] { ++fired; });
    EXPECT_FALSE(timer.isActive());
    timer.start();
    EXPECT_TRUE(timer.isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, 5000));
    EXPECT_FALSE(timer.isActive()) << "a single shot";

    timer.start();
    timer.stop();
    EXPECT_FALSE(timer.isActive());
    QTest::qWait(60);
    EXPECT_EQ(fired, 1) << "a stopped timer stays quiet";
}

TEST(ClockTimerTest, OnAClockThatLeapsAnHourPassesAtOnceWithEveryTickInOrder) {
    test::VirtualClock clock;
    ClockTimer minutes(clock);
    ClockTimer end(clock);
    end.setSingleShot(true);
    std::vector<std::string> ticks;
    QObject::connect(&minutes, &ClockTimer::timeout, [&] { ticks.emplace_back("minute"); });
    QObject::connect(&end, &ClockTimer::timeout, [&] { ticks.emplace_back("end"); });
    const LinkClock::time_point start = clock.now();
    minutes.start(1min);
    end.start(59min + 30s);
    EXPECT_TRUE(minutes.isActive());

    ASSERT_TRUE(clock.runUntil([&] { return !end.isActive(); }, 2h));
    EXPECT_GE(clock.now() - start, 59min + 30s);
    EXPECT_GE(clock.leapt(), 59min);
    ASSERT_EQ(ticks.size(), 60u);
    EXPECT_EQ(ticks.back(), "end");
    EXPECT_TRUE(minutes.isActive()) << "a repeating timer goes on";
    minutes.stop();
    EXPECT_FALSE(minutes.isActive());
}

}  // namespace
}  // namespace irx::link
