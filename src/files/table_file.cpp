#include "files/table_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "files/safe_file_writer.h"
#include "files/system_error_text.h"
#include "files/table_text_file.h"
#include "files/table_xml_file.h"

namespace irx::files {
namespace {

constexpr std::size_t kPieceBytes = 256 * 1024;

// Reads the file piece by piece into one buffer, handing each piece to `take` until it says
// stop; a reused buffer of cache size costs neither the memory of the whole file nor a page
// fault for each of its pages. Returns the system's reason when the file cannot be read.
template <typename Take>
std::string readInPieces(const std::string& fileName, Take take) {
    // Non-blocking, so that a FIFO or a device is refused at once instead of waiting for data.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return systemErrorText(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const std::string reason = info.st_mode == 0       ? systemErrorText(errno)
                                   : S_ISDIR(info.st_mode) ? "a folder, not a file"
                                                           : "not a regular file";
        ::close(fd);
        return reason;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const auto buffer = std::make_unique_for_overwrite<char[]>(kPieceBytes);
    std::string error;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.get(), kPieceBytes);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = systemErrorText(errno);
        if (got <= 0 || !take(std::string_view(buffer.get(), static_cast<std::size_t>(got)))) {
            break;
        }
    }
    ::close(fd);
    return error;
}

}  // namespace

TableFileFormat tableFileFormat(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    const std::string_view name =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return TableFileFormat::Text;
    std::string extension(name.substr(dot));
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return extension == ".xml" ? TableFileFormat::Xml : TableFileFormat::Text;
}

std::string savedMessage(std::string_view fileName) {
    return "Save table to specified file: " + std::string(fileName) + " Scuss!";
}

std::string notSavedMessage(std::string_view fileName) {
    return "Could not save table to specified file: " + std::string(fileName);
}

SaveResult SaveTableFile(const recording::MeasurementTable& table, const std::string& fileName,
                         std::span<const Field> columns, const TimeTextFormat& timeFormat,
                         FileOutcomeReporter& reporter) {
    SaveResult result;
    try {
        SafeFileWriter file(fileName);
        if (tableFileFormat(fileName) == TableFileFormat::Xml) {
            writeXmlTable(table, file);
        } else {
            writeTextTable(table, columns, timeFormat, file);
        }
        file.commit();
    } catch (const std::exception& e) {
        result = {false, e.what()};
    }
    reporter.showMessage(result ? savedMessage(fileName) : notSavedMessage(fileName));
    return result;
}

LoadResult LoadTableFile(const std::string& fileName, recording::MeasurementTable& table,
                         bool emptyFirst, const TimeTextFormat& timeFormat,
                         FileOutcomeReporter& reporter) {
    if (emptyFirst)
        table.clear();
    LoadResult result;
    try {
        if (tableFileFormat(fileName) == TableFileFormat::Xml) {
            XmlTableLoader loader;
            const std::string error =
                readInPieces(fileName, [&](std::string_view piece) { return loader.feed(piece); });
            // The table is replaced only when the whole file was read and checked.
            result = error.empty() ? loader.finish(table) : LoadResult{false, error, 0};
        } else {
            TextTableLoader loader(table, timeFormat);
            const std::string error =
                readInPieces(fileName, [&](std::string_view piece) { return loader.feed(piece); });
            // Records read before a read error stay, like those before a line it cannot take.
            result = error.empty() ? loader.finish() : loader.abandon(error);
        }
    } catch (const std::bad_alloc&) {
        result = {false, "not enough memory", 0};
    }
    if (!result)
        reporter.loadFailed();
    return result;
}

}  // namespace irx::files
