// What the history's window tests share: a store and settings of their own, and the demo
// session's tests (the simulated meter's bench session, with its PI test).
#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "link/simulated_meter.h"
#include "recording/recording_policy.h"
#include "session/meter_session.h"
#include "temp_folder.h"

namespace irx::app::test {

// The demo session's tests in the order the meter runs them; the PI test is the sixth.
inline constexpr std::size_t kDemoPiTest = 5;

// The simulated meter's whole session recorded by a session of its own, with a clock that gives
// no date (as a table loaded from a text file has none).
class DemoTests {
  public:
    DemoTests() {
        const link::SimulatedMeter meter;
        for (std::int64_t n = 0; n < meter.frameCount(); ++n) {
            for (const link::InputReport& report : meter.reportsForFrame(n))
                session.ReadZM40(report);
        }
    }
    // Recorded once for all the tests that read it.
    static const DemoTests& shared() {
        static const DemoTests demo;
        return demo;
    }

    struct UndatedClock final : recording::Clock {
        std::int32_t msOfDay() const override { return 10 * 3'600'000; }
    };
    UndatedClock clock;
    session::MeterSession session{clock, "."};
};

// A folder for the store and the settings, the IRX900_STORE environment variable naming a SQLite
// file in it, and the user's settings (QSettings) kept there too, so that no test touches the
// user's own history or settings.
class HistoryFolder : public ::testing::Test {
  protected:
    HistoryFolder() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.file("settings")));
        if (const char* saved = std::getenv("IRX900_STORE"))
            savedStore_ = saved;
        setStoreVariable("sqlite:" + storePath());
    }
    ~HistoryFolder() override {
        if (savedStore_)
            setenv("IRX900_STORE", savedStore_->c_str(), 1);
        else
            unsetenv("IRX900_STORE");
    }

    static void setStoreVariable(const std::string& name) {
        setenv("IRX900_STORE", name.c_str(), 1);
    }
    std::string storePath() const { return folder.file("history.sqlite"); }

    irx::test::TempFolder folder;

  private:
    std::optional<std::string> savedStore_;
};

}  // namespace irx::app::test
