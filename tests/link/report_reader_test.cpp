// The reading thread and its hand-over: the test's own thread plays the GUI thread, calling
// deliver() whenever the reader says a report waits.

#include "link/report_reader.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace irx::link {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Two reports built from the same number compare equal and those from different numbers do not, so
// a whole vector of them checks order and count at once.
InputReport reportNo(std::uint8_t n) {
    return {0, {0xF1, n}};
}

// Reads whatever the test queued; counts reads and notes when each began.
class QueuedSource final : public ReportSource {
  public:
    // May be called while the reader is blocked in read(): the notification wakes it before its
    // timeout runs out.
    void push(ReadResult result) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(result));
        changed_.notify_all();
    }
    int reads() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(readStarts_.size());
    }
    // Needs at least one counted read, since back() on an empty vector is undefined; call it only
    // after takePost() has returned true.
    SteadyClock::time_point lastReadStart() const {
        std::lock_guard lock(mutex_);
        return readStarts_.back();
    }

    // The queue is checked under the lock that push() takes, so a result pushed between the check
    // and the wait cannot be missed.
    ReadResult read(std::chrono::milliseconds timeout) override {
        std::unique_lock lock(mutex_);
        if (queue_.empty()) {
            changed_.wait_for(lock, timeout, [this] { return !queue_.empty(); });
            if (queue_.empty())
                return ReadResult::nothing();
        }
        // Only a read that gets something counts: the empty ones just wait out the timeout.
        readStarts_.push_back(SteadyClock::now());
        ReadResult result = std::move(queue_.front());
        queue_.pop_front();
        return result;
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<ReadResult> queue_;
    std::vector<SteadyClock::time_point> readStarts_;
};

// Counts hand-overs instead of calling deliver() itself, so each test decides when, and whether, a
// waiting report is taken. The mutex is needed because the notices and the waits run on different
// threads.
class PostedWakeup final : public ReaderWakeup {
  public:
    void reportWaiting() override {
        std::lock_guard lock(mutex_);
        ++posted_;
        changed_.notify_all();
    }
    void readFailed(int code, const std::string& text) override {
        std::lock_guard lock(mutex_);
        errors_.emplace_back(code, text);
        changed_.notify_all();
    }
    // Waits for one posted hand-over and takes it.
    bool takePost(std::chrono::milliseconds timeout = 5s) {
        std::unique_lock lock(mutex_);
        // Waiting on the count rather than on the notification means that a post made before this
        // call is still found.
        if (!changed_.wait_for(lock, timeout, [this] { return posted_ > 0; }))
            return false;
        --posted_;
        return true;
    }
    // Returns a copy of the errors so far, which is empty if the timeout passes first; the caller
    // has to check the size.
    std::vector<std::pair<int, std::string>> waitForErrors(std::chrono::milliseconds timeout = 5s) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, timeout, [this] { return !errors_.empty(); });
        return errors_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int posted_ = 0;
    std::vector<std::pair<int, std::string>> errors_;
};

class ReaderTest : public ::testing::Test {
  protected:
    ReaderTest() {
        // The report is recorded before onReport runs, so it shows up in `handled` even when
        // onReport throws.
        reader.setHandler([this](const InputReport& r) {
            handledOn.push_back(std::this_thread::get_id());
            handled.push_back(r);
            if (onReport)
                onReport(r);
        });
    }

    QueuedSource source;
    PostedWakeup wakeup;
    // Built from source and wakeup, so it must stay declared after them: they are then constructed
    // before it and destroyed after it.
    ReportReader reader{source, wakeup};
    std::vector<InputReport> handled;
    std::vector<std::thread::id> handledOn;
    // Empty unless a test sets it; the handler checks for that, because calling an empty
    // std::function throws.
    std::function<void(const InputReport&)> onReport;
};

