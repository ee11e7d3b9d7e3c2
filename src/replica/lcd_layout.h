#pragma once

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "replica/element_catalogue.h"
#include "replica/lcd_pictures.h"

namespace irx::replica {

// The captions a digit label can take, in the order of ElementPaint::digitInk.
inline constexpr std::string_view kDigitCaptions = "0123456789@-";

// One element as the replica paints it, in the replica's own coordinates (Panel4's top-left).
struct ElementPaint {
    Element id{};
    Container parent{};
    QRect area;  // where its ink can fall, within its container: what showing or hiding it repaints
    Ink ink;     // fixed ink: pictures, shapes, bar segments, points, the colon, the minus sign
    // Text drawn with a font: the Arial annunciators and scale labels, the unit signs.
    QFont font;
    QString text;
    QPointF baseline;
    // Digit labels: the ink of every caption, indexed like kDigitCaptions.
    bool isDigit = false;
    Digit digit{};
    std::array<QPainterPath, kDigitCaptions.size()> digitInk;

    // The ink of a digit label's caption; null for a caption the face has no glyph for.
    const QPainterPath* inkFor(char caption) const;
};

// Everything about the replica that never changes, worked out once: where each element paints,
// its paths and its font. Shared by the replica widgets alive at one time; it goes with the last
// of them, so no font outlives the application.
class LcdLayout {
  public:
    static std::shared_ptr<const LcdLayout> shared();

    // The per-container lists point into the element array, so a copy would point into this one.
    LcdLayout(const LcdLayout&) = delete;
    LcdLayout& operator=(const LcdLayout&) = delete;

    // The containers in painting order: Panel4's own elements first, then the sub-panels.
    static constexpr std::array<Container, kContainerCount> kPaintOrder = {
        Container::Panel4, Container::KD,         Container::Panel8,
        Container::Panel5, Container::DigitPanel, Container::Panel6};

    const ElementPaint& element(Element e) const { return elements_[index(e)]; }
    // The elements of one container in creation order.
    const std::vector<const ElementPaint*>& elementsOf(Container c) const {
        return byContainer_[static_cast<std::size_t>(c)];
    }
    // Panel4's rectangle is the whole replica; the sub-panels' are within it.
    QRect containerRect(Container c) const { return containerRects_[static_cast<std::size_t>(c)]; }

  private:
    LcdLayout();

    std::array<ElementPaint, kElementCount> elements_;
    std::array<std::vector<const ElementPaint*>, kContainerCount> byContainer_;
    std::array<QRect, kContainerCount> containerRects_;
};

}  // namespace irx::replica
