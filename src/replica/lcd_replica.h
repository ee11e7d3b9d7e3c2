#pragma once

#include <QRegion>
#include <QWidget>
#include <memory>

#include "replica/replica_state.h"

class QPainter;

namespace irx::replica {

class LcdLayout;
struct ElementPaint;

// Paints the replica of the meter's LCD (Panel4 and its sub-panels) from the element catalogue
// and a ReplicaState: seven-segment digits, points, colon, unit signs, the bar graph with its
// axis, ticks and scale, the annunciators and the pictures. No fonts are needed for the LCD faces.
class LcdReplica : public QWidget {
    Q_OBJECT
  public:
    explicit LcdReplica(QWidget* parent = nullptr);

    // Takes the state to show; repaints only when it differs from the one shown, and then only
    // the elements that changed.
    void setState(const ReplicaState& state);
    const ReplicaState& state() const { return state_; }

    // A stale replica shows a reading that is no longer current: it is painted faded, with
    // "no data" over it, so that nobody takes the last value for the meter's present one.
    void setStale(bool stale);
    bool isStale() const { return stale_; }
    // Where the "no data" caption goes, in the replica's coordinates.
    static QRect staleCaptionBox();

    QSize sizeHint() const override;

    // The part of the replica that changes when `from` is replaced by `to`.
    QRegion changedArea(const ReplicaState& from, const ReplicaState& to) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintBevels(QPainter& painter) const;
    void paintElement(QPainter& painter, const ElementPaint& element) const;
    static void paintStale(QPainter& painter, const QRect& dirty);

    std::shared_ptr<const LcdLayout> layout_;
    ReplicaState state_;
    bool stale_ = false;
};

}  // namespace irx::replica
