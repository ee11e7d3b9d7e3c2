/*
 * Lays out one page of the data report at a time as bands of placed texts, with positions in
 * millimetres. DataReport::page() gives the record pages first and the results pages after them;
 * both kinds get the same header and footer, and the bands between come from the table's rows or
 * from ResultsPages. The header's dates and the results pages are worked out once, in the
 * constructor, while the rows are read from the table at each call. The table's GBK texts are
 * turned into UTF-8 on the way.
 */
#include "report/data_report.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "recording/record_date.h"
#include "text/gbk.h"

namespace irx::report {
namespace {

// The horizontal place is counted from the left margin and the vertical one from the top of the
// band, so callers pass offsets and get a place on the page.
PlacedText text(TextStyle style, double bandTopMm, double leftMm, double topMm,
                std::string content) {
    return {style, kMarginMm + leftMm, bandTopMm + topMm, std::move(content)};
}

// "Recorded 2026-12-14", "Recorded 2026-12-14 to 2026-12-15", or nothing.
std::string recordedText(const std::optional<recording::DateSpan>& dates) {
    // The empty text is what makes pageHeader() leave the recorded line out.
    if (!dates)
        return {};
    std::string text(kRecordedLabelText);
    text += recording::isoDateText(dates->first);
    if (dates->last != dates->first) {
        text += kRecordedRangeText;
        text += recording::isoDateText(dates->last);
    }
    return text;
}

PlacedBand pageHeader(const DataReportSettings& settings, const std::string& recorded) {
    PlacedBand band{BandKind::PageHeader, kPageHeaderTopMm, kPageHeaderHeightMm, {}};
    band.texts.reserve(4);
    // Centred within the band's width; text() adds the margin, so it must not be counted in here
    // as well.
    PlacedText title = text(TextStyle::Title, band.topMm, (kBandWidthMm - kTitleBoxWidthMm) / 2,
                            kTitleTopMm, std::string(kTitleText));
    title.boxWidthMm = kTitleBoxWidthMm;
    title.boxHeightMm = kTitleBoxHeightMm;
    band.texts.push_back(std::move(title));
    band.texts.push_back(text(TextStyle::DateLabel, band.topMm, kDateLabelLeftMm, kDateTopMm,
                              std::string(kDateLabelText)));
    band.texts.push_back(
        text(TextStyle::Date, band.topMm, kDateLeftMm, kDateTopMm, settings.printDate));
    // Last, so that the texts before it keep their places in the exports.
    if (!recorded.empty()) {
        band.texts.push_back(
            text(TextStyle::Date, band.topMm, kRecordedLeftMm, kRecordedTopMm, recorded));
    }
    return band;
}

PlacedBand columnHeader() {
    PlacedBand band{BandKind::ColumnHeader, kColumnHeaderTopMm, kColumnHeaderHeightMm, {}};
    band.texts.reserve(kColumns.size());
    for (const ColumnPlace& column : kColumns) {
        band.texts.push_back(text(TextStyle::ColumnTitle, band.topMm, column.titleLeftMm,
                                  kColumnTitleTopMm, std::string(column.title)));
    }
    return band;
}

PlacedBand pageFooter(std::size_t pageNumber, std::int32_t allPages) {
    PlacedBand band{BandKind::PageFooter, kPageFooterTopMm, kPageFooterHeightMm, {}};
    band.texts.reserve(4);
    band.texts.push_back(text(TextStyle::PageLabel, band.topMm, kPageLabelLeftMm, kFooterTopMm,
                              std::string(kPageLabelText)));
    band.texts.push_back(text(TextStyle::PageNumber, band.topMm, kPageNumberLeftMm, kFooterTopMm,
                              std::to_string(pageNumber)));
    band.texts.push_back(text(TextStyle::OfLabel, band.topMm, kOfLabelLeftMm, kFooterTopMm,
                              std::string(kOfLabelText)));
    band.texts.push_back(text(TextStyle::PageCount, band.topMm, kPageCountLeftMm, kFooterTopMm,
                              std::to_string(allPages)));
    return band;
}

}  // namespace

// Counts the records that really got a line: the last record page can be short, and a page laid
// out after the table was emptied has none.
std::size_t ReportPage::detailCount() const {
    return static_cast<std::size_t>(
        std::count_if(bands.begin(), bands.end(),
                      [](const PlacedBand& band) { return band.kind == BandKind::Detail; }));
}

bool ReportPage::holdsResults() const {
    return std::any_of(bands.begin(), bands.end(), [](const PlacedBand& band) {
        return band.kind == BandKind::ResultsHeading;
    });
}

// Members are set in the order the class declares them, so settings_ must stay declared before
// results_, which reads settings_.results because the parameter has been moved from by then. The
// dates are asked for no more records than the table holds.
DataReport::DataReport(const recording::MeasurementTable& table, std::size_t recordCount,
                       DataReportSettings settings)
    : table_(table),
      recordCount_(recordCount),
      settings_(std::move(settings)),
      recordedText_(recordedText(table.recordedDates(std::min(recordCount, table.size())))),
      results_(settings_.results ? ResultsPages(table, recordCount, *settings_.results)
                                 : ResultsPages()) {}

ReportPage DataReport::page(std::size_t index) const {
    // The message counts from 1, as the footer does: index 5 of a five-page report is told as page
    // 6.
    if (index >= pageCount()) {
        throw std::out_of_range("page " + std::to_string(index + 1) + " of a report of " +
                                std::to_string(pageCount()) + " pages");
    }
    // The footer counts the results pages after those the report was told of.
    const std::int32_t allPages =
        settings_.allPages + static_cast<std::int32_t>(results_.pageCount());
    ReportPage page;
    page.number = index + 1;
    // With 80 records at 37 a page there are three record pages, so index 3 is the first results
    // page and is handed on as 0.
    if (index >= recordPageCount()) {
        std::vector<PlacedBand> results = results_.bands(index - recordPageCount());
        page.bands.reserve(2 + results.size());
        page.bands.push_back(pageHeader(settings_, recordedText_));
        std::move(results.begin(), results.end(), std::back_inserter(page.bands));
        page.bands.push_back(pageFooter(page.number, allPages));
        return page;
    }

    const auto rowsPerPage = static_cast<std::size_t>(kDetailRowsPerPage);
    const std::size_t first = index * rowsPerPage;
    // For index 2 of 80 records the rows run from 74 up to 80, which makes six lines. Once the
    // table has been emptied, end is 0 and lies below first, so the loop adds nothing and only the
    // headers and the footer remain.
    const std::size_t end = std::min({first + rowsPerPage, recordCount_, table_.size()});

    page.bands.reserve(3 + rowsPerPage);
    page.bands.push_back(pageHeader(settings_, recordedText_));
    page.bands.push_back(columnHeader());
    for (std::size_t row = first; row < end; ++row) {
        const double top = detailTopMm(static_cast<int>(row - first));
        PlacedBand band{BandKind::Detail, top, kDetailHeightMm, {}};
        band.texts.reserve(kColumns.size());
        // The texts must come in the order of kColumns; each is moved into its band, so the array
        // is spent after the inner loop.
        auto texts = detailTexts(table_.at(row));
        for (std::size_t column = 0; column < kColumns.size(); ++column) {
            band.texts.push_back(text(TextStyle::Field, top, kColumns[column].fieldLeftMm,
                                      kColumns[column].fieldTopMm, std::move(texts[column])));
        }
        page.bands.push_back(std::move(band));
    }
    page.bands.push_back(pageFooter(page.number, allPages));
    return page;
}

// A field the record lacks gives an empty text, so the others keep their columns. Although const,
// this updates converted_, so one report must not be used from two threads at once.
std::array<std::string, recording::kFieldCount> DataReport::detailTexts(
    const recording::RecordView& record) const {
    std::array<std::string, recording::kFieldCount> texts;
    if (record.no)
        texts[0] = std::to_string(*record.no);
    if (record.timeMs)
        texts[1] = text::gbkToUtf8(settings_.timeFormat.format(*record.timeMs));
    // Each text column has a cache of its own; in a shared one the differing texts of a single row
    // would push each other out.
    texts[2] = utf8Text(record.value, converted_[0]);
    texts[3] = utf8Text(record.unit, converted_[1]);
    texts[4] = utf8Text(record.vRange, converted_[2]);
    texts[5] = utf8Text(record.iRange, converted_[3]);
    return texts;
}

// The reference points into `last` and holds until the next call with the same cache;
// detailTexts() copies it at once. In a run of rows with the same unit the first is converted and
// the rest are only compared.
const std::string& DataReport::utf8Text(const std::optional<std::string_view>& gbk,
                                        Converted& last) {
    static const std::string empty;
    if (!gbk)
        return empty;
    if (!last.valid || last.gbk != *gbk) {
        last.gbk.assign(gbk->data(), gbk->size());
        last.utf8 = text::gbkToUtf8(*gbk);
        last.valid = true;
    }
    return last.utf8;
}

}  // namespace irx::report
