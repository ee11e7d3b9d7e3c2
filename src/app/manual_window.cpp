/*
 * Displays a local file in a text browser that fills a modeless dialog, which can be shown
 * repeatedly without losing the reader's place.
 */
#include "app/manual_window.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace irx::app {

ManualWindow::ManualWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ManualWindow"));
    setWindowTitle(tr("IRX900 Link manual"));
    // Not modal: the manual stays open beside the window while the user works.
    setModal(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(720, 640);
}

void ManualWindow::showManual(const QString& file) {
    const QUrl url = QUrl::fromLocalFile(file);
    // Reloading is skipped while the same page is open; after a followed link the source differs,
    // so the manual returns to the given file.
    if (browser_->source() != url)
        browser_->setSource(url);
    show();
    raise();
    activateWindow();
}

}  // namespace irx::app
