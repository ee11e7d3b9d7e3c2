#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "environment_locale.h"

// Widget tests run without a display unless one is asked for. The locale is entered before
// QApplication does the same, but goes on in the C locale when the named one is missing.
int main(int argc, char** argv) {
    irx::test::enterEnvironmentLocale(argc, argv);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
