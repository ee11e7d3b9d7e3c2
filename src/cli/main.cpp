#include <cstdio>
#include <exception>
#include <iostream>
#include <span>
#include <string_view>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "link/capture_file.h"

namespace {

constexpr std::string_view kUsage =
    "usage: irx900-cli <command> [options]\n"
    "\n"
    "commands:\n"
    "  decode [--trace] [--decimal-sep S] [--no-repeat] [--limit N] [FILE]\n"
    "      Runs a capture (FILE or standard input) through reassembly, interpretation and the\n"
    "      recording policy; prints the records, and with --trace one line per frame.\n"
    "  simulate [--seconds N]\n"
    "      Writes the simulated meter's session as a capture to standard output.\n"
    "  convert IN OUT\n"
    "      Loads a table file and saves it in the format OUT's extension selects (.xml: XML,\n"
    "      otherwise tab-separated text).\n"
#ifdef IRX_CLI_DEVICE
    "  capture [--out FILE] [--seconds N]\n"
    "      Writes the cable's raw input reports as a capture (standard output without --out).\n"
    "  record (--demo | --replay FILE | the cable) --out FILE [--limit N] [--interval S]\n"
    "         [--no-repeat] [--seconds N]\n"
    "      Logs readings headless under the recording policy; writes the table (.xml: XML,\n"
    "      otherwise text) at the end or on Ctrl-C; progress on standard error.\n"
#endif
#ifdef IRX_CLI_REPORT
    "  report IN OUT\n"
    "      Renders a saved table (.xls, .txt, .xml) as the data report to OUT: .pdf, .html,\n"
    "      .txt or .csv.\n"
#endif
    ;

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc < 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") {
        (argc < 2 ? std::cerr : std::cout) << kUsage;
        return argc < 2 ? 2 : 0;
    }
    const std::string_view command = argv[1];
    const std::span<char* const> args(argv + 2, static_cast<std::size_t>(argc - 2));
    try {
        int status = 2;
        if (command == "decode") {
            status = irx::cli::runDecode(args, std::cin, std::cout);
        } else if (command == "simulate") {
            status = irx::cli::runSimulate(args, std::cout);
        } else if (command == "convert") {
            status = irx::cli::runConvert(args, std::cout);
#ifdef IRX_CLI_DEVICE
        } else if (command == "capture") {
            status = irx::cli::runCapture(args, std::cout, std::cerr);
        } else if (command == "record") {
            status = irx::cli::runRecord(args, std::cerr);
#endif
#ifdef IRX_CLI_REPORT
        } else if (command == "report") {
            status = irx::cli::runReport(args, std::cout);
#endif
        } else {
            std::cerr << "irx900-cli: unknown command '" << command << "'\n" << kUsage;
            return 2;
        }
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "irx900-cli: could not write the output\n";
            return 2;
        }
        return status;
    } catch (const irx::cli::UsageError& e) {
        std::cerr << "irx900-cli " << command << ": " << e.what() << "\n" << kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "irx900-cli " << command << ": " << e.what() << "\n";
        return 2;
    }
}
