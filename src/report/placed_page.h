#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "report/report_layout.h"

namespace irx::report {

// One text of a page, placed from the paper's top-left corner.
struct PlacedText {
    TextStyle style;
    double leftMm;
    double topMm;
    std::string text;  // UTF-8
    // The title sits centred in a box of fixed size; every other text sizes itself to its text
    // (box width 0) and is left-aligned.
    double boxWidthMm = 0;
    double boxHeightMm = 0;
};

struct PlacedBand {
    BandKind kind;
    double topMm;
    double heightMm;
    std::vector<PlacedText> texts;  // in painting order
};

struct ReportPage {
    std::size_t number = 1;  // from 1
    std::vector<PlacedBand> bands;

    std::size_t detailCount() const;
    // A page of test results rather than of records.
    bool holdsResults() const;
};

}  // namespace irx::report
