#include <gtest/gtest.h>

#include "environment_locale.h"

// The plain test programs run in the environment's locale, as the window and the commands that
// start Qt do: what they test must hold in any locale.
int main(int argc, char** argv) {
    irx::test::enterEnvironmentLocale(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
