#pragma once

namespace irx::test {

// Puts the test program in the locale its environment names (LC_ALL, LC_*, LANG), as the
// program itself runs. A named locale that is not installed ends the program with a message
// naming it: a run meant for de_DE must not pass under the C locale instead. Listing the tests
// (--gtest_list_tests, which the build does) still works, so a missing locale fails the tests
// rather than the build.
void enterEnvironmentLocale(int argc, char** argv);

}  // namespace irx::test
