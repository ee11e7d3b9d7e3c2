#include "app/recording_toolbar.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolButton>

#include "icons/program_icons.h"

namespace irx::app {
namespace {

QFont arial11() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

// The bar's check boxes start their captions close after the box, as the design has them. With
// the style's own 6 px gap "Repeat" would get 34 px of its 54 px box, short of the 35.4 px its
// caption takes, and the style clips it there.
class BarCheckBoxStyle final : public QProxyStyle {
  public:
    static constexpr int kLabelSpacing = 3;

    // A style of the application's kind, so that the boxes look like every other.
    BarCheckBoxStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_CheckBoxLabelSpacing)
            return kLabelSpacing;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QToolButton* toolButton(QWidget* parent, const QString& name, const QIcon& icon,
                        const QString& hint, int left, int width) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setGeometry(left, 4, width, 21);
    // Reached by Tab, not taken by a click, so that a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

}  // namespace

bool dropsIntervalKey(const QString& text, Qt::KeyboardModifiers modifiers) {
    if (text.isEmpty() ||
        modifiers.testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QChar c = text.front();
    return c.isPrint() && !(c >= u'0' && c <= u'9');
}

RecordingToolbar::RecordingToolbar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel7"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);

    RepeatSet = new QCheckBox(tr("Repeat"), this);
    RepeatSet->setObjectName(QStringLiteral("RepeatSet"));
    RepeatSet->setGeometry(5, 5, 54, 20);
    RepeatSet->setFont(arial11());
    RepeatSet->setChecked(true);

    // The seconds box lies over the run of blanks in this caption.
    RecordSI = new QCheckBox(tr("Sampling Interval              'S"), this);
    RecordSI->setObjectName(QStringLiteral("RecordSI"));
    RecordSI->setGeometry(60, 4, 167, 19);
    RecordSI->setFont(arial11());

    // Made after the boxes so that, as a child of the bar, it is destroyed after them.
    auto* checkBoxStyle = new BarCheckBoxStyle;
    checkBoxStyle->setParent(this);
    RepeatSet->setStyle(checkBoxStyle);
    RecordSI->setStyle(checkBoxStyle);

    RecordSITime = new QLineEdit(QStringLiteral("10"), this);
    RecordSITime->setObjectName(QStringLiteral("RecordSITime"));
    RecordSITime->setGeometry(166, 0, 29, 22);
    RecordSITime->setFont(arial11());
    RecordSITime->installEventFilter(this);

    SpeedButton2 = toolButton(this, QStringLiteral("SpeedButton2"), icons::deleteIcon(),
                              tr("Delete Data"), 501, 25);
    SpeedButton1 = toolButton(this, QStringLiteral("SpeedButton1"), icons::saveIcon(),
                              tr("Save Data"), 528, 25);
    SpeedButton3 = toolButton(this, QStringLiteral("SpeedButton3"), icons::openIcon(),
                              tr("Open Data"), 555, 25);
    MajPrint =
        toolButton(this, QStringLiteral("MajPrint"), icons::printIcon(), tr("Print Data"), 582, 29);
    for (QToolButton* button : buttons())
        button->installEventFilter(this);
}

std::array<QToolButton*, 4> RecordingToolbar::buttons() const {
    return {SpeedButton2, SpeedButton1, SpeedButton3, MajPrint};
}

bool RecordingToolbar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == RecordSITime)
        return dropsIntervalKey(key->text(), key->modifiers());
    // Enter and Return press a focused button as Space does.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && !(key->modifiers() & ~Qt::KeypadModifier) && !key->isAutoRepeat()) {
        for (QToolButton* button : buttons()) {
            if (watched == button) {
                button->click();
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace irx::app
