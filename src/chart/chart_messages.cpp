/*
 * Shows a modal information box; exec() returns only once the user has closed it.
 */
#include "chart/chart_messages.h"

#include <QMessageBox>

namespace irx::chart {

void showInformationBox(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok,
                    owner);
    box.exec();
}

}  // namespace irx::chart
