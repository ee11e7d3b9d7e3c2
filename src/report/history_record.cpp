/*
 * Draws an asset's insulation history on a single A4 page and saves it as a PDF.
 * writeHistoryRecordPdf() has the page rendered in memory and only then hands the finished bytes
 * to the file writer. RecordPage draws from the top down: the upper blocks take their top in
 * millimetres and return where the next may start, the trend is fixed to the foot of the page, and
 * the table gets the space between. All blocks share one painter, so a font or pen set in one
 * stays in force until it is set again.
 */
#include "report/history_record.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "files/io/safe_file_writer.h"
#include "history/trend.h"
#include "report/history_table_texts.h"
#include "report/history_trend_painter.h"
#include "report/report_layout.h"
#include "results/result_texts.h"
#include "text/translation.h"

namespace irx::report {
namespace {

constexpr qreal kMmPerInch = 25.4;
constexpr qreal kPageWidthMm = 210;
constexpr qreal kPageHeightMm = 297;
// The column widths below add up to 180 mm, which is 210 less two margins of 15; a change here
// needs them changed too.
constexpr qreal kMarginMm = 15;
// Includes the 6 mm of the trend's heading.
constexpr qreal kTrendHeightMm = 92;
constexpr qreal kRowMm = 4.6;

// Column widths in mm, in the order of kHistoryColumns; together the width between the margins.
constexpr std::array<qreal, kHistoryColumnCount> kColumnMm = {19, 15, 27, 11, 14,
                                                              18, 29, 12, 11, 24};

// A string_view need not end in a null byte, so its length is passed along.
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An empty text is shown like a missing one, so no value is left blank on the page.
QString orDash(const std::optional<std::string>& text) {
    return text && !text->empty() ? QString::fromStdString(*text) : QStringLiteral("\u2014");
}

// Lays the page out in the device's units, `u` of them to the millimetre.
class RecordPage {
  public:
    RecordPage(QPainter& painter, qreal unitsPerMm) : painter_(painter), u_(unitsPerMm) {
        // Font sizes are resolved by the device's own dpi, the layout by u_. The factor keeps the
        // two in step: it is 1 when u_ is that dpi over 25.4, and 2 when u_ is twice as large.
        scale_ = u_ * kMmPerInch / painter.device()->logicalDpiY();
    }

    // With tests on file the title ends at 26 mm, the asset block at 43 and the conditions at 77,
    // so the table starts at 81. The trend starts at 297 - 15 - 92 = 190, and the table must end 4
    // mm above it, at 186. A line added to an upper block takes its 5 mm from the table.
    void paint(const history::Asset& asset, const std::vector<history::StoredTest>& tests) {
        qreal y = kMarginMm;
        y = title(y);
        y = assetBlock(asset, y + 2);
        y = conditionsBlock(tests, y + 3);
        const qreal trendTop = kPageHeightMm - kMarginMm - kTrendHeightMm;
        table(tests, y + 4, trendTop - 4);
        trend(tests, trendTop);
    }

  private:
    // The data report's family, not the desktop's default font, so that the record's columns
    // fit as measured whatever the desktop uses.
    QFont font(qreal points, bool bold = false) const {
        QFont f(QString::fromUtf8(kReportFontFamily.data(),
                                  static_cast<qsizetype>(kReportFontFamily.size())));
        f.setPointSizeF(points * scale_);
        f.setBold(bold);
        return f;
    }
    QRectF mm(qreal x, qreal y, qreal w, qreal h) const { return {x * u_, y * u_, w * u_, h * u_}; }

    // Draws `text` elided to the box; returns nothing, the caller steps on.
    void text(const QRectF& box, const QString& text,
              int flags = Qt::AlignLeft | Qt::AlignVCenter) {
        // Measured for the painter's device and its current font; with the screen's metrics the
        // width would not match the box's units. The caller must therefore set the font before
        // calling text().
        const QFontMetricsF metrics(painter_.font(), painter_.device());
        painter_.drawText(box, flags, metrics.elidedText(text, Qt::ElideRight, box.width()));
    }

