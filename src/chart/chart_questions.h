#pragma once

#include <QSize>
#include <QString>
#include <optional>

namespace irx::chart {

// What "Save chart as…" asks the user, behind one interface so that the window supplies its own
// dialogs and tests answer them. What the chart only tells goes through the notices.
class ChartQuestions {
  public:
    virtual ~ChartQuestions() = default;

    // The name to save the chart under, as PNG or SVG by its extension; empty when cancelled.
    virtual QString saveChartFileName() = 0;
    // The size of the saved picture in pixels, `suggested` offered; none when cancelled.
    virtual std::optional<QSize> chartPictureSize(QSize suggested) = 0;
};

}  // namespace irx::chart
