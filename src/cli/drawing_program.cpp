/*
 * Works out from the bare arguments whether a command has to be drawn, looks for the drawing
 * program in two folders, and replaces the running process with it. The three steps share no
 * state: the path found by the search is what the last step executes, so an empty search result
 * has to be dealt with in between.
 */
#include "cli/drawing_program.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>

#include "text/system_error_text.h"
#include "text/translation.h"

namespace irx::cli {
namespace {

constexpr std::string_view kDrawingProgramName = "irx900-cli-draw";

bool endsWithPdf(std::string_view text) {
    if (text.size() < 4)
        return false;
    std::string end(text.substr(text.size() - 4));
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 would give as plain char.
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return end == ".pdf";
}

}  // namespace

bool needsDrawing(std::string_view command, std::span<char* const> args) {
    if (command == "report" || command == "chart")
        return true;
    // history export ASSET OUT: a PDF record is drawn.
    if (command != "history" || args.empty() || std::string_view(args[0]) != "export")
        return false;
    // Options are not parsed here, so an argument ending in .pdf counts wherever it stands after
    // "export".
    return std::any_of(args.begin() + 1, args.end(),
                       [](const char* arg) { return endsWithPdf(arg); });
}

std::optional<std::filesystem::path> drawingProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = self.parent_path() / kDrawingProgramName;
        if (::access(beside.c_str(), X_OK) == 0)
            return beside;
    }
    const std::filesystem::path installed =
        std::filesystem::path(IRX_LIBEXEC_DIR) / kDrawingProgramName;
    if (::access(installed.c_str(), X_OK) == 0)
        return installed;
    return std::nullopt;
}

std::string runDrawingProgram(const std::filesystem::path& program, char** argv) {
    ::execv(program.c_str(), argv);
    // execv returns only on failure, and errno is read at once, before another call can change it.
    const std::string reason = text::systemErrorText(errno);
    return text::fillIn(text::translate("irx::cli", "cannot run %1: %2"),
                        {program.string(), reason});
}

}  // namespace irx::cli
