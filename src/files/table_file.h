#pragma once

#include <span>
#include <string>
#include <string_view>

#include "files/table_columns.h"
#include "recording/measurement_table.h"
#include "text/time_text.h"

namespace irx::files {

enum class TableFileFormat { Text, Xml, Csv, Xlsx };

// The format a file name selects by its extension alone, in any letter case: ".xml" is the XML
// datapacket, ".csv" and ".xlsx" the exports for spreadsheets (written, never read); every
// other name (".xls", ".txt", ".xml.txt", none) is tab-separated text.
TableFileFormat tableFileFormat(std::string_view fileName);

// The texts the user sees after a save or a failed load.
std::string savedMessage(std::string_view fileName);
std::string notSavedMessage(std::string_view fileName);
// A table XML file that could not be written, as the standard error box words it.
std::string cannotCreateMessage(std::string_view fileName, std::string_view reason);
// A spreadsheet export chosen for loading.
std::string notLoadableMessage(std::string_view fileName);
inline constexpr std::string_view kLoadFailedMessage = "Failed to Load File!";
inline constexpr std::string_view kLoadFailedTitle = "Error";

// How the outcome of a save or load reaches the user; the main window shows message boxes.
class FileOutcomeReporter {
  public:
    virtual ~FileOutcomeReporter() = default;
    // A plain message box (the application's title, no icon, OK) with this text.
    virtual void showMessage(std::string_view text) = 0;
    // The error box kLoadFailedMessage under kLoadFailedTitle, with an error icon and OK,
    // owned by no window.
    virtual void loadFailed() = 0;
    // A file refused before reading, with a text that says why, in the same box; a reporter
    // without a place for the text says kLoadFailedMessage.
    virtual void loadRefused(std::string_view text) {
        static_cast<void>(text);
        loadFailed();
    }
    // The program's standard error box, for an error that the save does not handle itself.
    virtual void standardError(std::string_view text) { showMessage(text); }
};

// How a save ended; `reason` says why one failed (the user sees notSavedMessage).
struct SaveResult {
    bool ok = true;
    std::string reason;

    explicit operator bool() const { return ok; }
};

// Writes the table in the format the name selects and reports the outcome. The file is replaced
// safely: the old one stays untouched unless the new one was written completely. A text or
// spreadsheet file that cannot be written says notSavedMessage (the spreadsheets' with the reason
// on a line of its own); an XML file says cannotCreateMessage in the standard error box.
// `decimalSep` is the separator of the value texts, which the spreadsheets' SI column reads; empty
// for the locale's (text::GetDecimalSeparator).
SaveResult SaveTableFile(const recording::MeasurementTable& table, const std::string& fileName,
                         const text::TimeTextFormat& timeFormat, FileOutcomeReporter& reporter,
                         std::string_view decimalSep = {});

// Reads the file in the format the name selects. A text file adds its records to the table and
// keeps those before a failing line; an XML file replaces the table's records only when it was
// read completely. A failure is reported with loadFailed(); a success says nothing. A ".csv" or
// ".xlsx" name is refused unread, with notLoadableMessage.
LoadResult LoadTableFile(const std::string& fileName, recording::MeasurementTable& table,
                         bool emptyFirst, const text::TimeTextFormat& timeFormat,
                         FileOutcomeReporter& reporter);

}  // namespace irx::files
