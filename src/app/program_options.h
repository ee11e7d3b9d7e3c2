#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

namespace irx::app {

// The program's options, the same whether the window opens or only a text is printed:
// --demo, --replay FILE, and the table files to open.
struct ProgramOptions {
    ProgramOptions();

    enum class Asked { Window, Text, TextWithWindowOptions };

    // What the arguments ask for; the parser answers the version, --help and --help-all before
    // anything else.
    Asked asked(int argc, char* const* argv);
    // The table files named after the options, in order.
    QStringList tableFiles() const { return parser.positionalArguments(); }

    QCommandLineParser parser;
    const QCommandLineOption demo{
        QStringLiteral("demo"),
        QStringLiteral("Adds a simulated meter cable to the device list; \"Connect\" finds it.")};
    const QCommandLineOption replay{
        QStringLiteral("replay"),
        QStringLiteral("Adds a simulated cable that plays a capture file; \"Connect\" finds it."),
        QStringLiteral("FILE")};
};

}  // namespace irx::app
