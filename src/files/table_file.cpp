/*
 * Saves and loads a measurement table, with the file name alone deciding the format, and turns
 * each outcome into a result and, unless it was cancelled, a notice for the user. A save streams
 * the table through the format's writer, and the text, XML and CSV ones write into a temporary
 * file that replaces the target only on commit. A load reads the file in pieces and feeds them to
 * a text or XML loader, whose finish() or abandon() gives the result. Progress callbacks run
 * through both paths and can stop either one.
 */
#include "files/table_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "files/export/table_csv_writer.h"
#include "files/export/table_xlsx_writer.h"
#include "files/io/safe_file_writer.h"
#include "files/text/table_text_file.h"
#include "files/xml/table_xml_file.h"
#include "text/regional_settings.h"
#include "text/system_error_text.h"
#include "text/translation.h"

namespace irx::files {
namespace {

constexpr std::size_t kPieceBytes = std::size_t{256} * 1024;

// How a read in pieces ended: the system's reason when the file could not be read, or stopped by
// its progress.
struct PieceReading {
    // Empty both after a complete read and when `take` said stop, so a caller learns of refused
    // content from its loader, not from here.
    std::string error;
    bool cancelled = false;
};

// Reads the file piece by piece into one buffer, handing each piece to `take` until it says
// stop; a reused buffer of cache size costs neither the memory of the whole file nor a page
// fault for each of its pages. `progress` hears of the bytes read before the first piece and
// after each.
template <typename Take>
PieceReading readInPieces(const std::string& fileName, Take take, const WorkProgress& progress) {
    // Non-blocking, so that a FIFO or a device is refused at once instead of waiting for data.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {text::systemErrorText(errno)};
    // Zeroed so that a mode still 0 below means fstat itself failed. Only then does errno hold the
    // reason, and it is read before close() can change it.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        std::string reason = info.st_mode == 0 ? text::systemErrorText(errno)
                             : S_ISDIR(info.st_mode)
                                 ? text::translate("irx::files", "a folder, not a file")
                                 : text::translate("irx::files", "not a regular file");
        ::close(fd);
        return {reason};
    }
    const auto fileBytes = static_cast<std::uint64_t>(info.st_size);
    std::uint64_t bytesRead = 0;
    PieceReading reading;
    // Asks before each read, so a stop after the last piece still counts as cancelled. A 600 KiB
    // file read in full pieces is told 0, 262144, 524288 and 614400 bytes, then the next read
    // returns 0 and ends the loop.
    const auto goOn = [&] {
        reading.cancelled = progress && !progress(bytesRead, fileBytes);
        return !reading.cancelled;
    };
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Left uninitialised, since only the first `got` bytes are ever handed on. The next read
    // overwrites them, so `take` must not keep views into a piece, and it must cope with pieces
    // that end anywhere in the content.
    const auto buffer = std::make_unique_for_overwrite<char[]>(kPieceBytes);
    while (goOn()) {
        const ssize_t got = ::read(fd, buffer.get(), kPieceBytes);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            reading.error = text::systemErrorText(errno);
        // End of file, a read error and a refusal by `take` all leave here. A refused piece is not
        // added to bytesRead, and progress is not told of it.
        if (got <= 0 || !take(std::string_view(buffer.get(), static_cast<std::size_t>(got)))) {
            break;
        }
        bytesRead += static_cast<std::uint64_t>(got);
    }
    ::close(fd);
    return reading;
}

}  // namespace

TableFileFormat tableFileFormat(std::string_view fileName) {
    // The folders are cut off first, so that a dot in one of them is not taken for an extension:
    // "/data/run.xml/table" has the name "table" and is text.
    const std::size_t slash = fileName.rfind('/');
    const std::string_view name =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return TableFileFormat::Text;
    std::string extension(name.substr(dot));
    // Lowers ASCII letters only, which does not depend on the locale; ".XML" and ".Xml" both
    // select Xml.
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    if (extension == ".xml")
        return TableFileFormat::Xml;
    if (extension == ".csv")
        return TableFileFormat::Csv;
    if (extension == ".xlsx")
        return TableFileFormat::Xlsx;
    return TableFileFormat::Text;
}

std::string savedMessage(std::string_view fileName) {
    return text::fillIn(text::translate("irx::files", "Save table to specified file: %1 Scuss!"),
                        {fileName});
}

std::string notSavedMessage(std::string_view fileName) {
    return text::fillIn(text::translate("irx::files", "Could not save table to specified file: %1"),
                        {fileName});
}

std::string cannotCreateMessage(std::string_view fileName, std::string_view reason) {
    return text::fillIn(text::translate("irx::files", "Cannot create file \"%1\". %2"),
                        {fileName, reason});
}

std::string notLoadableMessage(std::string_view fileName) {
    return text::fillIn(text::translate("irx::files",
                                        "Cannot open %1: .csv and .xlsx files are exports for "
                                        "spreadsheets and are not read back. Open the .xls, .xml "
                                        "or .txt file of the table instead."),
                        {fileName});
}

