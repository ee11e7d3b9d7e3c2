#pragma once

#include <QFrame>
#include <QString>

class QLabel;

namespace irx::app {

// A raised panel with a centred caption that acts on a click (the "Connect" and "Exit" panels).
// It takes focus from Tab or a click, shows focus the keyboard gave it with a dotted frame inside
// its bevel, and Space, Enter or Return act as a click.
class ClickablePanel : public QFrame {
    Q_OBJECT
  public:
    ClickablePanel(const QString& caption, QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& caption);
    void setCaptionColor(const QColor& color);

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* label_;
};

}  // namespace irx::app
