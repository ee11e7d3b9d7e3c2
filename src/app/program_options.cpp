#include "app/program_options.h"

namespace irx::app {

ProgramOptions::ProgramOptions() {
    parser.setApplicationDescription(
        QStringLiteral("Links the IRX900 insulation tester to the PC."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(demo);
    parser.addOption(replay);
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A table file (.xls, .txt or .xml) to open once the window is up, as "
                       "Open opens it."),
        QStringLiteral("[FILE...]"));
}

ProgramOptions::Asked ProgramOptions::asked(int argc, char* const* argv) {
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

}  // namespace irx::app
