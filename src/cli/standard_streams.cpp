#include "cli/standard_streams.h"

#include "text/translation.h"

namespace irx::cli {

void addQuietOption(CommandLine& line, bool& quiet) {
    line.flag("-q,--quiet", quiet,
              text::translate("irx::cli", "Print no messages on standard error, only errors"));
}

std::ostream& messagesTo(std::ostream& err, bool quiet) {
    // A stream without a buffer drops whatever it is given.
    static std::ostream nowhere(nullptr);
    return quiet ? nowhere : err;
}

}  // namespace irx::cli
