#pragma once

#include <QFrame>
#include <array>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace irx::app {

// Whether the interval box drops a key press: only a typed printable character that is no digit.
// Editing keys (Backspace, Delete, arrows, Home, End) and shortcuts (Ctrl+A, C, V, X, Z) work as
// in any edit box.
bool dropsIntervalKey(const QString& text, Qt::KeyboardModifiers modifiers);

// The tool bar Panel7: "Repeat", the sampling interval switch with its seconds box, and the
// Delete, Save, Open and Print buttons. It only holds the controls; the window handles them.
class RecordingToolbar : public QFrame {
    Q_OBJECT
  public:
    explicit RecordingToolbar(QWidget* parent = nullptr);

    QCheckBox* RepeatSet;
    QCheckBox* RecordSI;
    QLineEdit* RecordSITime;
    QToolButton* SpeedButton2;  // Delete Data
    QToolButton* SpeedButton1;  // Save Data
    QToolButton* SpeedButton3;  // Open Data
    QToolButton* MajPrint;      // Print Data

    // Delete, Save, Open and Print, as they stand left to right.
    std::array<QToolButton*, 4> buttons() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace irx::app
