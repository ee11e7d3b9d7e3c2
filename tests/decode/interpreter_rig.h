#pragma once

// Shared pieces of the interpreter tests: frame texts edited by position, fakes that count what
// the interpreter asks of the link and the recording policy, and readable views of the replica.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "decode/frame_interpreter.h"
#include "decode/reading.h"
#include "replica/element.h"
#include "replica/element_catalogue.h"
#include "replica/replica_state.h"

namespace irx::decode::testing {

using replica::Digit;
using replica::Element;
using replica::ReplicaState;

// A frame from a real meter: bar to 10, 1.234 GΩ, 1000 V with the warning sign, timer 01:30,
// timed test, store count blank.
inline constexpr std::string_view kExampleFrame = "FF0000007D7AE07D00100EE3A7368857D7DFD0EF0D0A";

// Nothing lit, every digit blank.
inline const std::string kBlankFrame = std::string(40, '0') + "0D0A";

// Positions count from 1, as the meter's layout does.
inline std::string withPositions(std::string frame,
                                 std::initializer_list<std::pair<int, char>> nibbles) {
    for (const auto& [position, nibble] : nibbles) {
        frame.at(static_cast<std::size_t>(position - 1)) = nibble;
    }
    return frame;
}

// Where each digit byte's high and low nibble sit, written out from the layout table so that a
// wrong position in the decoder shows up as a wrong digit.
struct DigitPlace {
    Digit digit;
    int high;
    int low;
};
inline constexpr DigitPlace kDigitPlaces[] = {
    {Digit::LabelA, 22, 21},  {Digit::LabelB, 24, 23},  {Digit::LabelC, 26, 25},
    {Digit::LabelD, 28, 27},  {Digit::Label3, 31, 30},  {Digit::Label7, 33, 32},
    {Digit::Label10, 35, 34}, {Digit::Label9, 37, 36},  {Digit::H_Time1, 15, 16},
    {Digit::H_Time2, 13, 14}, {Digit::M_Time1, 11, 12}, {Digit::M_Time2, 9, 10},
    {Digit::stor2, 17, 18},
};

// Writes a digit byte, given as its pattern text (high nibble first), into the frame.
inline std::string withDigit(std::string frame, Digit digit, std::string_view pattern) {
    for (const DigitPlace& place : kDigitPlaces) {
        if (place.digit == digit) {
            return withPositions(std::move(frame),
                                 {{place.high, pattern.at(0)}, {place.low, pattern.at(1)}});
        }
    }
    throw std::logic_error("no such digit");
}

inline std::string withMainDigits(std::string frame, const std::string_view (&patterns)[4]) {
    frame = withDigit(std::move(frame), Digit::LabelA, patterns[0]);
    frame = withDigit(std::move(frame), Digit::LabelB, patterns[1]);
    frame = withDigit(std::move(frame), Digit::LabelC, patterns[2]);
    return withDigit(std::move(frame), Digit::LabelD, patterns[3]);
}

// What the link does around each frame: it restarts its watchdog for every frame and holds the
// reader back after an accepted one, once the interpreter has returned.
struct CountingTiming {
    int watchdogRestarts = 0;
    int paces = 0;
    std::function<void()> onPace;
};

// Keeps a copy of every reading the road hands to the policy, so a test sees what the policy
// would have stored.
struct CapturingRecorder {
    std::vector<Reading> calls;
};

// One interpreter with its replica and reading, starting from the start-up state, driven as the
// live road drives it.
struct InterpreterRig {
    explicit InterpreterRig(std::string decimalSep = ".")
        : interpreter(replica, reading, std::move(decimalSep)) {}

    FrameOutcome show(std::string_view frame) {
        const FrameOutcome outcome = interpreter.ShowDataZM70(frame);
        ++timing.watchdogRestarts;
        if (outcome.accepted) {
            ++timing.paces;
            if (timing.onPace)
                timing.onPace();
        }
        if (outcome.recordRequested)
            recorder.calls.push_back(reading);
        return outcome;
    }

    ReplicaState replica;
    Reading reading;
    CountingTiming timing;
    CapturingRecorder recorder;
    FrameInterpreter interpreter;
};

inline std::string nameOf(Element e) {
    return std::string(replica::catalogue()[replica::index(e)].name);
}

inline std::set<std::string> visibleNames(const ReplicaState& state) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < replica::kElementCount; ++i) {
        const auto e = static_cast<Element>(i);
        if (state.isVisible(e))
            names.insert(nameOf(e));
    }
    return names;
}

inline std::set<std::string> namesOf(std::initializer_list<Element> elements) {
    std::set<std::string> names;
    for (Element e : elements)
        names.insert(nameOf(e));
    return names;
}

// Elements that no frame bit lights and the reset leaves alone: the bar panel's picture, axis,
// ticks and scale labels.
inline const std::set<std::string> kScenery = namesOf(
    {Element::KD1,     Element::Shape5,  Element::Shape14, Element::Shape6,  Element::Shape7,
     Element::Shape8,  Element::Shape9,  Element::Shape10, Element::Shape11, Element::Shape12,
     Element::Shape13, Element::Shape15, Element::Label1,  Element::Label2,  Element::Label8,
     Element::Label11, Element::Label12, Element::Label13, Element::Label14, Element::Label15,
     Element::Label16, Element::Label17});

// The visible elements that the frames decide: all but the scenery and the link sign.
inline std::set<std::string> litNames(const ReplicaState& state) {
    std::set<std::string> names = visibleNames(state);
    for (const std::string& fixed : kScenery)
        names.erase(fixed);
    for (Element e : {Element::rsUSB, Element::CONok, Element::CONokN})
        names.erase(nameOf(e));
    return names;
}

// Captions of the given digits run together, e.g. "1234" for the main display.
inline std::string captions(const ReplicaState& state, std::initializer_list<Digit> digits) {
    std::string text;
    for (Digit d : digits)
        text += state.caption(d);
    return text;
}

inline std::string allCaptions(const ReplicaState& state) {
    std::string text;
    for (std::size_t d = 0; d < replica::kDigitCount; ++d) {
        text += state.caption(static_cast<Digit>(d));
    }
    return text;
}

// Visibility of the given elements as '1' and '0', in order.
inline std::string shown(const ReplicaState& state, std::initializer_list<Element> elements) {
    std::string text;
    for (Element e : elements)
        text += state.isVisible(e) ? '1' : '0';
    return text;
}

}  // namespace irx::decode::testing
