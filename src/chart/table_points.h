#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/point_source.h"
#include "chart/reading_points.h"
#include "chart/reading_units.h"
#include "recording/measurement_table.h"

namespace irx::chart {

// The table's readings as plotted points, read from the table itself whenever they are drawn:
// a page costs its own points, and the whole table about a byte a record. The table only grows
// between restarts.
//
// While the numbers come in order (as recorded, or one file loaded), the points are the rows
// that plot, marked a bit each. A point that comes before the last in X (a second file opened)
// turns that into a list of rows in X order, four bytes a point: it waits at the end with those
// after it until order() merges them in. Summaries of blocks of points let a page of the whole
// table be decimated and fitted without reading every point; they follow the rows read, and
// after a merge summarize() brings them up to date.
class TablePoints final : public PointSource {
  public:
    TablePoints(const recording::MeasurementTable& table, std::string decimalSep);

    // No points; the rows from `firstRow` on are read next.
    void restart(std::size_t firstRow = 0);
    // Reads the table's rows up to `to` (at most its size): the points of those that plot.
    void readRows(std::size_t to);
    std::size_t rowsRead() const { return rowsRead_; }

    // Whether every point read is in its place; order() puts them there. Reading the points
    // needs them in order.
    bool inOrder() const { return ordered_ == count_; }
    void order();
    // Once a point came out of order, the points in order are listed by row before order() can
    // merge: after a big table that takes tens of milliseconds, so it can be done a few words of
    // 64 rows at a time beforehand. Whether some are left to list; listSome() lists up to
    // `words` more (order() lists the rest).
    bool listing() const { return listing_; }
    void listSome(std::size_t words) { listRows(words); }
    // Whether the summaries cover every point; summarize() adds those of up to `points` more.
    // A range that they do not cover is read point by point.
    bool summarized() const { return summarized_ == count_; }
    void summarize(std::size_t points);

    // Marks every point shown: firstChange() is the end.
    void markShown() { firstChange_ = count_; }

    std::size_t size() const override { return count_; }
    double xAt(std::size_t index) const override;
    SourcePoint pointAt(std::size_t index) const override;
    std::size_t rowAt(std::size_t index) const override;
    void read(std::size_t begin, std::size_t end, const Visit& visit) const override;
    RangeSummary summary(std::size_t begin, std::size_t end) const override;
    bool functionChanges(std::size_t from, std::size_t to) const override;
    std::size_t firstChange() const override { return firstChange_; }

  private:
    struct Computed {
        PlotPoint point;
        std::uint32_t function = 0;
    };
    std::optional<PlotPoint> plotPointOf(const recording::RecordView& record) const;
    Computed computed(std::size_t row) const;
    void add(std::size_t row, const Computed& point);
    void summarizePoint(std::size_t index, const Computed& point);
    void listRows(std::size_t words);
    std::size_t rowOfBit(std::size_t index) const;
    std::int32_t numberOf(std::uint32_t row) const;

    const recording::MeasurementTable& table_;
    std::string decimalSep_;
    // Numbers the functions for the line breaks; the same text keeps its number until a restart.
    mutable FunctionIds ids_;
    // The unit read last and its scale: units come in long runs.
    mutable std::string lastUnit_;
    mutable std::optional<UnitScale> lastScale_;

    std::size_t firstRow_ = 0;
    std::size_t rowsRead_ = 0;
    std::size_t count_ = 0;
    double lastX_ = 0;  // of the last point in order

    // In order: a bit for each row from firstRow_ that plots, and the points before each word.
    std::vector<std::uint64_t> plotted_;
    std::vector<std::uint32_t> pointsBefore_;
    // Once a point came out of order: the rows in X order, those from ordered_ on waiting.
    bool listed_ = false;
    std::vector<std::uint32_t> rows_;
    // While the points in order are being listed: the words of plotted_ listed so far, and the
    // rows of the points read meanwhile, which follow them.
    bool listing_ = false;
    std::size_t wordsListed_ = 0;
    std::vector<std::uint32_t> arrived_;
    std::size_t ordered_ = 0;

    std::size_t firstChange_ = 0;

    // Summaries of points [0, summarized_): one for each block of kBlockPoints, and a bit for each
    // point whose function differs from the point before.
    std::vector<RangeSummary> blocks_;
    std::vector<std::uint64_t> functionChanges_;
    std::size_t summarized_ = 0;
    std::uint32_t lastFunction_ = 0;  // of point summarized_ - 1
};

}  // namespace irx::chart
