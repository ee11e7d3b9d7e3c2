/*
 * Asks the questions that come before a chart is saved, with Qt's file dialog for the name and the
 * chart module's own dialog for the size.
 */
#include "app/chart_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>

#include "chart/chart_image.h"
#include "chart/chart_size_dialog.h"
#include "desktop/file_dialog_folder.h"

namespace irx::app {

QString ChartDialogs::saveChartFileName() {
    const QString png = QCoreApplication::translate("irx::app::ChartDialogs", "PNG image (*.png)");
    QString filter = png;
    QString name = QFileDialog::getSaveFileName(
        owner_, QCoreApplication::translate("irx::app::ChartDialogs", "Save chart as"),
        desktop::fileDialogFolder(),
        png + QCoreApplication::translate("irx::app::ChartDialogs", ";;SVG image (*.svg)"),
        &filter);
    // A cancelled dialog leaves the name empty and gets no suffix. The filter decides only for
    // names without a known picture extension: "trend" under the PNG filter becomes "trend.png".
    if (!name.isEmpty() && !chart::chartImageFormat(name))
        name += filter == png ? QStringLiteral(".png") : QStringLiteral(".svg");
    desktop::rememberFileDialogChoice(name);
    return name;
}

std::optional<QSize> ChartDialogs::chartPictureSize(QSize suggested) {
    return chart::askChartPictureSize(owner_, suggested);
}

}  // namespace irx::app
