#pragma once

namespace irx::chart {

// The vertical axis: from min to max, labelled every `step`.
struct VerticalScale {
    double min = 0;
    double max = 0;
    double step = 0;

    bool operator==(const VerticalScale&) const = default;
};

// The fixed vertical axis: the meter's four digits either way, with room to spare.
inline constexpr VerticalScale kFullVerticalScale{-11000, 11000, 5500};

}  // namespace irx::chart