TEST_F(ReaderTest, HandsReportsOverOneAtATimeInOrderOnTheCallersThread) {
    // All three are queued before the start, so only the hand-over can hold the reader back: at n
    // = 2 two reads are counted and report 3 is still in the queue.
    for (std::uint8_t n = 1; n <= 3; ++n)
        source.push(ReadResult::of(reportNo(n)));
    reader.start();
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(wakeup.takePost());
        std::this_thread::sleep_for(20ms);  // room for a reader that would not wait
        EXPECT_EQ(source.reads(), n) << "nothing more is fetched while a report waits";
        reader.deliver();
    }
    reader.stop();
    EXPECT_EQ(handled, (std::vector{reportNo(1), reportNo(2), reportNo(3)}));
    for (std::thread::id id : handledOn)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(ReaderTest, StopHandsOverAReportAlreadyFetchedAndLeftoverPostsDoNothing) {
    source.push(ReadResult::of(reportNo(7)));
    reader.start();
    ASSERT_TRUE(wakeup.takePost());
    reader.stop();  // the report waits for deliver(), which nobody calls: stop must do it
    EXPECT_EQ(handled, std::vector{reportNo(7)});
    EXPECT_FALSE(reader.running());
    reader.deliver();  // the posted hand-over arrives after the stop
    // A deliver() with nothing waiting must not run the handler again.
    EXPECT_EQ(handled.size(), 1u);
}

