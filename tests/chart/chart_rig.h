#pragma once

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "chart/chart_enlarge.h"
#include "chart/chart_panel.h"
#include "chart/chart_questions.h"
#include "chart/chart_tools.h"
#include "chart/trend_chart_view.h"
#include "notice_names.h"
#include "recording/measurement_table.h"

namespace irx::chart {

// The units as the table holds them (GBK).
inline constexpr std::string_view kOhm = "\xA6\xB8";
inline constexpr std::string_view kMegohm = "M\xA6\xB8";
inline constexpr std::string_view kGigohm = "G\xA6\xB8";
inline constexpr std::string_view kVolt = "V";

// A record with a number, a value and a unit, the fields the chart plots; plain ohms unless
// told, so that the number drawn is the number in the value.
inline recording::RecordView reading(std::optional<std::int32_t> no,
                                     std::optional<std::string_view> value,
                                     std::optional<std::string_view> unit = kOhm) {
    recording::RecordView record;
    record.no = no;
    record.value = value;
    record.unit = unit;
    return record;
}

// Remembers what the chart told and asked, and answers the file dialog with `chartFileName` and
// the size box with `pictureSize` (the size offered when empty, none when invalid).
class FakeMessages final : public ChartQuestions, public notice::Notices {
  public:
    QStringList shown;  // "kind: text", in order
    QString chartFileName;
    QSize pictureSize{0, 0};

    void tell(notice::Kind kind, std::string_view text) override {
        shown << test::toldLine(kind, text);
    }
    QString saveChartFileName() override {
        shown << "saveChartFileName";
        return chartFileName;
    }
    std::optional<QSize> chartPictureSize(QSize suggested) override {
        shown << QStringLiteral("chartPictureSize %1x%2")
                     .arg(suggested.width())
                     .arg(suggested.height());
        if (!pictureSize.isValid())
            return std::nullopt;
        return pictureSize.isEmpty() ? suggested : pictureSize;
    }
};

// A window like the program's: a 619 x 526 client area scrolling over a 757 x 821 canvas, with the
// chart panel on the canvas over a table of its own.
class ChartRig {
  public:
    static constexpr int kMaxScroll = 821 - 526;

    explicit ChartRig(std::string decimalSep = ".", bool fixedWindow = true,
                      std::function<QString(std::int32_t)> timeText = {}) {
        if (fixedWindow) {
            window.setFixedSize(619, 526);
        } else {
            window.resize(619, 526);
        }
        scroll = new QScrollArea(&window);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setGeometry(0, 0, 619, 526);
        auto* canvas = new QWidget;
        canvas->setFixedSize(757, 821);
        scroll->setWidget(canvas);
        ChartPanel::Options options;
        options.questions = &messages;
        options.notices = &messages;
        options.now = [this] { return now; };
        options.timeText = std::move(timeText);
        panel = new ChartPanel(scroll, table, std::move(decimalSep), std::move(options));
        // As the program's window does: it makes room when the chart asks.
        QObject::connect(panel, &ChartPanel::enlargeToggled, &window,
                         [this] { fitWindowForEnlarging(&window); });
        window.show();
        QApplication::processEvents();
    }

    // Appends records numbered on from the table's size, one for each value, as the recording does.
    void record(std::initializer_list<const char*> values, std::string_view unit = kOhm) {
        for (const char* value : values) {
            table.append(reading(static_cast<std::int32_t>(table.size() + 1), value, unit));
            panel->recordsAppended();
        }
    }
    void recordNumbers(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string value = std::to_string(table.size() + 1) + ".5";
            table.append(reading(static_cast<std::int32_t>(table.size() + 1), value));
        }
        panel->recordsAppended();
    }
    // Lets the event loop draw what is pending.
    void settle() {
        do {
            QApplication::processEvents();
        } while (panel->catchingUp());
    }
    QList<QPointF> drawn() const { return panel->Chtshow()->points(); }
    QString caption() const { return panel->tools().Bt10->text(); }
    void scrollTo(int y) { scroll->verticalScrollBar()->setValue(y); }

    recording::MeasurementTable table;
    FakeMessages messages;
    QDateTime now{QDate(2024, 3, 7), QTime(9, 5, 41)};
    QWidget window;
    QScrollArea* scroll = nullptr;
    ChartPanel* panel = nullptr;
};

}  // namespace irx::chart