    qreal title(qreal y) {
        painter_.setFont(font(16, true));
        text(mm(kMarginMm, y, kPageWidthMm - 2 * kMarginMm, 9),
             QStringLiteral("Insulation history"));
        painter_.setPen(QPen(Qt::black, 0.3 * u_));
        painter_.drawLine(QPointF(kMarginMm * u_, (y + 10) * u_),
                          QPointF((kPageWidthMm - kMarginMm) * u_, (y + 10) * u_));
        // The 9 mm text box is followed by the rule at 10 mm and 1 mm of clear space.
        return y + 11;
    }

    // Label and value pairs, one a line.
    qreal pairs(const std::vector<std::pair<QString, QString>>& lines, qreal y) {
        for (const auto& [label, value] : lines) {
            painter_.setFont(font(9, true));
            text(mm(kMarginMm, y, 38, 5), label);
            painter_.setFont(font(9));
            text(mm(kMarginMm + 38, y, kPageWidthMm - 2 * kMarginMm - 38, 5), value);
            y += 5;
        }
        return y;
    }

    qreal assetBlock(const history::Asset& asset, qreal y) {
        return pairs({{QStringLiteral("Asset"), QString::fromStdString(asset.id)},
                      {QStringLiteral("Description"), orDash(asset.description)},
                      {QStringLiteral("Location"), orDash(asset.location)}},
                     y);
    }

    qreal conditionsBlock(const std::vector<history::StoredTest>& tests, qreal y) {
        painter_.setFont(font(10, true));
        text(mm(kMarginMm, y, 120, 6), QStringLiteral("Latest test"));
        y += 6;
        // Besides telling the reader, this return keeps tests.back() below from being reached with
        // an empty list.
        if (tests.empty())
            return pairs({{QStringLiteral("Tests"), QStringLiteral("none filed")}}, y);
        // The last entry is taken as the latest test, so the caller must pass the tests oldest
        // first; table() relies on the same order.
        const history::TestConditions& c = tests.back().test.conditions;
        const QString machine =
            c.machine ? qt(results::machineText(*c.machine)) : QStringLiteral("\u2014");
        // Four significant digits without trailing zeros: 13.8 gives "13.8 kV" and 11 gives "11
        // kV".
        const QString kv = c.ratedKv ? QString::number(*c.ratedKv, 'g', 4) + QStringLiteral(" kV")
                                     : QStringLiteral("\u2014");
        const QString insulationClass = c.insulationClass
                                            ? qt(insulationClassText(*c.insulationClass))
                                            : QStringLiteral("\u2014");
        return pairs({{QStringLiteral("Machine"), machine},
                      {QStringLiteral("Rated voltage"), kv},
                      {QStringLiteral("Insulation class"), insulationClass},
                      {QStringLiteral("Operator"), orDash(c.operatorName)},
                      {QStringLiteral("Instrument serial"), orDash(c.instrumentSerial)}},
                     y);
    }