std::string loadFailedMessage() {
    return text::translate("irx::files", kLoadFailedMessage.data());
}

// Failures thrown while writing are caught here and come back as a SaveResult. `systemReason`
// holds the bare system text for the XML message, which names the file itself, while
// `result.reason` keeps the full text of the exception.
SaveResult SaveTableFile(const recording::MeasurementTable& table, const std::string& fileName,
                         const text::TimeTextFormat& timeFormat, notice::Notices& notices,
                         std::string_view decimalSep, const WorkProgress& progress) {
    const TableFileFormat format = tableFileFormat(fileName);
    SaveResult result;
    std::string systemReason;
    try {
        // Called only for the two spreadsheet formats, so the locale is not asked for a text or
        // XML save.
        const auto separator = [decimalSep] {
            return decimalSep.empty() ? text::GetDecimalSeparator() : std::string(decimalSep);
        };
        if (format == TableFileFormat::Xlsx) {
            writeXlsxTable(table, separator(), fileName, kXlsxRecordsPerSheet, progress);
        } else {
            // Lives inside the try block: when a writer or the progress throws, unwinding destroys
            // it and removes the temporary file before a handler below runs.
            SafeFileWriter file(fileName);
            if (format == TableFileFormat::Xml) {
                writeXmlTable(table, file, progress);
            } else if (format == TableFileFormat::Csv) {
                writeCsvTable(table, separator(), file, progress);
            } else {
                writeTextTable(table, timeFormat, file, progress);
            }
            // Must come before commit(), as this is the last point where a stop still leaves the
            // old file in place.
            noteAllWritten(progress, table.size());
            file.commit();
        }
    } catch (const WorkCancelled& e) {
        // Returns past the notices below, so a cancelled save tells the user nothing. This handler
        // and the one for system_error stand before the one for std::exception, which would
        // otherwise catch both.
        return {false, e.what(), true};
    } catch (const std::system_error& e) {
        result = {false, e.what()};
        systemReason = e.code().message();
    } catch (const std::exception& e) {
        result = {false, e.what()};
        systemReason = e.what();
    }
    if (result) {
        notices.tell(notice::Kind::Message, savedMessage(fileName));
    } else if (format == TableFileFormat::Xml) {
        notices.tell(notice::Kind::Failure, cannotCreateMessage(fileName, systemReason));
    } else if (format == TableFileFormat::Text) {
        notices.tell(notice::Kind::Message, notSavedMessage(fileName));
    } else {
        notices.tell(notice::Kind::Message, notSavedMessage(fileName) + "\n" + result.reason);
    }
    return result;
}

// A cancelled load returns its state without a notice; other failures of a readable format share
// one general message, and their reason stays in the result.
LoadResult LoadTableFile(const std::string& fileName, recording::MeasurementTable& table,
                         bool emptyFirst, const text::TimeTextFormat& timeFormat,
                         notice::Notices& notices, const WorkProgress& progress) {
    const TableFileFormat format = tableFileFormat(fileName);
    // Refused before the table is cleared, so choosing an export by mistake costs no records even
    // with `emptyFirst`.
    if (format == TableFileFormat::Csv || format == TableFileFormat::Xlsx) {
        const std::string message = notLoadableMessage(fileName);
        notices.tell(notice::Kind::SystemError, message);
        return {false, message, 0};
    }
    // Happens before the file is opened, so the former records are gone even if the load then
    // fails or is stopped.
    if (emptyFirst)
        table.clear();
    LoadResult result;
    try {
        if (format == TableFileFormat::Xml) {
            XmlTableLoader loader;
            // The loader gathers the pieces without being given the table; only finish() receives
            // it, and that call is skipped after a cancel or a read error.
            const PieceReading read = readInPieces(
                fileName, [&](std::string_view piece) { return loader.feed(piece); }, progress);
            // The table is replaced only when the whole file was read and checked.
            result = read.cancelled       ? LoadResult{false, "cancelled", 0, true}
                     : read.error.empty() ? loader.finish(table)
                                          : LoadResult{false, read.error, 0};
        } else {
            // Unlike the XML loader, this one holds the table from the start and adds records as
            // the pieces arrive.
            TextTableLoader loader(table, timeFormat);
            const PieceReading read = readInPieces(
                fileName, [&](std::string_view piece) { return loader.feed(piece); }, progress);
            // Records read before a read error stay, like those before a line it cannot take.
            if (read.cancelled) {
                // The loader makes the result here too, and the flag is set afterwards because
                // abandon() is given only a reason.
                result = loader.abandon("cancelled");
                result.cancelled = true;
            } else {
                result = read.error.empty() ? loader.finish() : loader.abandon(read.error);
            }
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes an ordinary failed load, told like the others; other
        // exceptions pass on to the caller.
        result = {false, text::translate("irx::files", "not enough memory"), 0};
    }
    if (!result && !result.cancelled)
        notices.tell(notice::Kind::SystemError, loadFailedMessage());
    return result;
}

}  // namespace irx::files
