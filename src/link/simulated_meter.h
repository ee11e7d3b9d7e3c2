#pragma once

#include <cstdint>
#include <vector>

#include "decode/frame_encoder.h"
#include "link/input_report.h"

namespace irx::link {

// A meter that runs a bench session by itself: insulation tests at 500, 1000, 2500 and 5000 V
// with a rising resistance and a running timer, a timed test, a polarization index, COMP good and
// no-good, then DC and AC volts. The display is a pure function of the time since the session
// started, so a capture made from it is the same every time.
class SimulatedMeter {
  public:
    enum class PhaseKind { Insulation, Timed, PolarizationIndex, CompGood, CompNoGood, Dcv, Acv };

    // One stretch of the session.
    struct Phase {
        PhaseKind kind;
        int volts;           // test voltage, or the measured voltage for DCV/ACV
        double seconds;      // length of the phase
        double startOhms;    // resistance at the start of an insulation test
        double settledOhms;  // resistance the insulation creeps towards
        double rangeOhms;    // above this the meter shows "0L"
    };

    static constexpr double kFramePeriodSeconds = 0.5;

    SimulatedMeter();

    double durationSeconds() const { return duration_; }
    std::int64_t frameCount() const;

    // The display at a moment of the session; past the end the session starts again.
    decode::MeterDisplay displayAt(double seconds) const;

    // The cable's reports for frame number n (n counts from 0, one frame each kFramePeriodSeconds).
    std::vector<InputReport> reportsForFrame(std::int64_t n) const;

  private:
    std::vector<Phase> phases_;
    double duration_ = 0;
};

// How many bar segments the meter lights for a resistance in ohms (its scale runs from 0 over
// 100 k, 1 M … 1 T to infinity, one decade between marks).
int barSegmentsFor(double ohms);

}  // namespace irx::link
