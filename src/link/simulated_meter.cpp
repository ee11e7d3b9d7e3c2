#include "link/simulated_meter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "decode/display_builder.h"
#include "link/cable_reports.h"

namespace irx::link {

using decode::MeterDisplay;
using replica::Digit;
using replica::Element;

using PhaseKind = SimulatedMeter::PhaseKind;

namespace {

constexpr double kMega = 1e6;
// A PI test runs ten minutes; the meter then shows its PI for a few seconds.
constexpr int kPiTestSeconds = 600;
constexpr int kPiShownSeconds = 4;
constexpr double kGiga = 1e9;

// A small deterministic jitter in [-1, 1] for frame n, so voltages wander like real ones.
double jitter(std::int64_t n) {
    std::uint32_t x = static_cast<std::uint32_t>(n) * 2654435761U + 0x9E3779B9U;
    x ^= x >> 15;
    x *= 2246822519U;
    x ^= x >> 13;
    return (x % 2001) / 1000.0 - 1.0;
}

// Four significant digits with the point where the value needs it, e.g. 1.234, 12.34, 123.4.
// to_chars, unlike printf, writes "." whatever the process locale: the display builder takes
// any other character for a digit.
std::string fourDigits(double value) {
    const int decimals = value < 10 ? 3 : value < 100 ? 2 : value < 1000 ? 1 : 0;
    if (decimals == 0)
        value = std::min(value, 9999.0);
    char text[16];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, written.ptr);
}

void showResistance(MeterDisplay& d, double ohms, double rangeOhms) {
    if (ohms > rangeOhms) {
        decode::setMainReading(d, "0L");
        d.light(Element::Labgo1);
        decode::setBarLength(d, replica::kBarSegmentCount);
        return;
    }
    if (ohms < kGiga) {
        decode::setMainReading(d, fourDigits(ohms / kMega));
        d.light(Element::Labmo1);
    } else {
        decode::setMainReading(d, fourDigits(ohms / kGiga));
        d.light(Element::Labgo1);
    }
    decode::setBarLength(d, barSegmentsFor(ohms));
}

// The insulation's absorption curve: quick at first, then creeping towards its settled value.
double resistanceAt(const SimulatedMeter::Phase& p, double t) {
    const double tau = p.seconds / 3.0;
    return p.settledOhms - (p.settledOhms - p.startOhms) * std::exp(-t / tau);
}

}  // namespace

int barSegmentsFor(double ohms) {
    // Left edges of the marks on the bar panel, from 100 k to 1 T; segment n >= 1 starts at
    // 42 + 16 (n - 1), Bar0 at the zero end is always lit while the bar shows.
    constexpr double kMarkX[] = {48, 109, 173, 239, 301, 368, 429, 497};
    constexpr double kZeroX = 17;
    double x = kZeroX;
    if (ohms < 1e5) {
        x = kZeroX + (kMarkX[0] - kZeroX) * std::max(ohms, 0.0) / 1e5;
    } else {
        const double decades = std::log10(ohms) - 5;
        const int i = std::min(static_cast<int>(decades), 6);
        x = kMarkX[i] + (kMarkX[i + 1] - kMarkX[i]) * (decades - i);
    }
    int lit = 1;
    while (lit < 29 && 42 + 16 * (lit - 1) <= x)
        ++lit;
    if (lit == 29 && x >= 492)
        lit = 30;
    if (lit == 30 && x >= 514)
        lit = 31;
    return lit;
}

