/*
 * Turns the command line into one call of a command's run function, and the outcome into an exit
 * status. main first settles what holds for the whole process (stream buffering, SIGPIPE, the
 * message catalog), answers help and version itself, and passes the arguments after the command's
 * name to run, which picks the function by that name. A command returns its status or throws, and
 * the catch clauses of main turn what is thrown into a message and a status. The IRX_CLI_ macros
 * decide which commands are built in; without IRX_CLI_DRAWING, a command that needs drawing goes
 * to another program before run is reached.
 */
#include <unistd.h>

#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/commands.h"
#ifdef IRX_CLI_CATALOG
#include "cli/message_catalog.h"
#endif
#ifndef IRX_CLI_DRAWING
#include "cli/drawing_program.h"
#endif
#include "cli/standard_streams.h"
#include "cli/terminal_status.h"
#include "files/io/byte_sink.h"
#include "text/translation.h"

namespace {

// The program's help, in the user's language; the commands that read the cable come with the Qt
// build only.
std::string usage() {
    // The catalog is searched by the English text itself, so a changed piece needs the same change
    // in the catalogs to be found there again.
    std::string text = irx::text::translate(
        "irx::cli",
        "Usage: irx900-cli COMMAND [OPTIONS] [ARGUMENTS]\n"
        "Records, converts, reports and charts IRX900 readings without the window.\n"
        "\n"
        "Commands:\n");
#ifdef IRX_CLI_DEVICE
    // These lines are a message of their own so that a build without IRX_CLI_DEVICE, where run
    // does not know the two names, does not offer them.
    text += irx::text::translate(
        "irx::cli",
        "  record     Log readings from the meter into a table file as they come\n"
        "  capture    Write the cable's raw input reports as a capture file\n");
#endif
    text += irx::text::translate(
        "irx::cli",
        "  devices    List the HID devices and say whether the meter cable can be used\n"
        "  convert    Save a table file in another format (text, XML, CSV, XLSX)\n"
        "  tests      Find a table file's insulation tests: R(1 min), DAR, PI, a verdict\n"
        "  history    File a table file's tests under an asset; list and export the history\n"
        "  report     Render a table file as the data report (PDF, HTML, text, CSV)\n"
        "  chart      Draw a table file's trend chart (PNG, SVG, BMP)\n"
        "  decode     Run a capture through the decoder and print its records\n"
        "  simulate   Write the simulated meter's session as a capture\n"
        "\n"
        "Options:\n"
        "  -h, --help     Print this help and exit\n"
        "  --version      Print the version and exit\n"
        "\n"
        "'irx900-cli COMMAND --help' describes a command's options. Data goes to standard output,\n"
        "messages to standard error; -q (--quiet) after the command silences the messages.\n"
        "Exit status: 0 success, 1 failure at run time (a file, the device), 2 bad usage.\n");
    return text;
}

// Runs the command; nullopt when the name is no command.
std::optional<int> run(std::string_view command, std::span<char* const> args) {
    // Bytes of a file for standard output go straight to it; text goes through std::cout, which
    // main flushes at the end. A command uses one or the other.
    irx::files::FdSink standardOutput(STDOUT_FILENO,
                                      irx::text::translate("irx::cli", "standard output"));
    const irx::cli::StandardStreams streams{std::cout, standardOutput, std::cerr,
                                            irx::cli::isTerminal(STDOUT_FILENO)};
    if (command == "decode")
        return irx::cli::runDecode(args, std::cin, std::cout);
    if (command == "simulate")
        return irx::cli::runSimulate(args, std::cout);
    if (command == "devices")
        return irx::cli::runDevices(args, std::cout);
    if (command == "convert")
        return irx::cli::runConvert(args, streams);
    if (command == "tests")
        return irx::cli::runTests(args, std::cout);
#ifdef IRX_CLI_REPORT
    // Making the writer starts no GUI application: that happens inside the returned function, when
    // a PDF is really written.
    if (command == "history")
        return irx::cli::runHistory(args, std::cout, std::cerr, irx::cli::historyRecordPdfWriter());
#else
    if (command == "history")
        return irx::cli::runHistory(args, std::cout, std::cerr);
#endif
#ifdef IRX_CLI_DEVICE
    if (command == "capture")
        return irx::cli::runCapture(args, std::cout, std::cerr);
    if (command == "record")
        return irx::cli::runRecord(args, streams);
#endif
#ifdef IRX_CLI_REPORT
    if (command == "report")
        return irx::cli::runReport(args, streams);
#endif
#ifdef IRX_CLI_CHART
    if (command == "chart")
        return irx::cli::runChart(args, streams);
#endif
    // A command left out by the macros ends here too. No status is made up for it: main words the
    // message and returns 2.
    return std::nullopt;
}

// What the user typed, bounded, for a message that quotes it.
std::string_view quoted(std::string_view text) {
    // substr stops at the end of a shorter text, so only the bytes after the 60th are dropped. The
    // result is a view into the argument, not a copy.
    return text.substr(0, 60);
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the first input or output on the standard streams. From here on std::cout
    // keeps its own buffer, which is why the paths below flush it before they judge or report
    // anything.
    std::ios::sync_with_stdio(false);
    // A reader of standard output that goes away (`| head`) makes a write fail, which is
    // reported with exit status 1, rather than killing the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
#ifdef IRX_CLI_CATALOG
    // Before the first message is composed, the usage text included, or that message would come
    // out in English.
    irx::cli::installMessageCatalog();
#endif
    // Help that nobody asked for is an error: it goes to standard error with status 2, while
    // --help below prints the same text to standard output with 0.
    if (argc < 2) {
        std::cerr << usage();
        return 2;
    }
    const std::string_view command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << usage();
        return 0;
    }
    if (command == "--version") {
        std::cout << "irx900-cli " IRX_VERSION "\n";
        return 0;
    }
    // argc is at least 2 here, so the length cannot go below zero: 'irx900-cli convert a b' has
    // argc 4 and gives the 2 arguments from argv[2] on, a command alone gives an empty span.
    const std::span<char* const> args(argv + 2, static_cast<std::size_t>(argc - 2));
#ifndef IRX_CLI_DRAWING
    // Drawing is done by the window's package; this program needs no display libraries.
    if (irx::cli::needsDrawing(command, args)) {
        const std::optional<std::filesystem::path> drawing = irx::cli::drawingProgram();
        if (!drawing) {
            std::cerr << "irx900-cli " << command << ": "
                      << irx::text::translate("irx::cli",
                                              "drawing reports, charts and PDF records needs the "
                                              "irx900 package (the window's drawing); install it")
                      << "\n";
            return 1;
        }
        // The other program gets the whole argv, command name included. If the call comes back,
        // its result is printed as an error message and the run counts as failed.
        std::cerr << "irx900-cli " << command << ": " << irx::cli::runDrawingProgram(*drawing, argv)
                  << "\n";
        return 1;
    }
#endif
    try {
        const std::optional<int> status = run(command, args);
        if (!status) {
            // The first character picks the wording: '--foo' is reported as an unknown option,
            // 'foo' as no command.
            const std::string unknown =
                command.starts_with('-') ? irx::text::translate("irx::cli", "unknown option '%1'")
                                         : irx::text::translate("irx::cli", "'%1' is no command");
            std::cerr << "irx900-cli: " << irx::text::fillIn(unknown, {quoted(command)}) << "\n"
                      << irx::text::translate("irx::cli", "Try 'irx900-cli --help'.") << "\n";
            return 2;
        }
        // Buffered text may fail to be written only now, on a full disk for example. Flushing
        // before the test makes such a failure show in the stream's state, and it then outweighs
        // the status the command returned.
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "irx900-cli " << command << ": "
                      << irx::text::translate("irx::cli", "could not write the output") << "\n";
            return 1;
        }
        return *status;
    } catch (const irx::cli::HelpRequested& help) {
        // Here the exception carries the help text of a command, not a failure, so it goes to
        // standard output with status 0. Handlers are tried in order, so the one for
        // std::exception has to stay last.
        std::cout << help.what();
        return 0;
    } catch (const irx::cli::UsageError& e) {
        // What the command printed before it threw goes out ahead of the message, which keeps the
        // two in order on a terminal.
        std::cout.flush();
        std::cerr << "irx900-cli " << command << ": " << e.what() << "\n"
                  << irx::text::fillIn(
                         irx::text::translate("irx::cli", "Try 'irx900-cli %1 --help'."), {command})
                  << "\n";
        return 2;
    } catch (const std::exception& e) {
        // Failures at run time, such as a std::system_error for a file, end here with status 1 and
        // without the hint at --help.
        std::cout.flush();
        std::cerr << "irx900-cli " << command << ": " << e.what() << "\n";
        return 1;
    }
}
