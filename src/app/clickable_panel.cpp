#include "app/clickable_panel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace irx::app {
namespace {

// The focus frame sits this far inside the panel's edge: clear of its one-pixel bevel and of the
// caption, as the classic raised buttons draw theirs.
constexpr int kFocusInset = 3;

bool activates(const QKeyEvent& key) {
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false;
    return key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace

ClickablePanel::ClickablePanel(const QString& caption, QWidget* parent)
    : QFrame(parent), label_(new QLabel(caption, this)) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    label_->setFont(font);
    label_->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(label_);
    setCaptionColor(Qt::black);
}

QString ClickablePanel::caption() const {
    return label_->text();
}

void ClickablePanel::setCaption(const QString& caption) {
    label_->setText(caption);
}

void ClickablePanel::setCaptionColor(const QColor& color) {
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, color);
    label_->setPalette(palette);
}

void ClickablePanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QFrame::mouseReleaseEvent(event);
}

void ClickablePanel::keyPressEvent(QKeyEvent* event) {
    if (activates(*event)) {
        // A held key acts once.
        if (!event->isAutoRepeat())
            emit clicked();
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

void ClickablePanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // As the style's own buttons: the frame shows once the keyboard moves the focus, not after
    // a click or when the window comes up.
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    // Under the caption, which paints no background of its own.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
}

}  // namespace irx::app
