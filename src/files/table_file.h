#pragma once

#include <span>
#include <string>
#include <string_view>

#include "files/io/work_progress.h"
#include "files/table_columns.h"
#include "notice/notices.h"
#include "recording/measurement_table.h"
#include "text/time_text.h"
#include "text/translation.h"

namespace irx::files {

enum class TableFileFormat { Text, Xml, Csv, Xlsx };

// The format a file name selects by its extension alone, in any letter case: ".xml" is the XML
// datapacket, ".csv" and ".xlsx" the exports for spreadsheets (written, never read); every
// other name (".xls", ".txt", ".xml.txt", none) is tab-separated text.
TableFileFormat tableFileFormat(std::string_view fileName);

// The texts the user sees after a save or a failed load, in the user's language
// (text::translate).
std::string savedMessage(std::string_view fileName);
std::string notSavedMessage(std::string_view fileName);
// A table XML file that could not be written, as the standard error box words it.
std::string cannotCreateMessage(std::string_view fileName, std::string_view reason);
// A spreadsheet export chosen for loading.
std::string notLoadableMessage(std::string_view fileName);
inline constexpr std::string_view kLoadFailedMessage =
    IRX_TR_NOOP("irx::files", "Failed to Load File!");
inline constexpr std::string_view kLoadFailedTitle = "Error";
// kLoadFailedMessage in the user's language.
std::string loadFailedMessage();

// How a save ended; `reason` says why one failed (the user sees notSavedMessage). `cancelled`: its
// progress stopped it (not ok, and nothing told).
struct SaveResult {
    bool ok = true;
    std::string reason;
    bool cancelled = false;

    explicit operator bool() const { return ok; }
};

// Writes the table in the format the name selects and reports the outcome. The file is replaced
// safely: the old one stays untouched unless the new one was written completely. A save is told
// as a Message, savedMessage. A text or spreadsheet file that cannot be written says
// notSavedMessage (the spreadsheets' with the reason on a line of its own); an XML file is a
// Failure, cannotCreateMessage.
// `decimalSep` is the separator of the value texts, which the spreadsheets' SI column reads; empty
// for the locale's (text::GetDecimalSeparator).
// `progress` hears of every few thousand records and once more before the file is replaced
// (io/work_progress.h); when it stops the save, the old file stays as it was, the temporary file
// is removed and nothing is told.
SaveResult SaveTableFile(const recording::MeasurementTable& table, const std::string& fileName,
                         const text::TimeTextFormat& timeFormat, notice::Notices& notices,
                         std::string_view decimalSep = {}, const WorkProgress& progress = {});

// Reads the file in the format the name selects. A text file adds its records to the table and
// keeps those before a failing line; an XML file replaces the table's records only when it was
// read completely. A failure is told as a SystemError, loadFailedMessage(); a success says
// nothing. A ".csv" or ".xlsx" name is refused unread, with notLoadableMessage.
// `progress` hears of the bytes read, before the first piece and after each; when it stops the
// load nothing is told, an XML file leaves the table as it was, and the records a text file added
// so far stay, as before a failing line (a caller that must undo them loads into a table of its
// own).
LoadResult LoadTableFile(const std::string& fileName, recording::MeasurementTable& table,
                         bool emptyFirst, const text::TimeTextFormat& timeFormat,
                         notice::Notices& notices, const WorkProgress& progress = {});

}  // namespace irx::files
