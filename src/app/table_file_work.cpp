#include "app/table_file_work.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <utility>

#include "session/live_status.h"

namespace irx::app {
namespace {

// The bar counts in thousandths, so that a load's bytes past what an int holds still fit.
constexpr int kBarSteps = 1000;

QString countText(std::uint64_t n) {
    return QString::fromStdString(session::groupedCount(static_cast<std::int64_t>(n)));
}

}  // namespace

TableFileWork::TableFileWork(QWidget* window) : window_(window) {
    looks_.setInterval(kLookMs);
    connect(&looks_, &QTimer::timeout, this, &TableFileWork::look);
}

TableFileWork::~TableFileWork() {
    abandon();
}

void TableFileWork::abandon() {
    looks_.stop();
    // The job's own end: it cancels and waits for its thread.
    job_.reset();
    finished_ = nullptr;
    delete box_;
}

bool TableFileWork::start(Kind kind, const QString& fileName,
                          std::unique_ptr<files::TableFileJob> job, Finished finished) {
    if (running())
        return false;
    kind_ = kind;
    shownName_ = QFileInfo(fileName).fileName();
    job_ = std::move(job);
    finished_ = std::move(finished);

    box_ = new QProgressDialog(window_);
    box_->setWindowTitle(
        kind == Kind::Save
            ? QCoreApplication::translate("irx::app::RecordingToolbar", "Save Data")
            : QCoreApplication::translate("irx::app::RecordingToolbar", "Open Data"));
    box_->setCancelButtonText(tr("Cancel"));
    // A bar of its own, set directly: QProgressDialog::setValue runs the event loop from inside
    // this object's look, where the window could start or end work.
    bar_ = new QProgressBar;
    box_->setBar(bar_);
    box_->setRange(0, kBarSteps);
    box_->setAutoClose(false);
    box_->setAutoReset(false);
    box_->setWindowModality(Qt::WindowModal);
    box_->setMinimumDuration(kBoxDelayMs);
    box_->setLabelText(label(job_->progress()));
    connect(box_, &QProgressDialog::canceled, this, &TableFileWork::cancel);
    // Starts the box's clock; it shows itself once kBoxDelayMs have passed.
    box_->setValue(0);

    looks_.start();
    return true;
}

void TableFileWork::cancel() {
    if (job_)
        job_->cancel();
}

QProgressDialog* TableFileWork::progressBox() const {
    return box_;
}

void TableFileWork::waitUntilEnded() {
    if (!running())
        return;
    const std::uint64_t waitedFor = handedOver_;
    QEventLoop loop;
    connect(this, &TableFileWork::ended, &loop, &QEventLoop::quit);
    loop.exec();
    // The application is quitting, which ends every event loop at once: the work stops now.
    if (handedOver_ == waitedFor && running()) {
        job_->cancel();
        deliver();
    }
}

void TableFileWork::look() {
    if (!job_)
        return;
    if (job_->finished()) {
        deliver();
    } else {
        showProgress();
    }
}

void TableFileWork::showProgress() {
    const files::TableFileJob::Progress progress = job_->progress();
    if (progress.total > 0) {
        bar_->setValue(
            static_cast<int>(std::min(progress.done, progress.total) * kBarSteps / progress.total));
    }
    const QString text = label(progress);
    if (box_->labelText() != text)
        box_->setLabelText(text);
}

void TableFileWork::deliver() {
    looks_.stop();
    files::TableFileJob::Outcome outcome = std::exchange(job_, nullptr)->wait();
    if (box_) {
        box_->hide();
        box_->deleteLater();
    }
    box_ = nullptr;
    bar_ = nullptr;
    ++handedOver_;
    // Last: what `finished` does (show a box, start other work) must find this one ended.
    const Finished finished = std::exchange(finished_, nullptr);
    finished(std::move(outcome));
    emit ended();
}

QString TableFileWork::label(const files::TableFileJob::Progress& progress) const {
    if (kind_ == Kind::Open)
        return tr("Opening %1...").arg(shownName_);
    if (progress.total > 0 && progress.done >= progress.total)
        return tr("Finishing %1...").arg(shownName_);
    return tr("Saving %1 of %2 records to %3...")
        .arg(countText(progress.done), countText(progress.total), shownName_);
}

}  // namespace irx::app
