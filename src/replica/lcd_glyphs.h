#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <string_view>

namespace irx::replica::glyphs {

// The LCD faces are drawn, not loaded: their glyphs are paths built here. Every measure is a
// fraction of the face's pixel size (the character height a label asks for), chosen so that the
// glyphs fill the label boxes the replica's layout was measured with.

// Seven-segment face: vertical metrics shared with Arial, so labels of either face line up.
inline constexpr double kAscent = 0.905;        // label top to baseline
inline constexpr double kDigitHeight = 0.75;    // ink height of a digit, standing on the baseline
inline constexpr double kDigitAdvance = 0.375;  // every digit, the L and the dash of a digit cell
inline constexpr double kMinusAdvance = 0.29;   // a lone minus sign is narrower than a digit cell
inline constexpr double kPointAdvance = 0.1875;
inline constexpr double kColonAdvance = 0.27;

// Segment bits, a (top) to g (middle).
enum Segment : std::uint8_t {
    kA = 1 << 0,
    kB = 1 << 1,
    kC = 1 << 2,
    kD = 1 << 3,
    kE = 1 << 4,
    kF = 1 << 5,
    kG = 1 << 6,
};

// The segments a digit caption lights: "0".."9", "@" (the letter L) and "-" (the dash). Any
// other character lights none.
std::uint8_t segmentsOf(char caption);

// Whether the seven-segment face draws the character as segments or dots rather than as a unit
// letter: digits, "@", "-", "." and ":".
bool isSegmentCharacter(char c);

// The ink of the given segments inside inkBox (outer edges of the vertical and horizontal
// segments), each segment a pointed bar with a small gap to its neighbours.
QPainterPath segmentPath(std::uint8_t segments, const QRectF& inkBox);

// Where a digit of the given advance draws its ink, for a label whose top-left is origin.
QRectF digitInkBox(QPointF origin, double advance, int pixelSize);

// A seven-segment caption ("8", "-", ".", ":" …) laid out from origin, one character after
// the other. digitCell: the label is one of the digit labels, so a dash takes a full digit cell
// and stands where a digit's middle segment would.
QPainterPath sevenSegmentPath(std::string_view caption, QPointF origin, int pixelSize,
                              bool digitCell);
double sevenSegmentAdvance(std::string_view caption, int pixelSize, bool digitCell);

// The bar-graph face: "|" the tall zero segment, "!" a plain segment, "{" the end segment with
// its arrow towards infinity. Drawn from the label's top-left; nothing for other characters.
QPainterPath barPath(char caption, QPointF origin, int pixelSize);

}  // namespace irx::replica::glyphs
