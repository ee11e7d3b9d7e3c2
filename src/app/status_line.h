#pragma once

#include <QStatusBar>
#include <QTimer>
#include <array>
#include <functional>

#include "session/live_status.h"

class QLabel;

namespace irx::app {

// The line under the canvas that says whether data is live, how far recording has got, when the
// next sample is due and whether records wait to be saved. It only shows texts: a poll brings the
// status up to date and returns them, on a timer and whenever the window asks.
class StatusLine final : public QStatusBar {
    Q_OBJECT
  public:
    // Often enough that "Live" turns to "No frames since" within a quarter of a second.
    static constexpr int kRefreshMs = 250;

    enum class Field : std::uint8_t { Link, Test, Records, Interval, Unsaved, Count };

    using Poll = std::function<session::StatusTexts()>;
    explicit StatusLine(Poll poll, QWidget* parent = nullptr);

    // Polls and shows what changed; a field with nothing to say is hidden.
    void refresh();
    // Stops the timer, for a window that is going away.
    void stopRefreshing() { timer_.stop(); }

    const QLabel* field(Field f) const { return fields_[static_cast<std::size_t>(f)]; }
    // The text a field shows, empty while it is hidden.
    QString text(Field f) const;

  private:
    void showField(Field f, const QString& shown);

    Poll poll_;
    QTimer timer_;
    std::array<QLabel*, static_cast<std::size_t>(Field::Count)> fields_{};
};

}  // namespace irx::app
