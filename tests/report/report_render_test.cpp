// A page painted into an image: where the bands and their texts land, in pixels at 10 a mm.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <optional>

#include "recording/record_date.h"
#include "report/report_renderer.h"
#include "report_test_support.h"

namespace irx::report {
namespace {

constexpr double kPxPerMm = 10;

bool dark(QRgb pixel) {
    return qGray(pixel) < 128;
}
bool blue(QRgb pixel) {
    return qBlue(pixel) > 160 && qRed(pixel) < 110 && qGreen(pixel) < 110;
}

// The page painted with the paper's corner at `offset`, as the preview paints it.
QImage paintPage(const ReportPage& page, QPoint offset = {}) {
    QImage image(qRound(kPageWidthMm * kPxPerMm) + offset.x(),
                 qRound(kPageHeightMm * kPxPerMm) + offset.y(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(kPxPerMm * 1000));
    image.setDotsPerMeterY(qRound(kPxPerMm * 1000));
    image.fill(Qt::gray);  // the renderer paints the paper itself
    QPainter painter(&image);
    painter.translate(offset);
    ReportRenderer renderer(ReportColours{Qt::black, Qt::black, QColor(0, 0, 255)});
    renderer.paintPage(painter, page, kPxPerMm);
    return image;
}

// The box, in millimetres, around the pixels in `left..right` × `top..bottom` (millimetres)
// that `ink` accepts; nullopt when there are none.
template <typename Ink>
std::optional<QRectF> inkBox(const QImage& image, double left, double top, double right,
                             double bottom, Ink ink) {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = qRound(top * kPxPerMm); y < qRound(bottom * kPxPerMm); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = qRound(left * kPxPerMm); x < qRound(right * kPxPerMm); ++x) {
            if (!ink(line[x]))
                continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0)
        return std::nullopt;
    return QRectF(x0 / kPxPerMm, y0 / kPxPerMm, (x1 + 1 - x0) / kPxPerMm, (y1 + 1 - y0) / kPxPerMm);
}

class ReportRender : public ::testing::Test {
  protected:
    ReportRender() {
        table_.append({1, test::hms(14, 5, 9), "1.234", "M" + test::kOhmGbk,
                       "IR:1000V 40G" + test::kOhmGbk, "Timed"});
        table_.append({2, test::hms(14, 5, 19), "0.56", "G" + test::kOhmGbk,
                       "IR:500V 20G" + test::kOhmGbk, "Timed"});
        image_ = paintPage(test::reportOf(table_).page(0));
    }

    // A text's ink starts at its place, give or take the first glyph's side bearing.
    void expectTextAt(double leftMm, double bandTop, double bandBottom, const char* what) const {
        const auto box = inkBox(image_, leftMm - 1.5, bandTop, leftMm + 6, bandBottom, dark);
        ASSERT_TRUE(box) << what;
        EXPECT_GE(box->left(), leftMm - 0.05) << what;
        EXPECT_LE(box->left(), leftMm + 0.6) << what;
    }