// A read that is under way when the stop begins and returns a report only afterwards.
class GatedSource final : public ReportSource {
  public:
    // Ignores the timeout and blocks until open(), which lets a test begin a stop while the read
    // is surely under way. The gate stays open afterwards, so later reads return nothing at once.
    ReadResult read(std::chrono::milliseconds) override {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        if (served_)
            return ReadResult::nothing();
        served_ = true;
        return ReadResult::of(reportNo(9));
    }
    void waitUntilReading() {
        std::unique_lock lock(mutex_);
        // entered_ is never reset, so this returns immediately if the read began earlier.
        changed_.wait(lock, [this] { return entered_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
    bool served_ = false;
};

// The trap is a circular wait: stop() waits for the reading thread, while that thread waits for
// somebody to take report 9. The stop has to take the report itself while it waits.
TEST(ReaderStopTest, AReportFetchedAfterTheStopBeganIsHandedOverWithoutDeadlock) {
    GatedSource source;
    PostedWakeup wakeup;  // nobody serves it: only stop() can hand the report over
    ReportReader reader(source, wakeup);
    std::vector<InputReport> handled;
    reader.setHandler([&](const InputReport& r) { handled.push_back(r); });
    reader.start();
    source.waitUntilReading();

    std::thread opener([&] {
        std::this_thread::sleep_for(100ms);  // the stop is waiting by now
        source.open();
    });
    // The stop runs on a thread of its own so that a hang can be timed here instead of blocking
    // the test.
    auto stopped = std::async(std::launch::async, [&] { reader.stop(); });
    const bool returned = stopped.wait_for(10s) == std::future_status::ready;
    opener.join();
    if (!returned) {
        ADD_FAILURE() << "stop() deadlocked on the report fetched meanwhile";
        // Returning normally would hang too, because the destructor of a future from std::async
        // waits for its task.
        std::_Exit(1);  // the reader's thread can never be joined now
    }
    EXPECT_EQ(handled, std::vector{reportNo(9)});
}

TEST_F(ReaderTest, AHoldDelaysTheNextReadAndAStopCutsItShort) {
    onReport = [this](const InputReport&) { reader.hold(300ms); };
    source.push(ReadResult::of(reportNo(1)));
    source.push(ReadResult::of(reportNo(2)));
    reader.start();
    ASSERT_TRUE(wakeup.takePost());
    // Taken before deliver(), so the hold begins no earlier than this moment and 300 ms is a true
    // lower bound. Report 2 is already queued, so nothing but the hold delays its read.
    const SteadyClock::time_point released = SteadyClock::now();
    reader.deliver();
    ASSERT_TRUE(wakeup.takePost());
    EXPECT_GE(source.lastReadStart() - released, 300ms);
    reader.deliver();

    // Replacing the callback here does not race with the reader: it runs only inside deliver(), on
    // this thread.
    onReport = [this](const InputReport&) { reader.hold(60s); };
    source.push(ReadResult::of(reportNo(3)));
    ASSERT_TRUE(wakeup.takePost());
    reader.deliver();
    const SteadyClock::time_point stopping = SteadyClock::now();
    reader.stop();
    // The limit is far below the 60 s hold, so a stop that waited the hold out would fail here.
    EXPECT_LT(SteadyClock::now() - stopping, 5s);
}

TEST_F(ReaderTest, AFailedReadIsReportedAndEndsTheThreadUntilTheNextStart) {
    source.push(ReadResult::failed(5, "Input/output error"));
    reader.start();
    const auto errors = wakeup.waitForErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::make_pair(5, std::string("Input/output error")));
    const SteadyClock::time_point deadline = SteadyClock::now() + 5s;
    // The error may be told shortly before the thread has ended, so running() is polled for up to
    // 5 s rather than checked once.
    while (reader.running() && SteadyClock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(reader.running());

    // The failure has left the queue empty, and the same reader object is started again.
    source.push(ReadResult::of(reportNo(1)));
    reader.start();
    ASSERT_TRUE(wakeup.takePost());
    reader.deliver();
    EXPECT_EQ(handled, std::vector{reportNo(1)});
}

TEST_F(ReaderTest, AHandlerThatThrowsDoesNotWedgeTheReader) {
    onReport = [](const InputReport& r) {
        if (r == reportNo(1))
            throw std::runtime_error("bad report");
    };
    source.push(ReadResult::of(reportNo(1)));
    source.push(ReadResult::of(reportNo(2)));
    reader.start();
    ASSERT_TRUE(wakeup.takePost());
    EXPECT_THROW(reader.deliver(), std::runtime_error);
    // This second post is the proof: report 2 is fetched only if the exception from the handler
    // still released report 1.
    ASSERT_TRUE(wakeup.takePost());
    reader.deliver();
    reader.stop();
    EXPECT_EQ(handled, (std::vector{reportNo(1), reportNo(2)}));
}

// The thread waits for the handler to return, so a stop from within it could never end: it is
// refused at once, the report is released, and the reader goes on and stops as usual afterwards.
TEST_F(ReaderTest, AStopFromWithinTheHandlerIsRefusedAtOnce) {
    std::string refusal;
    onReport = [this, &refusal](const InputReport&) {
        try {
            reader.stop();
        } catch (const std::logic_error& e) {
            refusal = e.what();
            // Rethrown so that the refusal also leaves deliver() and reaches the test through the
            // future's get().
            throw;
        }
    };
    source.push(ReadResult::of(reportNo(1)));
    source.push(ReadResult::of(reportNo(2)));
    reader.start();
    ASSERT_TRUE(wakeup.takePost());
    // Run on another thread so that a handler stuck in stop() can be timed from here.
    auto delivered = std::async(std::launch::async, [this] { reader.deliver(); });
    if (delivered.wait_for(10s) != std::future_status::ready) {
        ADD_FAILURE() << "stop() from within the handler hung";
        std::_Exit(1);  // the handler can never return now
    }
    EXPECT_THROW(delivered.get(), std::logic_error);
    EXPECT_NE(refusal.find("ReportReader::stop()"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("handler"), std::string::npos) << refusal;
    EXPECT_TRUE(reader.running());

    // Without the callback the second report is handled normally, which shows that the refused
    // stop left nothing behind.
    onReport = nullptr;
    ASSERT_TRUE(wakeup.takePost());
    reader.deliver();
    reader.stop();
    EXPECT_FALSE(reader.running());
    EXPECT_EQ(handled, (std::vector{reportNo(1), reportNo(2)}));
}

}  // namespace
}  // namespace irx::link
