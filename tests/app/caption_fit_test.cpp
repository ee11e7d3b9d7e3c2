// Every caption on the window's canvas can be read whole: each glyph lies inside the part of its
// control where the style draws text, and no control stacked above it covers it. Measured with
// each control's own font and the style's own indicator and margins, in the fonts the program
// runs with.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <memory>
#include <optional>

#include "app/design_fonts.h"
#include "app/main_window.h"
#include "fake_dialogs.h"

namespace irx::app {
namespace {

// The program maps the design's fonts before it builds its window; so does this test program,
// before any test builds one (a font resolved earlier would keep its first match).
class DesignFonts : public ::testing::Environment {
  public:
    void SetUp() override { substituteDesignFonts(); }
};
[[maybe_unused]] const auto* const kDesignFonts =
    ::testing::AddGlobalTestEnvironment(new DesignFonts);

// Where a control draws its caption: the box the style gives the text (in the control's
// coordinates) and how the text is aligned in it.
struct CaptionBox {
    QRect box;
    Qt::Alignment alignment;
};

std::optional<CaptionBox> captionBox(const QWidget* widget) {
    const QStyle* style = widget->style();
    if (const auto* check = qobject_cast<const QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = check->text();
        option.iconSize = check->iconSize();
        option.state |= check->isChecked() ? QStyle::State_On : QStyle::State_Off;
        // After the indicator and its spacing; the style clips the caption to this box.
        return CaptionBox{style->subElementRect(QStyle::SE_CheckBoxContents, &option, check),
                          Qt::AlignLeft | Qt::AlignVCenter};
    }
    if (const auto* push = qobject_cast<const QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        option.iconSize = push->iconSize();
        option.features = QStyleOptionButton::None;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        // Inside the bevel: text past it is drawn over the frame or cut at the edge.
        return CaptionBox{style->subElementRect(QStyle::SE_PushButtonContents, &option, push),
                          Qt::AlignCenter};
    }
    if (const auto* tool = qobject_cast<const QToolButton*>(widget)) {
        if (!tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return std::nullopt;
        QStyleOptionToolButton option;
        option.initFrom(tool);
        option.text = tool->text();
        option.subControls = QStyle::SC_ToolButton;
        option.toolButtonStyle = tool->toolButtonStyle();
        const QRect button =
            style->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, tool);
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, tool);
        return CaptionBox{button.adjusted(frame, frame, -frame, -frame), Qt::AlignCenter};
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->textFormat() == Qt::RichText)
            return std::nullopt;
        const int margin = label->margin();
        const QRect box = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        return CaptionBox{box,
                          QStyle::visualAlignment(label->layoutDirection(), label->alignment())};
    }
    return std::nullopt;
}

QString captionText(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return {};
}

// What hides part of a caption, in words; empty when every glyph can be seen. Widths are the
// font's own, in fractions of a pixel: a glyph cut by a pixel reads as a different letter.
QStringList hiddenGlyphs(const QWidget* widget) {
    const std::optional<CaptionBox> caption = captionBox(widget);
    const QString text = captionText(widget);
    if (!caption || text.trimmed().isEmpty())
        return {};
    const QFontMetricsF metrics(widget->font());
    // A control shows nothing outside itself nor outside its parent, and the style clips its
    // caption to the text box.
    const QRectF box = QRectF(caption->box) & QRectF(widget->rect()) &
                       QRectF(widget->parentWidget()->rect().translated(-widget->pos()));
    const qreal width = metrics.horizontalAdvance(text);
    qreal left = caption->box.left();
    if (caption->alignment & Qt::AlignHCenter)
        left += (caption->box.width() - width) / 2;
    else if (caption->alignment & Qt::AlignRight)
        left = caption->box.right() + 1 - width;
    qreal top = caption->box.top();
    if (caption->alignment & Qt::AlignVCenter)
        top += (caption->box.height() - metrics.height()) / 2;
    else if (caption->alignment & Qt::AlignBottom)
        top = caption->box.bottom() + 1 - metrics.height();

    // The controls stacked above this one among its siblings, in its coordinates.
    QList<QRectF> above;
    const QWidget* parent = widget->parentWidget();
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(widget)) + 1; i < siblings.size();
         ++i) {
        const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
        if (sibling && sibling->isVisibleTo(parent))
            above << QRectF(sibling->geometry().translated(-widget->pos()));
    }

    QStringList hidden;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSpace())
            continue;
        const qreal from = left + metrics.horizontalAdvance(text.left(i));
        const qreal to = left + metrics.horizontalAdvance(text.left(i + 1));
        const QRectF glyph(from, top, to - from, metrics.height());
        QString why;
        if (!box.contains(glyph)) {
            why = QStringLiteral("past the text box %1..%2").arg(box.left()).arg(box.right());
        }
        for (const QRectF& cover : above) {
            if (cover.intersects(glyph))
                why = QStringLiteral("under the control at %1..%2")
                          .arg(cover.left())
                          .arg(cover.right());
        }
        if (!why.isEmpty()) {
            hidden << QStringLiteral("'%1' at x %2..%3 %4")
                          .arg(text[i])
                          .arg(from, 0, 'f', 1)
                          .arg(to, 0, 'f', 1)
                          .arg(why);
        }
    }
    return hidden;
}

class CaptionFit : public ::testing::Test {
  protected:
    CaptionFit() {
        TFrmTest::Options options;
        options.dialogs = std::make_unique<FakeDialogs>();
        options.journal = false;
        window = std::make_unique<TFrmTest>(std::move(options));
        window->show();
    }

    std::unique_ptr<TFrmTest> window;
};

TEST_F(CaptionFit, EveryCaptionOnTheCanvasCanBeReadWhole) {
    QStringList checked;
    for (const QWidget* widget : window->canvas()->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window->canvas()) || !captionBox(widget) ||
            captionText(widget).trimmed().isEmpty()) {
            continue;
        }
        const QString name = widget->objectName().isEmpty()
                                 ? widget->parentWidget()->objectName() + " caption"
                                 : widget->objectName();
        checked << name;
        const QStringList hidden = hiddenGlyphs(widget);
        EXPECT_TRUE(hidden.isEmpty())
            << name.toStdString() << " \"" << captionText(widget).toStdString() << "\" in "
            << QFontInfo(widget->font()).family().toStdString() << " " << widget->font().pixelSize()
            << " px, box " << widget->width() << " wide: " << hidden.join("; ").toStdString();
    }
    // The walk must have reached the controls that carry text, the chart's tools among them.
    for (const char* name : {"RepeatSet", "RecordSI", "SetFeature", "BtFill", "Bt10",
                             "Panel2 caption", "Panel3 caption"}) {
        EXPECT_TRUE(checked.contains(QString::fromLatin1(name))) << name;
    }
}

}  // namespace
}  // namespace irx::app
