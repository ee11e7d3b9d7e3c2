// Reassembling the cable's input reports into frame texts.

#include "link/report_assembler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace irx::link {
namespace {

// Every frame the assembler handed back, in order.
struct CollectingSink {
    std::vector<std::string> frames;
};

// An assembler whose frames go to a sink, as the road takes them.
class Assembler {
  public:
    // Keeps a reference, so the sink must outlive the assembler.
    explicit Assembler(CollectingSink& sink) : sink_(sink) {}
    // Most reports complete nothing and return an empty optional; a completed frame is copied into
    // the sink at once.
    void ReadZM40(std::uint8_t reportId, std::span<const std::uint8_t> data) {
        if (const auto frame = assembler_.ReadZM40(reportId, data))
            sink_.frames.emplace_back(*frame);
    }
    bool frameOpen() const { return assembler_.frameOpen(); }
    const std::string& rxHex() const { return assembler_.rxHex(); }

  private:
    CollectingSink& sink_;
    ReportAssembler assembler_;
};

using Bytes = std::vector<std::uint8_t>;

// The 22 bytes of a real frame: 20 bytes of display state, CR LF.
const Bytes kFrame = {0xFF, 0x00, 0x00, 0x00, 0x7D, 0x7A, 0xE0, 0x7D, 0x00, 0x10, 0x0E,
                      0xE3, 0xA7, 0x36, 0x88, 0x57, 0xD7, 0xDF, 0xD0, 0xEF, 0x0D, 0x0A};
// Two uppercase hex digits per byte, so 44 characters, with the terminator "0D0A" at characters 40
// to 43.
const std::string kFrameText = "FF0000007D7AE07D00100EE3A7368857D7DFD0EF0D0A";

// A report as the cable sends it: the count byte, the bytes, zeros up to eight data bytes.
Bytes report(std::uint8_t countByte, const Bytes& payload = {}, std::size_t size = 8) {
    // size includes the count byte, so the default of 8 leaves room for seven payload bytes. A
    // longer payload enlarges the report, and there is room for the count byte even when both size
    // and payload are empty.
    Bytes data(std::max(size, payload.size() + 1), 0x00);
    data[0] = countByte;
    std::copy(payload.begin(), payload.end(), data.begin() + 1);
    return data;
}

// from + count must not go past the end of bytes; nothing checks it.
Bytes slice(const Bytes& bytes, std::size_t from, std::size_t count) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// The frame in reports of the given counts, with the count byte's high nibble as the cable sets
// it, and no end report.
std::vector<Bytes> split(const Bytes& bytes, const std::vector<std::size_t>& counts) {
    // Counts of 7, 7, 7 and 1 give count bytes F7, F7, F7 and F1. A count must fit in the low
    // nibble, and together they must not exceed the bytes given.
    std::vector<Bytes> reports;
    std::size_t at = 0;
    for (std::size_t n : counts) {
        reports.push_back(report(static_cast<std::uint8_t>(0xF0 | n), slice(bytes, at, n),
                                 std::max<std::size_t>(8, n + 1)));
        at += n;
    }
    return reports;
}

// The first list is taken by value and extended, so the caller's list stays unchanged.
std::vector<Bytes> concat(std::vector<Bytes> a, const std::vector<Bytes>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Its low nibble is 0, which carries no data and closes an open frame; with no frame open it has
// no effect.
const Bytes kEnd = report(0xF0);

Bytes withTail(Bytes bytes, std::initializer_list<std::uint8_t> tail) {
    bytes.insert(bytes.end(), tail);
    return bytes;
}

// handedOver lists the frames in order. openAfter and rxHexAfter describe the assembler after the
// last report, which tells a frame still waiting from one that was dropped.
struct ReassemblyCase {
    const char* description;
    std::vector<Bytes> reports;
    std::vector<std::string> handedOver;
    bool openAfter;
    std::string rxHexAfter;
};

// The cases run as Cases/Reassembly, so the plain tests named Reassembly further down form a suite
// of their own.
class Reassembly : public ::testing::TestWithParam<ReassemblyCase> {};

// Each case gets a fresh assembler. The trace adds the description to a failure, since the
// generated names only carry an index.
TEST_P(Reassembly, HandsOverCompleteFramesOnly) {
    const ReassemblyCase& c = GetParam();
    SCOPED_TRACE(c.description);
    CollectingSink sink;
    Assembler assembler(sink);
    for (const Bytes& r : c.reports)
        assembler.ReadZM40(0x00, r);

    EXPECT_EQ(sink.frames, c.handedOver);
    EXPECT_EQ(assembler.frameOpen(), c.openAfter);
    EXPECT_EQ(assembler.rxHex(), c.rxHexAfter);
}

// 21 bytes whose "0D0A" sits two characters before the place the check looks at.
const Bytes kShortFrame = withTail(slice(kFrame, 0, 19), {0x0D, 0x0A});
// 23 bytes with the terminator still at characters 40 to 43, so the check passes and the extra 55
// stays in the text.
const Bytes kLongFrame = withTail(slice(kFrame, 0, 20), {0x0D, 0x0A, 0x55});
// The right length, but characters 40 to 43 read "0D0B", so the length alone does not get a frame
// through.
const Bytes kWrongLf = withTail(slice(kFrame, 0, 20), {0x0D, 0x0B});

// Only the low nibble of the count byte matters: 0x52 takes two bytes, while 0xFA and 0x0F end the
// frame as 0 does. A count larger than the bytes present takes what is there, so 0x09 with seven
// bytes adds 14 characters. In the case split by an idle report, the first 14 bytes have no
// terminator, and the last 8 have theirs at characters 12 to 15 instead of 40 to 43, so both parts
// are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reassembly,
    ::testing::Values(
        ReassemblyCase{"7, 7, 7, 1 then count 0",
                       concat(split(kFrame, {7, 7, 7, 1}), {kEnd}),
                       {kFrameText},
                       false,
                       ""},
        ReassemblyCase{"count 0 with no frame open", {kEnd, kEnd}, {}, false, ""},
        ReassemblyCase{
            "count 9 carrying only 7 bytes",
            {report(0x09, slice(kFrame, 0, 7)), report(0x09, slice(kFrame, 7, 7)),
             report(0x09, slice(kFrame, 14, 7)), report(0x01, slice(kFrame, 21, 1)), kEnd},
            {kFrameText},
            false,
            ""},
        ReassemblyCase{"count 9 carrying only 7 bytes, still open",
                       {report(0x09, slice(kFrame, 0, 7))},
                       {},
                       true,
                       kFrameText.substr(0, 14)},
        ReassemblyCase{
            "21 bytes are dropped", concat(split(kShortFrame, {7, 7, 7}), {kEnd}), {}, false, ""},
        ReassemblyCase{"23 bytes are handed over whole",
                       concat(split(kLongFrame, {7, 7, 7, 2}), {kEnd}),
                       {kFrameText + "55"},
                       false,
                       ""},
        ReassemblyCase{
            "0D 0B is dropped", concat(split(kWrongLf, {7, 7, 7, 1}), {kEnd}), {}, false, ""},
        ReassemblyCase{"0x03 counts 3 like 0xF3",
                       {report(0x07, slice(kFrame, 0, 7)), report(0x07, slice(kFrame, 7, 7)),
                        report(0x03, slice(kFrame, 14, 3)), report(0xF3, slice(kFrame, 17, 3)),
                        report(0x52, slice(kFrame, 20, 2)), kEnd},
                       {kFrameText},
                       false,
                       ""},
        ReassemblyCase{"0xFA ends the frame and its bytes are dropped",
                       concat(split(kFrame, {7, 7, 7, 1}),
                              {report(0xFA, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77})}),
                       {kFrameText},
                       false,
                       ""},
        ReassemblyCase{"0x0F ends the frame",
                       concat(split(kFrame, {7, 7, 7, 1}), {report(0x0F, {}, 8)}),
                       {kFrameText},
                       false,
                       ""},
        ReassemblyCase{"an empty report ends the frame",
                       concat(split(kFrame, {7, 7, 7, 1}), {Bytes{}}),
                       {kFrameText},
                       false,
                       ""},
        ReassemblyCase{"a report with only a count of 5 opens an empty frame",
                       {report(0x05, {}, 1)},
                       {},
                       true,
                       ""},
        ReassemblyCase{"a partial frame waits through any number of data reports",
                       split(kFrame, std::vector<std::size_t>(21, 1)),
                       {},
                       true,
                       kFrameText.substr(0, 42)},
        ReassemblyCase{"one byte a report, then the end",
                       concat(split(kFrame, std::vector<std::size_t>(22, 1)), {kEnd}),
                       {kFrameText},
                       false,
                       ""},
        ReassemblyCase{"counts 8 and 9 with their bytes present",
                       concat(split(kFrame, {9, 8, 5}), {kEnd}),
                       {kFrameText},
                       false,
                       ""},
        ReassemblyCase{"an idle report inside a frame drops both halves",
                       concat(concat(split(kFrame, {7, 7}), {kEnd}),
                              concat(split(slice(kFrame, 14, 8), {7, 1}), {kEnd})),
                       {},
                       false,
                       ""},
        ReassemblyCase{"two frames back to back",
                       concat(concat(split(kFrame, {7, 7, 7, 1}), {kEnd}),
                              concat(split(kFrame, {7, 7, 7, 1}), {kEnd, kEnd})),
                       {kFrameText, kFrameText},
                       false,
                       ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The report ID plays no part.
TEST(Reassembly, ReportIdIsIgnored) {
    CollectingSink sink;
    Assembler assembler(sink);
    std::uint8_t id = 0;
    for (const Bytes& r : concat(split(kFrame, {7, 7, 7, 1}), {kEnd})) {
        assembler.ReadZM40(id, r);
        // The cast wraps at 256, so the five reports carry the IDs 00, 5A, B4, 0E and 68.
        id = static_cast<std::uint8_t>(id + 0x5A);
    }
    EXPECT_EQ(sink.frames, std::vector<std::string>{kFrameText});
}

// A frame that never ends: a day of noise leaves the frame text at its bound, and the frame
// after it is decoded as usual. A valid frame followed by extra bytes is still handed over, cut.
TEST(Reassembly, AFrameThatNeverEndsStaysBounded) {
    CollectingSink sink;
    Assembler assembler(sink);
    // Seven bytes a report, so a million of them would come to 14 million characters without the
    // bound.
    const Bytes noise = report(0xF7, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE});
    for (int n = 0; n < 1'000'000; ++n)
        assembler.ReadZM40(0, noise);
    // Equality, not just a limit: the text fills up to the bound exactly.
    EXPECT_EQ(assembler.rxHex().size(), ReportAssembler::kMaxFrameTextChars);
    EXPECT_GE(ReportAssembler::kMaxFrameTextChars, 4 * kFrameText.size()) << "several frames";
    // The noise repeats every seven bytes, so bytes 20 and 21 are DE and 12. Characters 40 to 43
    // read "DE12" and the frame is dropped.
    assembler.ReadZM40(0, kEnd);
    EXPECT_TRUE(sink.frames.empty()) << "noise has no terminator";
    EXPECT_TRUE(assembler.rxHex().empty());

    for (const Bytes& r : concat(split(kFrame, {7, 7, 7, 1}), {kEnd}))
        assembler.ReadZM40(0, r);
    EXPECT_EQ(sink.frames, std::vector<std::string>{kFrameText}) << "the next frame starts clean";

    sink.frames.clear();
    // No end report follows, so the valid frame stays open and the noise is added to it.
    for (const Bytes& r : split(kFrame, {7, 7, 7, 1}))
        assembler.ReadZM40(0, r);
    for (int n = 0; n < 1000; ++n)
        assembler.ReadZM40(0, noise);
    assembler.ReadZM40(0, kEnd);
    ASSERT_EQ(sink.frames.size(), 1u);
    // The terminator is looked for at its fixed place, not at the end of the text, so the frame
    // still passes although its tail was cut at the bound.
    EXPECT_EQ(sink.frames[0].size(), ReportAssembler::kMaxFrameTextChars);
    EXPECT_EQ(sink.frames[0].substr(0, kFrameText.size()), kFrameText);
}

// The frame is closed before it is handed back: a caller that fails on it (an interpreter that
// throws) never gets it again from the idle reports after it, and the next frame starts clean.
TEST(Reassembly, AFrameIsClosedBeforeItIsHandedBack) {
    // Used without the wrapper above, so that the return value of each call can be checked.
    ReportAssembler assembler;
    for (const Bytes& r : split(kFrame, {7, 7, 7, 1}))
        EXPECT_FALSE(assembler.ReadZM40(0, r).has_value());
    const auto frame = assembler.ReadZM40(0, kEnd);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(*frame, kFrameText);
    // Already closed and empty when the call returns, so whatever the caller then does with the
    // frame cannot bring it back.
    EXPECT_FALSE(assembler.frameOpen());
    EXPECT_EQ(assembler.rxHex(), "");

    EXPECT_FALSE(assembler.ReadZM40(0, kEnd).has_value()) << "the refused frame came again";
    EXPECT_FALSE(assembler.ReadZM40(0, kEnd).has_value());

    std::vector<std::string> frames;
    // A full frame after the repeated end reports must come out once and with nothing left over
    // from the first.
    for (const Bytes& r : concat(split(kFrame, {7, 7, 7, 1}), {kEnd})) {
        if (const auto next = assembler.ReadZM40(0, r))
            frames.emplace_back(*next);
    }
    EXPECT_EQ(frames, std::vector<std::string>{kFrameText});
}

}  // namespace
}  // namespace irx::link
