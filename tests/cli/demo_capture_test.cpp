#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/commands.h"

namespace irx::cli {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << "missing " << path;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The bundled demo capture is what the simulated meter sends; regenerate it with
// `irx900-cli simulate > data/demo-session.capture` when the meter's script changes.
TEST(DemoCapture, IsTheSimulatedMetersSession) {
    std::ostringstream out;
    ASSERT_EQ(runSimulate({}, out), 0);
    EXPECT_TRUE(out.str() == readFile(IRX_SOURCE_DIR "/data/demo-session.capture"));
}

// The whole demo decodes to the same trace as when it was last checked by hand; a change in
// any decoding rule shows up here as a difference.
TEST(DemoCapture, DecodesToTheGoldenTrace) {
    std::ifstream capture(IRX_SOURCE_DIR "/data/demo-session.capture");
    ASSERT_TRUE(capture.is_open());
    std::string traceOption = "--trace", sepOption = "--decimal-sep", sep = ".";
    char* argv[] = {traceOption.data(), sepOption.data(), sep.data()};
    std::istringstream noInput;
    std::ostringstream out;
    std::string path = IRX_SOURCE_DIR "/data/demo-session.capture";
    char* withFile[] = {argv[0], argv[1], argv[2], path.data()};
    ASSERT_EQ(runDecode(withFile, noInput, out), 0);
    const std::string golden = readFile(IRX_SOURCE_DIR "/tests/cli/golden/demo-session.trace");
    ASSERT_FALSE(golden.empty());
    EXPECT_TRUE(out.str() == golden) << "trace differs from tests/cli/golden/demo-session.trace";
}

}  // namespace
}  // namespace irx::cli
