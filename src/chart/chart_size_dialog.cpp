/*
 * Asks for a picture's width and height in a modal dialog with two spin boxes, which keep both
 * sides within the limits of the header whatever is suggested or typed.
 */
#include "chart/chart_size_dialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace irx::chart {
namespace {

QSpinBox* sideBox(QWidget* owner, const QString& name, int value) {
    auto* box = new QSpinBox(owner);
    box->setObjectName(name);
    // The range must come before the value: a new spin box ends at 99 and would cut a suggested
    // 1600 down to that. A suggestion outside the range is moved to its nearer end, so 50 becomes
    // 100.
    box->setRange(kSmallestPictureSide, kLargestPictureSide);
    box->setSuffix(QStringLiteral(" px"));
    box->setValue(value);
    return box;
}

}  // namespace

std::optional<QSize> askChartPictureSize(QWidget* owner, QSize suggested) {
    // Lives on the stack and owns the boxes, buttons and layout, so they go with it on either
    // return.
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("ChartPictureSize"));
    dialog.setWindowTitle(
        QCoreApplication::translate("irx::chart::ChartSizeDialog", "Picture size"));
    auto* width =
        sideBox(&dialog, QCoreApplication::translate("irx::chart::ChartSizeDialog", "Width"),
                suggested.width());
    auto* height =
        sideBox(&dialog, QCoreApplication::translate("irx::chart::ChartSizeDialog", "Height"),
                suggested.height());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QCoreApplication::translate("irx::chart::ChartSizeDialog", "&Width:"), width);
    form->addRow(QCoreApplication::translate("irx::chart::ChartSizeDialog", "&Height:"), height);
    form->addRow(buttons);
    // Escape and closing the window reject the dialog just as Cancel does.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return QSize(width->value(), height->value());
}

}  // namespace irx::chart
