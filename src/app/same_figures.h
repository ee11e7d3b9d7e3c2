#pragma once

#include "results/test_figures.h"

namespace irx::app {

// Whether two figures of a test show the same: everything but the points, which only a drawing
// keeps.
inline bool sameFigures(const results::TestFigures& a, const results::TestFigures& b) {
    return a.firstRow == b.firstRow && a.rowCount == b.rowCount && a.startDate == b.startDate &&
           a.startTimeMs == b.startTimeMs && a.durationMs == b.durationMs &&
           a.function == b.function && a.rangeTopOhms == b.rangeTopOhms && a.mode == b.mode &&
           a.readings == b.readings && a.first == b.first && a.last == b.last &&
           a.lowest == b.lowest && a.highest == b.highest && a.r15s == b.r15s && a.r30s == b.r30s &&
           a.r60s == b.r60s && a.r600s == b.r600s && a.meterPi == b.meterPi;
}

}  // namespace irx::app
