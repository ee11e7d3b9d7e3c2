#include "app/clickable_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace irx::app {

ClickablePanel::ClickablePanel(const QString& caption, QWidget* parent)
    : QFrame(parent), label_(new QLabel(caption, this)) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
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

}  // namespace irx::app
