#pragma once

#include <string>

#include "results/test_finder.h"

namespace irx::session {

// The status line's words for the test that is running: its number, time so far, and R(1 min),
// DAR and PI as they become known, "Test 2 1:05: R(1 min) 24.0 GΩ, DAR 1.42, PI –".
// Empty when no test is running.
std::string runningTestText(const results::TestFinder& tests);

}  // namespace irx::session
