#include <QCommandLineParser>
#include <memory>

#include "app/frm_test.h"
#include "app/icons.h"
#include "app/standard_error_box.h"
#include "link/replay_source.h"

int main(int argc, char** argv) {
    irx::app::GuardedApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("irx900"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication::setWindowIcon(irx::app::programIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Links the IRX900 insulation tester to the PC."));
    parser.addHelpOption();
    const QCommandLineOption replayOption(
        QStringLiteral("replay"), QStringLiteral("Plays a capture file through the window."),
        QStringLiteral("FILE"));
    parser.addOption(replayOption);
    parser.process(app);

    irx::app::TFrmTest window;
    window.show();

    std::unique_ptr<irx::link::ReplaySource> replay;
    if (parser.isSet(replayOption)) {
        irx::app::runGuarded([&] {
            replay = std::make_unique<irx::link::ReplaySource>(
                irx::link::readCaptureFile(parser.value(replayOption).toStdString()),
                [&window](const irx::link::InputReport& report) { window.ReadZM40(report); });
            window.setFramePacer([&replay] { replay->holdAfterFrame(); });
            replay->start();
        });
    }
    return app.exec();
}
