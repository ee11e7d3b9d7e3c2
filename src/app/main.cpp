#include <QCommandLineParser>
#include <QFile>
#include <QTimer>
#include <memory>

#include "app/design_fonts.h"
#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/standard_error_box.h"
#include "icons/program_icons.h"
#include "link/bridge_feed.h"
#include "link/composite_controller.h"
#include "link/hidapi_controller.h"
#include "link/simulated_bridge.h"

namespace {

// The program's options, the same whether the window opens or only a text is printed.
struct ProgramOptions {
    ProgramOptions() {
        parser.setApplicationDescription(
            QStringLiteral("Links the IRX900 insulation tester to the PC."));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(demo);
        parser.addOption(replay);
    }

    enum class Asked { Window, Text, TextWithWindowOptions };

    // What the arguments ask for; the parser answers the version, --help and --help-all before
    // anything else.
    Asked asked(int argc, char** argv) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        // Arguments it does not know may be the window system's (-platform, -style), which only
        // the window's application understands: those are left to it.
        if (!parser.parse(arguments))
            return Asked::Window;
        if (parser.isSet(QStringLiteral("version")) || parser.isSet(QStringLiteral("help")))
            return Asked::Text;
        if (parser.isSet(QStringLiteral("help-all")))
            return Asked::TextWithWindowOptions;
        return Asked::Window;
    }

    QCommandLineParser parser;
    const QCommandLineOption demo{
        QStringLiteral("demo"),
        QStringLiteral("Adds a simulated meter cable to the device list; \"Connect\" finds it.")};
    const QCommandLineOption replay{
        QStringLiteral("replay"),
        QStringLiteral("Adds a simulated cable that plays a capture file; \"Connect\" finds it."),
        QStringLiteral("FILE")};
};

}  // namespace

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
    // Asked over the shown window, once the event loop runs.
    QTimer::singleShot(0, &window,
                       [&] { irx::notice::runGuarded(boxes, [&] { window.offerRecovery(); }); });
    return QApplication::exec();
}
