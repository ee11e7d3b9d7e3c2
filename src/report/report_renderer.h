#pragma once

#include <QColor>
#include <array>
#include <memory>

#include "report/data_report.h"
#include "report/page_drawing.h"
#include "report/shaped_text.h"

class QPainter;
class QPaintDevice;

namespace irx::report {

struct ReportColours {
    QColor windowText;
    QColor toolTipText;
    QColor blue;

    // The system colours of the running application's palette.
    static ReportColours fromPalette();
    QColor of(TextColour colour) const;
};

// Paints pages of the data report onto any paint device: a printer, a PDF writer, the preview,
// an image. Every output of the report goes through here.
class ReportRenderer {
  public:
    explicit ReportRenderer(ReportColours colours = ReportColours::fromPalette());
    ~ReportRenderer();
    ReportRenderer(const ReportRenderer&) = delete;
    ReportRenderer& operator=(const ReportRenderer&) = delete;

    // Paints `page` with the paper's top-left corner at the painter's origin, `unitsPerMm`
    // painter units to the millimetre. Fonts keep their point sizes relative to the paper.
    void paintPage(QPainter& painter, const ReportPage& page, qreal unitsPerMm);

    // What paintPage paints on `device`, laid out with the fonts as they come out on that
    // device. The drawing stays valid until the next call.
    const PageDrawing& drawPage(const QPaintDevice& device, const ReportPage& page,
                                qreal unitsPerMm);
    // Paints a drawing with the paper's top-left corner at the painter's origin.
    static void paintDrawing(QPainter& painter, const PageDrawing& drawing);

    // The device's own units to the millimetre: what printing and PDF use.
    static qreal unitsPerMm(const QPaintDevice& device);

  private:
    void prepare(const QPaintDevice* device, qreal unitsPerMm);

    ReportColours colours_;
    int deviceType_ = 0;
    int dpi_ = 0;
    qreal unitsPerMm_ = 0;
    std::array<std::unique_ptr<ShapedTextCache>, kTextStyleCount> styles_;
    PageDrawing drawing_;
};

}  // namespace irx::report
