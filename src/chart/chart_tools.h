#pragma once

#include <QLabel>
#include <QObject>

class QCheckBox;
class QFrame;
class QLineEdit;
class QToolButton;

namespace irx::chart {

// A picture that answers a click (the enlarge and restore pictures).
class ClickablePicture : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The page-size box takes typed digits and backspace only; other typed characters are dropped.
// Keys that type nothing and control keys (paste among them) pass.
bool MaxrecordKeyPress(QChar key);

// The tool controls that sit inside the chart along its top edge, at their places relative to the
// chart, with their hints, pictures and fonts.
class ChartTools : public QObject {
    Q_OBJECT
  public:
    explicit ChartTools(QWidget* chart);

    // The lowest bottom edge of the controls in the chart, in its pixels.
    int bottom() const;

    QFrame* Bevel1;
    QCheckBox* BtFill;
    QLineEdit* Maxrecord;
    QToolButton* BtSave;
    QToolButton* BtNew;
    QToolButton* BtFirst;
    QToolButton* BTPrevious;
    QToolButton* Bt10;  // shows the page number; pressing it does nothing
    QToolButton* BtNext;
    QToolButton* BTlast;
    ClickablePicture* TbFd;  // enlarge, shown at start
    ClickablePicture* TbSx;  // restore, hidden at start

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace irx::chart
