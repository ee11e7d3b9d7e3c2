#include "replica/lcd_replica.h"

#include <QPaintEvent>
#include <QPainter>

#include "replica/lcd_layout.h"

namespace irx::replica {
namespace {

const QColor kPanel = Qt::white;
const QColor kBevelLight = Qt::white;
const QColor kBevelShadow{160, 160, 160};
// A stale replica is veiled in its own panel colour: black ink turns light grey, the picture
// stays recognisable but no longer reads as a live display.
const QColor kStaleVeil{255, 255, 255, 180};
const QColor kStaleCaptionBorder{90, 90, 90};
constexpr QSize kStaleCaptionSize{160, 40};
constexpr int kStaleCaptionPixels = 28;

// One bevel line pair: light along the top and left, dark along the right and bottom.
void frame(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    painter.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 1, 1), bottomRight);
}

}  // namespace

LcdReplica::LcdReplica(QWidget* parent) : QWidget(parent), layout_(LcdLayout::shared()) {
    // This class's own size: no subclass is made yet to answer.
    setFixedSize(LcdReplica::sizeHint());
    // Every paint covers its whole region, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize LcdReplica::sizeHint() const {
    return layout_->containerRect(Container::Panel4).size();
}

QRect LcdReplica::staleCaptionBox() {
    const QSize replica = LcdLayout::shared()->containerRect(Container::Panel4).size();
    return QRect(QPoint((replica.width() - kStaleCaptionSize.width()) / 2,
                        (replica.height() - kStaleCaptionSize.height()) / 2),
                 kStaleCaptionSize);
}

void LcdReplica::setStale(bool stale) {
    if (stale == stale_)
        return;
    stale_ = stale;
    update();
}

void LcdReplica::setState(const ReplicaState& state) {
    if (state == state_) {
        return;
    }
    const QRegion changed = changedArea(state_, state);
    state_ = state;
    update(changed);
}

QRegion LcdReplica::changedArea(const ReplicaState& from, const ReplicaState& to) const {
    const LcdLayout& layout = *layout_;
    const bool barPanelChanged = from.isBarPanelVisible() != to.isBarPanelVisible();
    const bool barPanelShown = from.isBarPanelVisible() || to.isBarPanelVisible();
    QRegion changed;
    if (barPanelChanged) {
        changed += layout.containerRect(Container::KD);
    }
    for (std::size_t i = 0; i < kElementCount; ++i) {
        const ElementPaint& e = layout.element(static_cast<Element>(i));
        if (e.parent == Container::KD && (barPanelChanged || !barPanelShown)) {
            continue;  // already covered, or not on screen at all
        }
        const bool shown = from.isVisible(e.id) || to.isVisible(e.id);
        const bool differs = from.isVisible(e.id) != to.isVisible(e.id) ||
                             (shown && e.isDigit && from.caption(e.digit) != to.caption(e.digit));
        if (differs) {
            changed += e.area;
        }
    }
    return changed;
}

void LcdReplica::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion& dirty = event->region();
    painter.fillRect(event->rect(), kPanel);
    paintBevels(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (Container c : LcdLayout::kPaintOrder) {
        const QRect rect = layout_->containerRect(c);
        if ((c == Container::KD && !state_.isBarPanelVisible()) || !dirty.intersects(rect)) {
            continue;
        }
        if (c != Container::Panel4) {
            // A sub-panel is opaque over whatever of Panel4 lies beneath it and clips its own.
            painter.setClipRect(rect);
            painter.fillRect(rect, kPanel);
        }
        for (const ElementPaint* e : layout_->elementsOf(c)) {
            if (state_.isVisible(e->id) && dirty.intersects(e->area)) {
                paintElement(painter, *e);
            }
        }
        painter.setClipping(false);
    }
    if (stale_)
        paintStale(painter, event->rect());
}

void LcdReplica::paintStale(QPainter& painter, const QRect& dirty) {
    // Repainted elements are veiled again, and the caption over them drawn anew.
    painter.fillRect(dirty, kStaleVeil);
    const QRect box = staleCaptionBox();
    if (!dirty.intersects(box))
        return;
    painter.setPen(QPen(kStaleCaptionBorder, 1));
    painter.setBrush(kPanel);
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kStaleCaptionPixels);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("no data"));
}

void LcdReplica::paintBevels(QPainter& painter) const {
    const QRect outer = rect();
    frame(painter, outer, kBevelLight, kBevelShadow);  // raised
    // A one-pixel border of the panel's colour lies between the two bevels.
    frame(painter, outer.adjusted(2, 2, -2, -2), kBevelShadow, kBevelLight);  // lowered
}

void LcdReplica::paintElement(QPainter& painter, const ElementPaint& e) const {
    if (e.isDigit) {
        if (const QPainterPath* ink = e.inkFor(state_.caption(e.digit))) {
            painter.fillPath(*ink, Qt::black);
        }
        return;
    }
    for (const InkLayer& layer : e.ink) {
        painter.fillPath(layer.path, layer.color);
    }
    if (!e.text.isEmpty()) {
        painter.setFont(e.font);
        painter.setPen(Qt::black);
        painter.drawText(e.baseline, e.text);
    }
}

}  // namespace irx::replica
