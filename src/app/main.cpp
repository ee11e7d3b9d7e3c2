#include <QCommandLineParser>
#include <QFile>
#include <QTimer>
#include <memory>

#include "app/design_fonts.h"
#include "app/frm_test.h"
#include "app/standard_error_box.h"
#include "icons/program_icons.h"
#include "link/bridge_feed.h"
#include "link/composite_controller.h"
#include "link/hidapi_controller.h"
#include "link/replay_source.h"
#include "link/simulated_bridge.h"

int main(int argc, char** argv) {
    irx::app::GuardedApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("irx900"));
    QCoreApplication::setApplicationVersion(QStringLiteral(IRX_VERSION));
    QApplication::setWindowIcon(irx::icons::programIcon());
    irx::app::substituteDesignFonts();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Links the IRX900 insulation tester to the PC."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption demoOption(
        QStringLiteral("demo"),
        QStringLiteral("Adds a simulated meter cable to the device list; \"Connect\" finds it."));
    const QCommandLineOption replayOption(
        QStringLiteral("replay"),
        QStringLiteral("Adds a simulated cable that plays a capture file; \"Connect\" finds it."),
        QStringLiteral("FILE"));
    parser.addOption(demoOption);
    parser.addOption(replayOption);
    parser.process(app);

    // The PC's HID devices, and the simulated cable after them when asked for.
    irx::link::HidapiController cable;
    std::unique_ptr<irx::link::SimulatedBridge> bridge;
    irx::app::runGuarded([&] {
        if (parser.isSet(replayOption)) {
            bridge = std::make_unique<irx::link::SimulatedBridge>(
                std::make_unique<irx::link::CaptureFeed>(
                    QFile::encodeName(parser.value(replayOption)).toStdString()));
        } else if (parser.isSet(demoOption)) {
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
    // Asked over the shown window, once the event loop runs.
    QTimer::singleShot(0, &window,
                       [&window] { irx::app::runGuarded([&] { window.offerRecovery(); }); });
    return app.exec();
}