    recording::MeasurementTable table_;
    QImage image_;
};

TEST_F(ReportRender, PaperIsWhiteOutsideTheTexts) {
    const auto nonWhite = [](QRgb pixel) { return pixel != qRgb(255, 255, 255); };
    EXPECT_FALSE(inkBox(image_, 0, 0, 210, 10, nonWhite));     // top margin
    EXPECT_FALSE(inkBox(image_, 0, 287, 210, 297, nonWhite));  // bottom margin
    EXPECT_FALSE(inkBox(image_, 0, 0, 10, 297, nonWhite));     // left margin
    EXPECT_FALSE(inkBox(image_, 200, 0, 210, 297, nonWhite));  // right margin
    // Two detail lines, then nothing until the footer.
    EXPECT_FALSE(inkBox(image_, 0, 31.16 + 2 * 6.61, 210, 276.42, nonWhite));
}

TEST_F(ReportRender, TitleIsCentredBlueUnderlinedWithItsLeadingBlank) {
    const auto title = inkBox(image_, 10, 10, 200, 20.58, blue);
    ASSERT_TRUE(title);
    // The underline runs under the whole text, leading blank included, and is centred.
    EXPECT_NEAR(title->center().x(), 105, 0.3);
    EXPECT_GE(title->top(), 12.12);
    EXPECT_LE(title->bottom(), 12.12 + 6.61);
    // The letters start a blank's width (about 1.4 mm at 14 points) after the underline.
    const auto letters = inkBox(image_, 10, title->top(), 200, title->top() + 2.5, blue);
    ASSERT_TRUE(letters);
    EXPECT_GT(letters->left() - title->left(), 1.0);
    EXPECT_LT(letters->left() - title->left(), 1.8);
    EXPECT_NEAR(letters->right(), title->right(), 0.3);
}

TEST_F(ReportRender, TextsSitAtTheirPlacesInTheirBands) {
    expectTextAt(168.75, 10, 20.58, "Print Date:");
    EXPECT_TRUE(inkBox(image_, 181.45, 10, 200, 20.58, dark)) << "the date";

    const double titleLefts[] = {18.47, 43.87, 74.29, 109.48, 133.83, 172.98};
    for (double left : titleLefts)
        expectTextAt(left, 20.58, 31.16, "column title");
    const auto titles = inkBox(image_, 10, 20.58, 200, 31.16, dark);
    ASSERT_TRUE(titles);
    EXPECT_GE(titles->top(), 20.58 + 4.23);

    const double fieldLefts[] = {18.47, 43.87, 75.62, 109.48, 133.83, 174.04};
    for (int row = 0; row < 2; ++row) {
        const double top = 31.16 + row * 6.61;
        for (double left : fieldLefts)
            expectTextAt(left, top, top + 6.61, "field");
        // The function stands 0.53 mm higher than the remark: compare their first capitals,
        // "I" and "T", which are as tall.
        const auto function = inkBox(image_, 133.83, top, 134.8, top + 6.61, dark);
        const auto remark = inkBox(image_, 174.04, top, 175.5, top + 6.61, dark);
        ASSERT_TRUE(function && remark);
        EXPECT_NEAR(remark->top() - function->top(), 0.53, 0.15);
    }

    expectTextAt(18.47, 276.42, 287, "The Page");
    const auto pageNumber = inkBox(image_, 34.34, 276.42, 41.5, 287, blue);
    const auto pageCount = inkBox(image_, 47.04, 276.42, 60, 287, blue);
    ASSERT_TRUE(pageNumber && pageCount);
    EXPECT_NEAR(pageNumber->left(), 34.34, 0.5);
    EXPECT_NEAR(pageCount->left(), 47.04, 0.5);
    expectTextAt(41.75, 276.42, 287, "Of");
}

TEST_F(ReportRender, PageLooksTheSameWhereverThePainterPutsIt) {
    const QPoint offset(37, 125);
    const QImage moved = paintPage(test::reportOf(table_).page(0), offset);
    EXPECT_EQ(moved.copy(QRect(offset, image_.size())), image_);
}

// Texts have white backgrounds: a later text hides the part of an earlier one that runs under
// it, and only that part.
TEST(ReportRenderOverlap, LaterTextCoversWhatRunsUnderIt) {
    // Twenty digits run some 5 mm past the unit's place; "V" is narrower than that.
    const std::string unit = "V";
    recording::MeasurementTable longValue;
    longValue.append({1, 0, "88888888888888888888", unit, "PI", "Timed"});
    recording::MeasurementTable unitOnly;
    unitOnly.append({1, 0, std::nullopt, unit, "PI", "Timed"});
    const QImage covered = paintPage(test::reportOf(longValue).page(0));
    const QImage alone = paintPage(test::reportOf(unitOnly).page(0));

    // The unit's box: from its place to the end of its ink, the height of the line.
    const auto unitInk = inkBox(alone, 109.48, 31.16, 120, 37.77, dark);
    ASSERT_TRUE(unitInk);
    const QRect box(qRound(109.48 * kPxPerMm), qRound(33.28 * kPxPerMm),
                    qRound((unitInk->right() - 109.48) * kPxPerMm) - 2, qRound(3.5 * kPxPerMm));
    EXPECT_EQ(covered.copy(box), alone.copy(box));
    // Past the unit the value's digits show again.
    EXPECT_TRUE(inkBox(covered, unitInk->right() + 0.2, 31.16, 120, 37.77, dark));
    EXPECT_FALSE(inkBox(alone, unitInk->right() + 0.2, 31.16, 120, 37.77, dark));
}

// The recording dates print in the header's free room at its left: their ink ends well before
// the title's underline begins, so that a range of two dates never runs under the title.
TEST(ReportRenderDates, RecordingDatesStandClearOfTheTitle) {
    const std::int32_t day = *recording::recordDay(2026, 12, 14);
    recording::MeasurementTable table;
    table.append({1, test::hms(23, 59, 59), "1.234", "V", "DCV  600V", "Timed", day});
    table.append({2, test::hms(0, 0, 1), "1.234", "V", "DCV  600V", "Timed", day + 1});
    const QImage image = paintPage(test::reportOf(table).page(0));
    const auto title = inkBox(image, 10, 10, 200, 20.58, blue);
    const auto dates = inkBox(image, 10, 10, title->left(), 20.58, dark);
    ASSERT_TRUE(title && dates);
    EXPECT_NEAR(dates->left(), 18.47, 0.6);
    EXPECT_LT(dates->right(), title->left() - 2);
    // On the print date's line.
    const auto printDate = inkBox(image, 168.75, 10, 200, 20.58, dark);
    ASSERT_TRUE(printDate);
    EXPECT_NEAR(dates->bottom(), printDate->bottom(), 0.3);
}

}  // namespace
}  // namespace irx::report
