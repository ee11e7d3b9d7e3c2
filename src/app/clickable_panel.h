#pragma once

#include <QFrame>
#include <QString>

class QLabel;

namespace irx::app {

// A raised panel with a centred caption that acts on a click (the "Connect" and "Exit" panels).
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

  private:
    QLabel* label_;
};

}  // namespace irx::app