    void table(const std::vector<history::StoredTest>& tests, qreal top, qreal bottom) {
        constexpr qreal kHeaderMm = 8;
        painter_.setFont(font(7, true));
        qreal x = kMarginMm;
        for (std::size_t c = 0; c < kHistoryColumnCount; ++c) {
            // Titles wrap within the 8 mm header and sit on its lower edge, so short and long ones
            // end just above the rule. The half millimetre on either side keeps neighbouring
            // columns apart.
            painter_.drawText(mm(x + 0.5, top, kColumnMm[c] - 1, kHeaderMm),
                              Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
                              qt(historyColumnTitle(kHistoryColumns[c])));
            x += kColumnMm[c];
        }
        painter_.setPen(QPen(Qt::black, 0.2 * u_));
        const qreal rule = top + kHeaderMm + 0.5;
        painter_.drawLine(QPointF(kMarginMm * u_, rule * u_),
                          QPointF((kPageWidthMm - kMarginMm) * u_, rule * u_));

        // The latest tests that fit; a line says how many earlier ones were left out.
        const qreal first = rule + 0.5;
        // From first at 90 mm to bottom at 186 there are 96 mm, and 96 / 4.6 is cut to 20 whole
        // rows. The lower limit of 0 matters because a negative value must not be converted to an
        // unsigned type.
        const auto room = static_cast<std::size_t>(std::max(0.0, (bottom - first) / kRowMm));
        std::size_t shown = std::min(tests.size(), room);
        // The note about the tests left out needs a row itself. With 20 rows, 20 tests are all
        // listed, but of 25 only 19 are, and the note tells of 6.
        if (shown < tests.size())
            shown = room > 0 ? room - 1 : 0;
        const std::size_t left = tests.size() - shown;
        painter_.setFont(font(8));
        qreal y = first;
        if (left > 0) {
            painter_.setFont(font(8, true));
            text(mm(kMarginMm, y, kPageWidthMm - 2 * kMarginMm, kRowMm),
                 left == 1 ? QStringLiteral("1 earlier test is not listed; the trend shows all")
                           : QStringLiteral("%1 earlier tests are not listed; the trend shows all")
                                 .arg(left));
            painter_.setFont(font(8));
            y += kRowMm;
        }
        if (tests.empty()) {
            text(mm(kMarginMm, y, 120, kRowMm), QStringLiteral("No test has been filed."));
            return;
        }
        // Starts at the tail of the list, so the newest tests are kept and still read oldest
        // first.
        for (std::size_t i = tests.size() - shown; i < tests.size(); ++i) {
            x = kMarginMm;
            for (std::size_t c = 0; c < kHistoryColumnCount; ++c) {
                // Steps through the same widths as the header row, which keeps cells under their
                // titles; a cell too long for its column is elided, not wrapped, so each test
                // takes one row.
                text(mm(x + 0.5, y, kColumnMm[c] - 1, kRowMm),
                     QString::fromStdString(historyCellText(tests[i].test, kHistoryColumns[c])));
                x += kColumnMm[c];
            }
            y += kRowMm;
        }
    }

    // Gets all tests, also those the table left out, as the table's note promises. The plot fills
    // the 86 mm below the heading and ends at the bottom margin.
    void trend(const std::vector<history::StoredTest>& tests, qreal top) {
        painter_.setFont(font(10, true));
        text(mm(kMarginMm, top, 120, 6), QStringLiteral("Trend"));
        painter_.setFont(font(7.5));
        paintHistoryTrend(painter_,
                          mm(kMarginMm, top + 6, kPageWidthMm - 2 * kMarginMm, kTrendHeightMm - 6),
                          history::trendOf(tests));
    }

    QPainter& painter_;
    qreal u_;
    qreal scale_ = 1;
};

// Throws when the painter cannot start on the writer; the caller adds the file's name to the
// message.
QByteArray recordPdf(const history::Asset& asset, const std::vector<history::StoredTest>& tests) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Insulation history of ") +
                        QString::fromStdString(asset.id));
        writer.setCreator(QStringLiteral("IRX900 Link"));
        // Zero margins put the painter's origin at the paper's corner, since RecordPage adds its
        // own 15 mm. The layout has to be set before the painter begins, for it fixes the first
        // page.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error(
                text::translate("irx::report", "the PDF could not be started"));
        RecordPage(painter, writer.logicalDpiX() / kMmPerInch).paint(asset, tests);
        // Ending the painter completes the PDF. The inner block then destroys the writer while the
        // buffer it writes to still exists.
        painter.end();
    }
    return bytes;
}

}  // namespace

// Any standard exception, from drawing or from writing, leaves here as one std::runtime_error that
// names the file and the cause.
void writeHistoryRecordPdf(const history::Asset& asset,
                           const std::vector<history::StoredTest>& tests,
                           const std::filesystem::path& out) {
    try {
        // Rendered before the file writer is made, so a failure in drawing never gets as far as
        // the file.
        const QByteArray pdf = recordPdf(asset, tests);
        files::SafeFileWriter file(out);
        file.write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
        // Must come last, once all the bytes have been written.
        file.commit();
    } catch (const std::exception& e) {
        throw std::runtime_error(text::fillIn(
            text::translate("irx::report", "The history record could not be saved as %1: %2"),
            {out.string(), e.what()}));
    }
}

}  // namespace irx::report
