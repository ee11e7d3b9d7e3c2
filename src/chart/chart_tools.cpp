/*
 * Builds the row of controls laid over the top of the chart and places them at fixed pixel
 * positions. The controls do nothing to the chart themselves: ChartPanel connects their signals,
 * writes the page number into Bt10 and keeps the plot clear of the height that bottom gives. The
 * only input handled here is a click on a picture and the filtering of keys typed into Maxrecord.
 */
#include "chart/chart_tools.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <initializer_list>

#include "chart/paging_rules.h"
#include "icons/program_icons.h"

namespace irx::chart {
namespace {

const QColor kSilver(192, 192, 192);

QFont msSansSerif8() {
    QFont font(QStringLiteral("MS Sans Serif"));
    // Sized in pixels, as the controls' bounds are, so the text does not outgrow them at another
    // screen resolution.
    font.setPixelSize(11);
    return font;
}

void silverBackground(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, kSilver);
    palette.setColor(QPalette::Base, kSilver);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    widget->setPalette(palette);
    // A child widget does not paint its Window colour by itself; without this the chart would show
    // through behind the check box.
    widget->setAutoFillBackground(true);
    widget->setFont(msSansSerif8());
}

QToolButton* pictureButton(QWidget* chart, const QString& name, const QIcon& icon,
                           const QString& hint, QRect bounds) {
    auto* button = new QToolButton(chart);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // A click then leaves the keyboard focus where it was, for example in Maxrecord.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(bounds);
    return button;
}

ClickablePicture* picture(QWidget* chart, const QString& name, const QPixmap& pixmap,
                          const QString& hint, QRect bounds) {
    auto* label = new ClickablePicture(chart);
    label->setObjectName(name);
    label->setPixmap(pixmap);
    label->setToolTip(hint);
    label->setGeometry(bounds);
    return label;
}

}  // namespace

void ClickablePicture::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed even when the mouse has left it, so the
    // bounds check lets the user call a press off by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

// Lets through the digits 0 to 9 and keys that print nothing, such as Backspace, Enter and Ctrl
// combinations that give control characters, so editing still works. '7' passes; '-', 'a' and a
// space do not.
bool MaxrecordKeyPress(QChar key) {
    return !key.isPrint() || (key >= u'0' && key <= u'9');
}

// The controls are children of `chart`, as this object is, so the chart destroys them all and the
// pointers are good only as long as it lives.
ChartTools::ChartTools(QWidget* chart) : QObject(chart) {
    // Created before the check box so that the box lies over its frame.
    Bevel1 = new QFrame(chart);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(2, 2, 40, 20);

    BtFill = new QCheckBox(tr("Fill"), chart);
    BtFill->setObjectName(QStringLiteral("BtFill"));
    BtFill->setToolTip(tr("Graphic Fill"));
    // Nothing is connected yet, so this runs no handler; ChartPanel calls BtFillClick itself once
    // its wiring is done.
    BtFill->setChecked(true);
    BtFill->setFocusPolicy(Qt::NoFocus);
    BtFill->setGeometry(1, 5, 36, 17);
    silverBackground(BtFill);

    Maxrecord = new QLineEdit(QString::number(kStartPointsPerPage), chart);
    Maxrecord->setObjectName(QStringLiteral("Maxrecord"));
    Maxrecord->setGeometry(48, 3, 41, 21);
    Maxrecord->installEventFilter(this);
    silverBackground(Maxrecord);

    BtSave = pictureButton(chart, QStringLiteral("BtSave"), icons::saveIcon(),
                           tr("Save  Active Graphic"), {93, 3, 35, 21});
    BtNew = pictureButton(chart, QStringLiteral("BtNew"), icons::clearChartIcon(),
                          tr("Delete Graphic"), {127, 3, 35, 21});
    BtFirst = pictureButton(chart, QStringLiteral("BtFirst"), icons::firstPageIcon(), tr("First"),
                            {163, 3, 25, 21});
    BTPrevious = pictureButton(chart, QStringLiteral("BTPrevious"), icons::previousPageIcon(),
                               tr("Previous"), {187, 3, 25, 21});
    // Without an icon the tool button shows its text, the page number. ChartPanel also passes that
    // text to the name of the file Save writes.
    Bt10 = pictureButton(chart, QStringLiteral("Bt10"), QIcon(), tr("Page No."), {211, 3, 25, 21});
    Bt10->setText(QStringLiteral("1"));
    QFont captionFont = msSansSerif8();
    Bt10->setFont(captionFont);
    QPalette captionPalette = Bt10->palette();
    captionPalette.setColor(QPalette::ButtonText, Qt::blue);
    Bt10->setPalette(captionPalette);
    BtNext = pictureButton(chart, QStringLiteral("BtNext"), icons::nextPageIcon(), tr("Next"),
                           {235, 3, 25, 21});
    BTlast = pictureButton(chart, QStringLiteral("BTlast"), icons::lastPageIcon(), tr("last"),
                           {263, 3, 25, 21});

    TbFd = picture(chart, QStringLiteral("TbFd"), icons::enlargePicture(), tr("Graphic Enlarge"),
                   {288, 3, 25, 25});
    TbSx = picture(chart, QStringLiteral("TbSx"), icons::restorePicture(), tr("Graphic Restore"),
                   {288, 4, 25, 25});
    // Both pictures take the same place, so only one may show; the chart starts unenlarged, with
    // TbFd.
    TbSx->hide();

    for (QWidget* tool :
         std::initializer_list<QWidget*>{Bevel1, BtFill, Maxrecord, BtSave, BtNew, BtFirst,
                                         BTPrevious, Bt10, BtNext, BTlast, TbFd, TbSx}) {
        // A widget with no cursor of its own takes its parent's, so without this the tools would
        // show whatever cursor the chart sets.
        tool->setCursor(Qt::ArrowCursor);
    }
}

// The first free row below the controls, in the chart's coordinates. Hidden ones count too, so
// swapping TbFd and TbSx does not shift the plot.
int ChartTools::bottom() const {
    int lowest = 0;
    for (const QWidget* tool :
         std::initializer_list<const QWidget*>{Bevel1, BtFill, Maxrecord, BtSave, BtNew, BtFirst,
                                               BTPrevious, Bt10, BtNext, BTlast, TbFd, TbSx}) {
        // QRect's bottom is the last row inside it, hence the 1. As first placed, TbSx reaches
        // lowest: from 4 with height 25 its bottom is 28, which gives 29.
        lowest = std::max(lowest, tool->geometry().bottom() + 1);
    }
    return lowest;
}

bool ChartTools::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Maxrecord && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys and the like carry no text and pass; the empty test must come first, as
        // front() needs a character. Returning true keeps a refused key from reaching the line
        // edit.
        if (!key->text().isEmpty() && !MaxrecordKeyPress(key->text().front()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace irx::chart
