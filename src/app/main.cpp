#include <QFile>
#include <memory>

#include "app/design_fonts.h"
#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/program_options.h"
#include "app/standard_error_box.h"
#include "app/ui_language.h"
#include "app/window_start.h"
#include "icons/program_icons.h"
#include "link/bridge_feed.h"
#include "link/composite_controller.h"
#include "link/hidapi_controller.h"
#include "link/simulated_bridge.h"

using irx::app::ProgramOptions;

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("irx900"));
    QCoreApplication::setApplicationVersion(QStringLiteral(IRX_VERSION));
    ProgramOptions commandLine;
    // The window's application aborts where no display is reachable, and the help and the version
    // need none: they are printed through a plain one, which exits after printing. --help-all
    // lists the window system's options, which only the window's application knows, so that one
    // is made without a screen for it.
    const ProgramOptions::Asked asked = commandLine.asked(argc, argv);
    if (asked == ProgramOptions::Asked::Text) {
        QCoreApplication textOnly(argc, argv);
        commandLine.parser.process(textOnly);
        return 0;
    }
    if (asked == ProgramOptions::Asked::TextWithWindowOptions)
        qputenv("QT_QPA_PLATFORM", "offscreen");

    irx::app::GuardedApplication app(argc, argv);
    QApplication::setWindowIcon(irx::icons::programIcon());
    irx::app::substituteDesignFonts();
    // The desktop's language for the window's words; only here, so that whatever else makes a
    // window (the tests) sees the English unless it chooses a language itself.
    irx::app::UiLanguage language;
    language.install(QLocale::system());
    QCommandLineParser& parser = commandLine.parser;
    parser.process(app);

    // The PC's HID devices, and the simulated cable after them when asked for.
    irx::link::HidapiController cable;
    std::unique_ptr<irx::link::SimulatedBridge> bridge;
    // Before the window: what goes wrong here is told in boxes owned by no window.
    irx::app::QtDialogs boxes(nullptr);
    irx::notice::runGuarded(boxes, [&] {
        if (parser.isSet(commandLine.replay)) {
            bridge = std::make_unique<irx::link::SimulatedBridge>(
                std::make_unique<irx::link::CaptureFeed>(
                    QFile::encodeName(parser.value(commandLine.replay)).toStdString()));
        } else if (parser.isSet(commandLine.demo)) {
            bridge = std::make_unique<irx::link::SimulatedBridge>(
                std::make_unique<irx::link::MeterFeed>());
        }
    });
    std::vector<irx::link::HidController*> controllers{&cable};
    if (bridge)
        controllers.push_back(bridge.get());
    irx::link::CompositeController devices(std::move(controllers));

    irx::app::TFrmTest::Options options;
    options.hidController = &devices;
    irx::app::TFrmTest window(std::move(options));
    window.show();
    irx::app::startShownWindow(window, commandLine.tableFiles(), boxes);
    return QApplication::exec();
}
