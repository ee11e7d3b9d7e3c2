// The trend painter draws any trend a store can hold: no points, one, a thousand, tests of one
// day, and values decades apart.
#include "report/history_trend_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <optional>
#include <string>

namespace irx::report {
namespace {

history::TrendPoint point(std::int64_t id, std::int32_t date, double ohms, double pi,
                          bool over = false) {
    history::TrendPoint p;
    p.testId = id;
    p.date = date;
    p.startTimeMs = 8 * 3'600'000;
    p.r60sAt40C = over ? results::Resistance::above(ohms) : results::Resistance::measured(ohms);
    p.pi = results::Ratio{pi, results::Bound::Exact};
    return p;
}

// How many pixels of the image's middle (away from the axes' labels and the legend, which
// share the series' colours) are (close to) `colour`.
int pixelsInTheMiddle(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = image.height() / 6; y < image.height() * 5 / 6; ++y) {
        for (int x = image.width() / 5; x < image.width() * 4 / 5; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                30)
                ++count;
        }
    }
    return count;
}

QImage painted(const history::Trend& trend) {
    QImage image(640, 360, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    paintHistoryTrend(painter, QRectF(0, 0, 640, 360), trend);
    return image;
}

TEST(HistoryTrendPainter, DrawsEveryKindOfTrend) {
    struct Case {
        const char* name;
        history::Trend trend;
        std::optional<bool> drawsSeries;  // nullopt: its points may all lie on the plot's edge
    };
    history::Trend thousand;
    for (int i = 0; i < 1000; ++i)
        thousand.points.push_back(point(i, 20'000 + i, 1e8 * (1 + i % 7), 1 + i % 5));
    history::Trend oneDay;
    for (int i = 0; i < 5; ++i)
        oneDay.points.push_back(point(i, 20'000, 5e8, 2.5));
    const Case cases[] = {
        {"no points", {{}, 100e6, 2.0}, false},
        {"one point", {{point(1, 20'000, 2.65e8, 3.1)}, 100e6, 2.0}, true},
        {"a thousand points", thousand, true},
        {"five tests on one day", oneDay, true},
        {"ohms to petaohms",
         {{point(1, 20'000, 0.5, 0.01), point(2, 20'001, 4e15, 1e5, true)}, 5e6, 1.5},
         true},
        {"an overload of unknown range", {{point(1, 20'000, 0, 2, true)}, {}, {}}, std::nullopt},
        {"dates a century apart",
         {{point(1, -25'000, 1e9, 2), point(2, 2'900'000, 1e9, 2)}, {}, {}},
         true},
    };
    const TrendColours colours;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = painted(c.trend);
        EXPECT_EQ(image.pixelColor(1, 1), colours.background) << "the area is painted";
        if (c.drawsSeries) {
            EXPECT_EQ(pixelsInTheMiddle(image, colours.resistance) > 20, *c.drawsSeries);
        }
    }
}

TEST(HistoryTrendPainter, LabelsDecadesAndMinimumsInTheTechniciansUnits) {
    const std::pair<int, const char*> decades[] = {
        {0, "1 \u03A9"},   {3, "1 k\u03A9"},    {7, "10 M\u03A9"},   {11, "100 G\u03A9"},
        {12, "1 T\u03A9"}, {14, "100 T\u03A9"}, {15, "1E15 \u03A9"}, {-1, "1E-1 \u03A9"},
    };
    for (const auto& [exponent, text] : decades)
        EXPECT_EQ(ohmDecadeText(exponent).toStdString(), text) << exponent;
    // IEEE Std 43-2013's minimums as the trend labels them.
    EXPECT_EQ(minimumOhmsText(100e6).toStdString(), "min 100 M\u03A9");
    EXPECT_EQ(minimumOhmsText(7.6e6).toStdString(), "min 7.60 M\u03A9");
    EXPECT_EQ(minimumPiText(2.0).toStdString(), "min PI 2.0");
    EXPECT_EQ(minimumPiText(1.5).toStdString(), "min PI 1.5");
}

}  // namespace
}  // namespace irx::report
