#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "recording/measurement_table.h"

// The data report's page: A4 portrait, four bands, every length in millimetres. The report
// paints its own margins, so printers and PDF writers are set to full-page mode.
namespace irx::report {

inline constexpr double kPageWidthMm = 210.0;
inline constexpr double kPageHeightMm = 297.0;
inline constexpr double kMarginMm = 10.0;
inline constexpr double kBandWidthMm = 189.97;

// The records' pages have the first four; the test results pages after them, the page header,
// a heading, the results' column titles, a band a test and the footer.
enum class BandKind : std::uint8_t {
    PageHeader,
    ColumnHeader,
    Detail,
    PageFooter,
    ResultsHeading,
    ResultsColumnHeader,
    TestResult,
};

inline constexpr double kPageHeaderHeightMm = 10.58;
inline constexpr double kColumnHeaderHeightMm = 10.58;
inline constexpr double kDetailHeightMm = 6.61;
inline constexpr double kPageFooterHeightMm = 10.58;

// How many detail bands fit between the column header and the footer.
constexpr int detailBandsThatFit() {
    const double room = kPageHeightMm - 2 * kMarginMm - kPageHeaderHeightMm -
                        kColumnHeaderHeightMm - kPageFooterHeightMm;
    int rows = 0;
    while ((rows + 1) * kDetailHeightMm <= room)
        ++rows;
    return rows;
}
inline constexpr int kDetailRowsPerPage = 37;
static_assert(detailBandsThatFit() == kDetailRowsPerPage);

// Band tops on the paper. The footer sits at the foot of the page whatever the detail count.
inline constexpr double kPageHeaderTopMm = kMarginMm;
inline constexpr double kColumnHeaderTopMm = kPageHeaderTopMm + kPageHeaderHeightMm;
inline constexpr double kFirstDetailTopMm = kColumnHeaderTopMm + kColumnHeaderHeightMm;
inline constexpr double kPageFooterTopMm = kPageHeightMm - kMarginMm - kPageFooterHeightMm;

constexpr double detailTopMm(int rowOnPage) {
    return kFirstDetailTopMm + rowOnPage * kDetailHeightMm;
}

// Text colours: two system colours and plain blue.
enum class TextColour : std::uint8_t { WindowText, ToolTipText, Blue };

// What a text is on the page; each role has one font.
enum class TextStyle : std::uint8_t {
    Title,         // " TEST DATA REPORT"
    DateLabel,     // "Print Date:"
    Date,          // the print date, and the dates of the records
    ColumnTitle,   // "No", "Time", ...
    Field,         // a field of a detail line
    PageLabel,     // "The Page"
    PageNumber,    // the current page
    OfLabel,       // "Of"
    PageCount,     // Allpage
    Heading,       // "Test results"
    ResultsTitle,  // "R(1 min)", ...: the results' titles stand out from the figures under them
};
inline constexpr std::size_t kTextStyleCount = 11;

struct TextFont {
    std::string_view family;
    double pointSize;
    bool bold;
    bool underline;
    TextColour colour;
};

inline constexpr std::string_view kReportFontFamily = "Arial";

constexpr TextFont textFont(TextStyle style) {
    constexpr std::string_view arial = kReportFontFamily;
    switch (style) {
        case TextStyle::Title:
            return {arial, 14, true, true, TextColour::Blue};
        case TextStyle::DateLabel:
        case TextStyle::Date:
            return {arial, 7, false, false, TextColour::WindowText};
        case TextStyle::ColumnTitle:
        case TextStyle::Field:
        case TextStyle::OfLabel:
            return {arial, 10, false, false, TextColour::WindowText};
        case TextStyle::PageLabel:
            return {arial, 10, false, false, TextColour::ToolTipText};
        case TextStyle::PageNumber:
            return {arial, 8, false, false, TextColour::Blue};
        case TextStyle::PageCount:
            return {arial, 9, false, false, TextColour::Blue};
        case TextStyle::Heading:
            return {arial, 12, true, false, TextColour::WindowText};
        case TextStyle::ResultsTitle:
            return {arial, 10, true, false, TextColour::WindowText};
    }
    return {arial, 10, false, false, TextColour::WindowText};
}

// Page header: the title is centred across the band in a box of fixed size; the other texts
// size themselves to their text and are left-aligned. Positions are from the band's corner.
inline constexpr std::string_view kTitleText = " TEST DATA REPORT";
inline constexpr double kTitleBoxWidthMm = 78.32;
inline constexpr double kTitleBoxHeightMm = 6.61;
inline constexpr double kTitleTopMm = 2.12;
inline constexpr std::string_view kDateLabelText = "Print Date:";
inline constexpr double kDateLabelLeftMm = 158.75;
inline constexpr double kDateLeftMm = 171.45;
inline constexpr double kDateTopMm = 5.29;
// When the records carry dates, the page header names them in the print date's style, on its
// line at the band's left, clear of the centred title: "Recorded 2026-12-14", or
// "Recorded 2026-12-14 to 2026-12-15" for records of several days.
inline constexpr std::string_view kRecordedLabelText = "Recorded ";
inline constexpr std::string_view kRecordedRangeText = " to ";
inline constexpr double kRecordedLeftMm = 8.47;
inline constexpr double kRecordedTopMm = kDateTopMm;

// Column header and detail band, one entry a column in field order.
struct ColumnPlace {
    recording::Field field;
    std::string_view title;
    double titleLeftMm;
    double fieldLeftMm;
    double fieldTopMm;
};
inline constexpr double kColumnTitleTopMm = 4.23;
inline constexpr std::array<ColumnPlace, recording::kFieldCount> kColumns{{
    {recording::Field::No, "No", 8.47, 8.47, 2.12},
    {recording::Field::Time, "Time", 33.87, 33.87, 2.12},
    {recording::Field::Value, "Value", 64.29, 65.62, 2.12},
    {recording::Field::Unit, "Unit", 99.48, 99.48, 2.12},
    {recording::Field::V_Range, "Function", 123.83, 123.83, 1.59},
    {recording::Field::I_Range, "Remark", 162.98, 164.04, 2.12},
}};
constexpr bool columnsInFieldOrder() {
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        if (kColumns[i].field != static_cast<recording::Field>(i))
            return false;
    }
    return true;
}
static_assert(columnsInFieldOrder(), "detail texts are made in field order");

// Page footer.
inline constexpr double kFooterTopMm = 4.23;
inline constexpr std::string_view kPageLabelText = "The Page";
inline constexpr double kPageLabelLeftMm = 8.47;
inline constexpr double kPageNumberLeftMm = 24.34;
inline constexpr std::string_view kOfLabelText = "Of";
inline constexpr double kOfLabelLeftMm = 31.75;
inline constexpr double kPageCountLeftMm = 37.04;

// DataReportPages as the print button works it out from the record count: 1 for 0 to 37
// records, otherwise the count divided by 37, rounded up.
constexpr std::int32_t dataReportPages(std::size_t recordCount) {
    const auto rows = static_cast<std::size_t>(kDetailRowsPerPage);
    if (recordCount <= rows)
        return 1;
    return static_cast<std::int32_t>(recordCount / rows + (recordCount % rows != 0 ? 1 : 0));
}

// The pages the report produces for `recordCount` records: one with the headers and footer even
// when there is no record.
constexpr std::size_t reportPageCount(std::size_t recordCount) {
    const auto rows = static_cast<std::size_t>(kDetailRowsPerPage);
    return recordCount == 0 ? 1 : (recordCount + rows - 1) / rows;
}

}  // namespace irx::report