SimulatedMeter::SimulatedMeter() {
    phases_ = {
        {PhaseKind::Insulation, 500, 30, 0.35 * kGiga, 6.8 * kGiga, 20 * kGiga},
        {PhaseKind::Insulation, 1000, 30, 1.1 * kGiga, 24 * kGiga, 40 * kGiga},
        {PhaseKind::Insulation, 2500, 30, 2.4 * kGiga, 140 * kGiga, 100 * kGiga},
        {PhaseKind::Insulation, 5000, 30, 5.5 * kGiga, 520 * kGiga, 1000 * kGiga},
        {PhaseKind::Timed, 1000, 30, 0.8 * kGiga, 9.5 * kGiga, 40 * kGiga},
        // A whole PI test: ten minutes of readings, then the meter's PI for kPiShownSeconds.
        {PhaseKind::PolarizationIndex, 1000, kPiTestSeconds + kPiShownSeconds, 0.6 * kGiga,
         7.2 * kGiga, 40 * kGiga},
        {PhaseKind::CompGood, 500, 20, 2.2 * kGiga, 4.1 * kGiga, 20 * kGiga},
        {PhaseKind::CompNoGood, 1000, 20, 18 * kMega, 64 * kMega, 40 * kGiga},
        {PhaseKind::Dcv, 12, 20, 0, 0, 0},
        {PhaseKind::Acv, 230, 20, 0, 0, 0},
    };
    for (const Phase& p : phases_)
        duration_ += p.seconds;
}

std::int64_t SimulatedMeter::frameCount() const {
    return static_cast<std::int64_t>(std::llround(duration_ / kFramePeriodSeconds));
}

MeterDisplay SimulatedMeter::displayAt(double seconds) const {
    seconds = std::fmod(std::max(seconds, 0.0), duration_);
    std::size_t index = 0;
    int stored = 0;  // each finished test is stored in the meter's memory
    while (index + 1 < phases_.size() && seconds >= phases_[index].seconds) {
        seconds -= phases_[index].seconds;
        ++index;
        ++stored;
    }
    const Phase& p = phases_[index];
    const double t = seconds;
    const auto frame = static_cast<std::int64_t>(t / kFramePeriodSeconds);
    const bool lastSecond = t >= p.seconds - 1.0;

    MeterDisplay d;
    d.light(Element::IGPower);
    d.light(Element::powerV1);
    d.light(Element::powerv2);
    d.light(Element::powerv3);
    decode::setStoreCount(d, stored);
    if (lastSecond)
        d.light(Element::labsave);

    switch (p.kind) {
        case PhaseKind::Dcv:
        case PhaseKind::Acv: {
            d.light(p.kind == PhaseKind::Dcv ? Element::labdc : Element::labt);
            d.light(Element::Labv);
            const double volts =
                p.volts * (1 + 0.004 * jitter(frame + static_cast<std::int64_t>(index) * 1000));
            decode::setMainReading(d, fourDigits(volts));
            return d;
        }
        default:
            break;
    }

    decode::setTestVoltage(d, p.volts);
    d.digit(Digit::Label3).flag = true;  // the high-voltage warning while the test runs
    const int elapsed = static_cast<int>(t);
    decode::setTimer(d, elapsed / 60, elapsed % 60);

    switch (p.kind) {
        case PhaseKind::Timed:
            d.light(Element::power);
            d.light(Element::labTIME1);
            showResistance(d, resistanceAt(p, t), p.rangeOhms);
            break;
        case PhaseKind::PolarizationIndex:
            d.light(Element::labp1);
            d.light(Element::labTIME1);
            d.light(Element::labtime2);
            if (t < kPiTestSeconds) {
                showResistance(d, resistanceAt(p, t), p.rangeOhms);
            } else {
                // R(10 min) / R(1 min), without a unit of its own.
                const double ratio =
                    resistanceAt(p, kPiTestSeconds) / resistanceAt(p, 60);
                decode::setMainReading(d, fourDigits(ratio));
                decode::setBarLength(d, 0);
            }
            break;
        case PhaseKind::CompGood:
        case PhaseKind::CompNoGood:
            d.digit(Digit::M_Time1).flag = true;  // COMP
            showResistance(d, resistanceAt(p, t), p.rangeOhms);
            if (t >= 3) {
                if (p.kind == PhaseKind::CompGood) {
                    d.digit(Digit::Label10).flag = true;
                } else {
                    d.digit(Digit::Label7).flag = true;
                }
            }
            break;
        default:
            showResistance(d, resistanceAt(p, t), p.rangeOhms);
            break;
    }
    return d;
}

std::vector<InputReport> SimulatedMeter::reportsForFrame(std::int64_t n) const {
    const decode::FrameBytes bytes =
        decode::FrameEncoder::encode(displayAt(static_cast<double>(n) * kFramePeriodSeconds));
    return cableReportsFor(bytes);
}

}  // namespace irx::link
