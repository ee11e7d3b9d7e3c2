#pragma once

#include <QSize>
#include <QString>
#include <optional>

class QWidget;

namespace irx::chart {

// The boxes the chart shows, behind one interface so that the window supplies its own and tests
// answer them.
class ChartMessages {
  public:
    virtual ~ChartMessages() = default;

    // An information box: title "Information", information icon, OK.
    virtual void information(const QString& text) = 0;
    // The program's standard error box, for an error that a chart handler throws.
    virtual void standardError(const QString& message) = 0;
    // The name to save the chart under, as PNG or SVG by its extension; empty when cancelled.
    virtual QString saveChartFileName() = 0;
    // The size of the saved picture in pixels, `suggested` offered; none when cancelled.
    virtual std::optional<QSize> chartPictureSize(QSize suggested) = 0;
};

// The real information box, owned by `owner`.
void showInformationBox(QWidget* owner, const QString& text);

}  // namespace irx::chart
