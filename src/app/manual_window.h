#pragma once

#include <QDialog>

class QTextBrowser;

namespace irx::app {

// The program's manual in a window of its own beside the main window; links within the manual
// stay in it, links to the web go to the desktop's browser.
class ManualWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ManualWindow(QWidget* parent = nullptr);

    // Shows the manual file and brings the window to the front.
    void showManual(const QString& file);
    QTextBrowser* browser() const { return browser_; }

  private:
    QTextBrowser* browser_;
};

}  // namespace irx::app
