#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "recording/measurement_table.h"
#include "results/test_figures.h"
#include "results/test_finder.h"

class QCategoryAxis;
class QLineSeries;
class QLogValueAxis;
class QScatterSeries;

namespace irx::app {

// One test's resistance against the time into it, both on logarithmic axes, as the insulation's
// absorption shows best: readings as a line with points, overloads as markers at the top of the
// range, and dashed marks at 15 s, 30 s, 1 min and 10 min.
//
// The readings come from the table itself: the test's rows are read again with the points kept,
// so that no list of tests has to hold every reading. A running test is read on from the row
// reached.
class TestCurveView : public QChartView {
    Q_OBJECT
  public:
    // A log axis has no zero: readings before 1 s (the first one, at 0 s) are drawn at 1 s, a
    // little inside the time axis' left end, so that their points show whole.
    static constexpr double kFirstSecond = 1;
    static constexpr double kAxisStart = 0.8;

    // `table` outlives the view; `decimalSep` is the separator of its value texts (GBK bytes).
    TestCurveView(const recording::MeasurementTable& table, std::string decimalSep,
                  QWidget* parent = nullptr);

    // Draws `test` (nullptr: nothing). The test drawn with the same figures stays as it is; when
    // it was `running` and `test` is the same one grown by rows, it is read on from where its
    // drawing stopped; any other test is read anew.
    void showTest(const results::TestFigures* test, bool running = false);

    // The readings drawn, in seconds and ohms, and the overloads' markers.
    QLineSeries* readings() const { return readings_; }
    QScatterSeries* overloads() const { return overloads_; }
    QLogValueAxis* timeAxis() const { return axisTime_; }
    QLogValueAxis* ohmAxis() const { return axisOhm_; }
    // The labels of the ohm axis (MΩ, GΩ) and of the marks, which log axes cannot write.
    QCategoryAxis* ohmLabels() const { return ohmLabels_; }
    QCategoryAxis* markLabels() const { return markLabels_; }
    // The test's readings, as the finder gave them.
    const std::vector<results::TestPoint>& points() const;

  private:
    // The test drawn, without its points, and how far its rows were read.
    struct Shown {
        results::TestFigures figures;
        bool running = false;
        std::size_t rowsRead = 0;  // the table's row after the last one read
    };

    void setUpAxes();
    void clear();
    void readRows(std::size_t endRow);
    // Fits the axes to the points; false when they stayed as they were.
    bool fitAxes();
    void redraw();
    void appendFrom(std::size_t point);
    QPointF place(const results::TestPoint& point) const;
    void setOhmLabels();
    void showHint(const QPointF& point, bool state);

    const recording::MeasurementTable& table_;
    std::string decimalSep_;
    std::optional<Shown> shown_;
    std::optional<results::TestFinder> finder_;
    std::size_t pointsDrawn_ = 0;

    QLogValueAxis* axisTime_ = nullptr;
    QLogValueAxis* axisOhm_ = nullptr;
    QCategoryAxis* ohmLabels_ = nullptr;
    QCategoryAxis* markLabels_ = nullptr;
    QLineSeries* readings_ = nullptr;
    QScatterSeries* overloads_ = nullptr;
    // The extremes of the readings drawn, for the axes.
    double ohmMin_ = 0;
    double ohmMax_ = 0;
    std::int64_t lastMs_ = 0;
    // The axes' ranges: seconds, and decades of ohms.
    double lastSecond_ = 0;
    int lowDecade_ = 0;
    int highDecade_ = 0;
};

}  // namespace irx::app
