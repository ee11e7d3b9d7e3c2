/*
 * Builds one status line from the last test the finder holds, passing each figure through the
 * shared result formatters and putting a dash where one is not known yet.
 */
#include "session/test_status.h"

#include "results/result_texts.h"
#include "results/test_figures.h"

namespace irx::session {

std::string runningTestText(const results::TestFinder& tests) {
    // back() below needs at least one test, hence the second condition.
    if (!tests.lastOpen() || tests.tests().empty())
        return {};
    const results::TestFigures& test = tests.tests().back();
    // The line is short of room: a figure not known yet is a dash.
    const auto known = [](const std::string& text) {
        // Matches the formatters' exact word for a missing figure; another wording would pass
        // through unchanged.
        return text == "unknown" ? std::string("\xE2\x80\x93") : text;
    };
    std::string text = "Test " + std::to_string(tests.tests().size());
    text += " " + results::durationText(test.durationMs);
    text += ": R(1 min) " + known(results::resistanceText(test.r60s));
    text += ", DAR " + known(results::ratioText(results::dar(test)));
    text += ", PI " + known(results::ratioText(results::polarizationIndex(test)));
    return text;
}

}  // namespace irx::session
