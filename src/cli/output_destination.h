#pragma once

#include <functional>
#include <string>

#include "files/io/byte_sink.h"

namespace irx::cli {

// Where a command writes its file: OUT, replaced safely once the new file is complete, or
// standard output when OUT is `-`, which cannot be replaced and gets the bytes as they come.
class Destination {
  public:
    // `standardOutput` takes the bytes of `-`.
    Destination(std::string out, files::ByteSink& standardOutput);

    bool isStandardOutput() const { return out_ == "-"; }
    // OUT as the user gave it.
    const std::string& out() const { return out_; }
    // OUT as a message names it: the file, or "standard output".
    std::string shown() const;
    // Where the bytes of `-` go, for a writer that hands them on piece by piece as they come.
    files::ByteSink& standardOutput() const { return standardOutput_; }

    // Writes through `write`; a file is replaced only when `write` returned true (false: stopped
    // half way). Failures throw.
    bool writeBytes(const std::function<bool(files::ByteSink&)>& write) const;
    // For a writer that takes only a path (and replaces that file safely itself): the file, or
    // for standard output a scratch file in the temporary folder, copied out and removed.
    void writeFile(const std::function<void(const std::string& path)>& write) const;

  private:
    std::string out_;
    files::ByteSink& standardOutput_;
};

}  // namespace irx::cli
