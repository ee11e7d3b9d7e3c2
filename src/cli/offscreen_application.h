#pragma once

#include <QCoreApplication>
#include <cstdlib>
#include <memory>

namespace irx::cli {

// The Qt application a drawing command needs (QGuiApplication for a PDF's fonts, QApplication
// for the chart's widgets), never a screen: without a platform asked for, it takes the one that
// needs no display. Null when the process already has an application.
template <typename Application>
std::unique_ptr<Application> offscreenApplication() {
    if (QCoreApplication::instance() != nullptr)
        return nullptr;
    // Before the application starts any thread of its own, the environment is still ours alone.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);  // NOLINT(concurrency-mt-unsafe)
    static int argc = 1;
    static char name[] = "irx900-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<Application>(argc, argv);
}

}  // namespace irx::cli
