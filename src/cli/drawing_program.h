#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace irx::cli {

// The commands that paint (report, chart, and history export to a PDF) need the window's
// drawing libraries. They live in a program of their own, irx900-cli-draw, installed with the
// window, so that irx900-cli itself runs on a machine without a display or its libraries.

// Whether the command line (without the program's name) asks for drawing.
bool needsDrawing(std::string_view command, std::span<char* const> args);

// The drawing program: beside this one (the build tree), else where the window's package puts
// it; nullopt when neither is there.
std::optional<std::filesystem::path> drawingProgram();

// Runs the drawing program in this process's place with the same arguments. Returns only when
// it cannot: with the reason in words.
std::string runDrawingProgram(const std::filesystem::path& program, char** argv);

}  // namespace irx::cli
