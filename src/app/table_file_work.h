#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "files/table_file_job.h"

class QProgressBar;
class QProgressDialog;
class QWidget;

namespace irx::app {

// The window's save or open of a table file, which a files::TableFileJob runs on a thread of its
// own while the window goes on recording and drawing: one at a time. Its progress box is the
// report's: modal to the window, up only once the work has taken longer than a moment, saying
// how far it has come, with Cancel. The GUI thread looks at the job a few times a frame and
// hands the outcome to `finished` there once the box has gone.
class TableFileWork final : public QObject {
    Q_OBJECT
  public:
    enum class Kind { Save, Open };
    using Finished = std::function<void(files::TableFileJob::Outcome)>;

    // The box stays away this long, QProgressDialog's minimum duration: most files are done
    // sooner, and a box that flashes up says nothing.
    static constexpr int kBoxDelayMs = 500;
    // How often the GUI thread looks at the job.
    static constexpr int kLookMs = 20;

    explicit TableFileWork(QWidget* window);
    // Abandons work still running.
    ~TableFileWork() override;

    // Starts the job, which `fileName` names in the box; false, and nothing started, while
    // other work runs.
    bool start(Kind kind, const QString& fileName, std::unique_ptr<files::TableFileJob> job,
               Finished finished);
    // Until the outcome has been handed over.
    bool running() const { return job_ != nullptr; }
    Kind kind() const { return kind_; }
    // As Cancel in the box: the work stops at its next step, and its outcome says so.
    void cancel();
    // Runs the event loop until the running work has handed over its outcome.
    void waitUntilEnded();
    // Cancels running work and waits for its thread without handing the outcome over, as for
    // a window that is going: the old file or the table stays as it was.
    void abandon();
    // The box of the running work; none when no work runs.
    QProgressDialog* progressBox() const;

  signals:
    // Work has handed over its outcome.
    void ended();

  private:
    void look();
    void showProgress();
    void deliver();
    QString label(const files::TableFileJob::Progress& progress) const;

    QWidget* window_;
    Kind kind_ = Kind::Save;
    QString shownName_;
    std::unique_ptr<files::TableFileJob> job_;
    Finished finished_;
    std::uint64_t handedOver_ = 0;  // counts the outcomes handed over
    QPointer<QProgressDialog> box_;
    QPointer<QProgressBar> bar_;
    QTimer looks_;
};

}  // namespace irx::app
