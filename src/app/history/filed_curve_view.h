#pragma once

#include <QPointF>
#include <QWidget>
#include <optional>
#include <vector>

#include "history/filed_curve.h"

namespace irx::app {

// A filed test's curve (history::filedCurveOf): resistance on a logarithmic axis against the
// seconds since its first reading, or against their order when the records' times do not
// advance; an overload ("0L") is an open marker along the top.
class FiledCurveView : public QWidget {
    Q_OBJECT
  public:
    explicit FiledCurveView(QWidget* parent = nullptr);

    void setReadings(const std::vector<history::FiledReading>& readings,
                     std::optional<double> meterPi);

    // Seconds and ohms of the readings drawn; the seconds of the overloads. Drawn by order, the
    // seconds count the readings from 0.
    const std::vector<QPointF>& points() const { return points_; }
    const std::vector<double>& overloadSeconds() const { return overloads_; }
    bool byOrder() const { return byOrder_; }

    QSize sizeHint() const override { return {420, 300}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<QPointF> points_;
    std::vector<double> overloads_;
    bool byOrder_ = false;
};

}  // namespace irx::app
