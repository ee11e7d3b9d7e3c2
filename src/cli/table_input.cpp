#include "cli/table_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "files/io/safe_file_writer.h"
#include "files/table_file.h"
#include "text/system_error_text.h"
#include "text/translation.h"

namespace irx::cli {
namespace {

// An XML table starts with markup, after an optional byte-order mark and blanks; anything else
// is read as a text table.
bool looksLikeXml(std::string_view head) {
    if (head.starts_with("\xEF\xBB\xBF"))
        head.remove_prefix(3);
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && head[first] == '<';
}

// Standard input copied to a temporary file that the loaders can open by name (they choose the
// format by the extension and refuse pipes); removed when it goes out of scope.
class SpooledInput {
  public:
    SpooledInput() {
        std::vector<char> buffer(1 << 16);
        std::string head;
        std::string pending;
        ssize_t got = 0;
        // The format is known from the first bytes; the name has to carry it before they go on.
        while (head.size() < 64 && (got = readSome(buffer)) > 0)
            head.append(buffer.data(), static_cast<std::size_t>(got));
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") +
                              "/irx900-stdin-XXXXXX" + (looksLikeXml(head) ? ".xml" : ".xls");
        const int fd = ::mkstemps(pattern.data(), 4);
        if (fd < 0)
            cannotSpool(errno);
        name_ = pattern;
        int error = files::writeFully(fd, head);
        while (error == 0 && (got = readSome(buffer)) > 0)
            error = files::writeFully(fd, {buffer.data(), static_cast<std::size_t>(got)});
        const int readError = got < 0 ? errno : 0;
        ::close(fd);
        // A constructor that throws runs no destructor.
        if (error != 0 || readError != 0)
            ::unlink(name_.c_str());
        if (error != 0)
            cannotSpool(error);
        if (readError != 0) {
            throw std::runtime_error(
                text::fillIn(text::translate("irx::cli", "cannot read standard input: %1"),
                             {text::systemErrorText(readError)}));
        }
    }
    ~SpooledInput() { ::unlink(name_.c_str()); }
    SpooledInput(const SpooledInput&) = delete;
    SpooledInput& operator=(const SpooledInput&) = delete;

    const std::string& name() const { return name_; }

  private:
    [[noreturn]] static void cannotSpool(int error) {
        throw std::runtime_error(
            text::fillIn(text::translate("irx::cli", "cannot spool standard input: %1"),
                         {text::systemErrorText(error)}));
    }
    static ssize_t readSome(std::vector<char>& buffer) {
        ssize_t got = 0;
        do {
            got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        } while (got < 0 && errno == EINTR);
        return got;
    }

    std::string name_;
};

}  // namespace

recording::MeasurementTable loadTableFile(const std::string& input,
                                          const text::TimeTextFormat& timeFormat) {
    std::optional<SpooledInput> spooled;
    if (input == "-")
        spooled.emplace();
    const std::string& name = spooled ? spooled->name() : input;
    notice::NoNotices quiet;  // the caller says what a failed load means
    recording::MeasurementTable table;
    const files::LoadResult loaded = files::LoadTableFile(name, table, false, timeFormat, quiet);
    if (!loaded) {
        const std::string source = spooled ? text::translate("irx::cli", "standard input") : input;
        throw std::runtime_error(text::fillIn(text::translate("irx::cli", "cannot load %1: %2"),
                                              {source, loaded.reason}));
    }
    return table;
}

}  // namespace irx::cli
