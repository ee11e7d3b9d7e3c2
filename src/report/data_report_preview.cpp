/*
 * Shows one generated report in a window and lets the user page, zoom, refresh, print and save it.
 * The report in shown_ is the shared state: the view holds a plain pointer to it, and the page
 * controls, printing and saving read it, so it may be replaced only after the view has been given
 * the new one. Page changes go through showPage(), which limits the index and then lets
 * pageShown() bring the buttons and the page box in line with the view. A timer compares the table
 * with shown_ and updates the Refresh button, but only refresh() makes a new report.
 */
#include "report/data_report_preview.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <climits>

#include "desktop/file_dialog_folder.h"
#include "report/page_view.h"
#include "report/report_output.h"

namespace irx::report {
namespace {

// The zoom factor counts only when fit is None; the two fitting choices carry 0 there, which is
// not used.
struct ZoomChoice {
    const char* text;
    PageView::Fit fit;
    qreal zoom;
};
// The combo box is filled in this order and its index is used to look up the entry here, so both
// must keep the same order. The names are only marked for translation here and translated by tr()
// when added; the context must stay the class's full name for tr() to find them.
constexpr std::array<ZoomChoice, 8> kZoomChoices{{
    {QT_TRANSLATE_NOOP("irx::report::DataReportPreview", "Whole page"), PageView::Fit::WholePage,
     0},
    {QT_TRANSLATE_NOOP("irx::report::DataReportPreview", "Page width"), PageView::Fit::PageWidth,
     0},
    {"50%", PageView::Fit::None, 0.5},
    {"75%", PageView::Fit::None, 0.75},
    {"100%", PageView::Fit::None, 1},
    {"150%", PageView::Fit::None, 1.5},
    {"200%", PageView::Fit::None, 2},
    {"400%", PageView::Fit::None, 4},
}};
constexpr int kInitialZoomChoice = 1;

struct SaveFilter {
    const char* filter;
    const char* extension;
};
constexpr std::array<SaveFilter, 4> kSaveFilters{{
    {QT_TRANSLATE_NOOP("irx::report::DataReportPreview", "PDF document (*.pdf)"), ".pdf"},
    {QT_TRANSLATE_NOOP("irx::report::DataReportPreview", "HTML document (*.html *.htm)"), ".html"},
    {QT_TRANSLATE_NOOP("irx::report::DataReportPreview", "Plain text (*.txt)"), ".txt"},
    {QT_TRANSLATE_NOOP("irx::report::DataReportPreview", "Comma-separated text (*.csv)"), ".csv"},
}};

}  // namespace

// The order matters: shown_ is made from table_, dataReportPages_ and options_, which are declared
// before it. The view must exist before buildToolBar(), which sets its zoom, and the tool bar
// before pageShown() and showRefreshState(), which use its buttons.
DataReportPreview::DataReportPreview(const recording::MeasurementTable& table,
                                     std::int32_t dataReportPages, DataReportOptions options,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window),
      table_(table),
      dataReportPages_(dataReportPages),
      options_(std::move(options)),
      shown_(std::make_unique<DataReport>(reportOfTheTableNow())) {
    setObjectName(QStringLiteral("DataReportPreview"));
    setWindowTitle(tr("Print Preview"));

    view_ = new PageView(this);
    view_->setReport(shown_.get());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolBar());
    layout->addWidget(view_, 1);

    QSize size(860, 1000);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(size);
    pageShown();

    // The table grows behind the preview; Refresh says by how much, a few times a second at most.
    refreshState_ = new QTimer(this);
    refreshState_->setInterval(500);
    connect(refreshState_, &QTimer::timeout, this, [this] { showRefreshState(); });
    refreshState_->start();
    showRefreshState();
}

// Left to QWidget, the child view would be deleted only after the members, when shown_ is already
// gone.
DataReportPreview::~DataReportPreview() {
    // The view paints from the report; it goes first.
    delete view_;
}

QToolBar* DataReportPreview::buildToolBar() {
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    first_ = bar->addAction(tr("First"), this, [this] { showPage(0); });
    first_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    prior_ = bar->addAction(tr("Prior"), this, [this] {
        // The index is unsigned: 0 - 1 would wrap to a huge number, which showPage() would turn
        // into the last page. Next needs no such check, as showPage() stops it at the end.
        if (currentPage() > 0)
            showPage(currentPage() - 1);
    });
    prior_->setShortcut(QKeySequence(Qt::Key_PageUp));
    next_ = bar->addAction(tr("Next"), this, [this] { showPage(currentPage() + 1); });
    next_->setShortcut(QKeySequence(Qt::Key_PageDown));
    last_ = bar->addAction(tr("Last"), this, [this] { showPage(shown_->pageCount() - 1); });
    last_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));

    pageBox_ = new QSpinBox(bar);
    pageBox_->setRange(1, static_cast<int>(std::min<std::size_t>(shown_->pageCount(), INT_MAX)));
    // The box reports a typed number only when the entry is finished, so typing 12 does not go to
    // page 1 on the way.
    pageBox_->setKeyboardTracking(false);
    pageBox_->setAccessibleName(tr("Page"));
    bar->addWidget(pageBox_);
    connect(pageBox_, &QSpinBox::valueChanged, this,
            [this](int page) { showPage(static_cast<std::size_t>(page - 1)); });
    pageCountLabel_ = new QLabel(tr(" of %1 ").arg(shown_->pageCount()), bar);
    bar->addWidget(pageCountLabel_);
    bar->addSeparator();

    zoomBox_ = new QComboBox(bar);
    zoomBox_->setAccessibleName(tr("Zoom"));
    for (const ZoomChoice& choice : kZoomChoices)
        zoomBox_->addItem(tr(choice.text));
    bar->addWidget(zoomBox_);
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A combo box without a selection reports -1, which would become a huge index into
        // kZoomChoices.
        if (index < 0)
            return;
        const ZoomChoice& choice = kZoomChoices[static_cast<std::size_t>(index)];
        if (choice.fit == PageView::Fit::None) {
            view_->setZoom(choice.zoom);
        } else {
            view_->setFit(choice.fit);
        }
    });
    zoomBox_->setCurrentIndex(kInitialZoomChoice);
    view_->setFit(kZoomChoices[kInitialZoomChoice].fit);
    QAction* zoomIn = bar->addAction(tr("Zoom In"), this, [this] {
        zoomBox_->setCurrentIndex(std::min(zoomBox_->currentIndex() + 1, zoomBox_->count() - 1));
    });
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    QAction* zoomOut = bar->addAction(tr("Zoom Out"), this, [this] {
        zoomBox_->setCurrentIndex(std::max(zoomBox_->currentIndex() - 1, 0));
    });
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    bar->addSeparator();

    refresh_ = bar->addAction(tr("Refresh"), this, [this] { refresh(); });
    refresh_->setShortcut(QKeySequence::Refresh);
    bar->addSeparator();

    bar->addAction(tr("Print..."), this, [this] { print(); })->setShortcut(QKeySequence::Print);
    bar->addAction(tr("Save..."), this, [this] { saveAs(); })->setShortcut(QKeySequence::Save);
    bar->addSeparator();
    bar->addAction(tr("Close"), this, [this] { close(); })->setShortcut(Qt::Key_Escape);
    return bar;
}

std::size_t DataReportPreview::currentPage() const {
    return view_->page();
}

// An index past the end shows the last page, which Next and refresh() rely on. The report must
// have at least one page, or the subtraction would wrap.
void DataReportPreview::showPage(std::size_t index) {
    view_->setPage(std::min(index, shown_->pageCount() - 1));
    pageShown();
}

void DataReportPreview::pageShown() {
    const std::size_t page = currentPage();
    const std::size_t last = shown_->pageCount() - 1;
    first_->setEnabled(page > 0);
    prior_->setEnabled(page > 0);
    next_->setEnabled(page < last);
    last_->setEnabled(page < last);
    // Without the blocker, setting the box would emit valueChanged and call showPage() again from
    // within the page change.
    const QSignalBlocker quiet(pageBox_);
    pageBox_->setValue(static_cast<int>(page + 1));
}

// The print date is taken at each call, so a refresh after midnight prints the new day. The
// decimal separator decides whether there are results pages; conditions given without it have no
// effect.
DataReport DataReportPreview::reportOfTheTableNow() const {
    DataReportSettings settings{dataReportPages_, options_.dateFormat.today(), options_.timeFormat,
                                std::nullopt};
    if (options_.resultsDecimalSep)
        settings.results = ResultsSettings{*options_.resultsDecimalSep, options_.conditions};
    return DataReport(table_, table_.size(), std::move(settings));
}

std::size_t DataReportPreview::recordsNotShown() const {
    const std::size_t shown = shown_->recordCount();
    // The sizes are unsigned, so a table emptied since gives 0 here instead of a wrapped
    // difference. With 120 records in the table and 100 shown the result is 20.
    return table_.size() > shown ? table_.size() - shown : 0;
}

void DataReportPreview::showRefreshState() {
    const std::size_t missing = recordsNotShown();
    // Compares for any difference, not for new records only: after the table was emptied nothing
    // is missing, yet Refresh must be available, then without a number.
    refresh_->setEnabled(table_.size() != shown_->recordCount());
    refresh_->setText(missing > 0 ? tr("Refresh (%1 new)").arg(missing) : tr("Refresh"));
}

// The page count is renewed first because reportOfTheTableNow() prints it. The view gets the new
// report before the assignment to shown_ destroys the old one; moving the unique_ptr does not move
// the report, so the view's pointer stays good. The box's range is set after that, because
// shrinking it can emit valueChanged and so call showPage(), which must already see the new
// report.
void DataReportPreview::refresh() {
    const std::size_t page = currentPage();
    dataReportPages_ = dataReportPages(table_.size());
    auto report = std::make_unique<DataReport>(reportOfTheTableNow());
    view_->setReport(report.get());
    shown_ = std::move(report);
    pageBox_->setRange(1, static_cast<int>(std::min<std::size_t>(shown_->pageCount(), INT_MAX)));
    pageCountLabel_->setText(tr(" of %1 ").arg(shown_->pageCount()));
    showPage(page);
    showRefreshState();
    emit refreshed(dataReportPages_);
}

PageProgress DataReportPreview::progressWindow(const QString& label, std::size_t pages) {
    auto dialog =
        std::make_shared<QProgressDialog>(label, tr("Cancel"), 0, static_cast<int>(pages), this);
    // Keeps clicks and shortcuts from this window while the progress window is up, so that the
    // user cannot refresh and replace the report being written.
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(500);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // Updating the window lets the program go on recording; a few times a second is enough.
    return [dialog, clock](std::size_t done, std::size_t total) {
        // The last page is reported whatever the clock says, so the bar reaches its maximum and
        // the window closes. With a page done every 10 ms, about one call in five updates it.
        if (done == total || clock->elapsed() >= 50) {
            dialog->setValue(static_cast<int>(done));
            clock->restart();
        }
        return !dialog->wasCanceled();
    };
}

bool DataReportPreview::saveTo(const QString& fileName) {
    try {
        const DataReport& report = *shown_;
        return saveReportFile(report, QFile::encodeName(fileName).toStdString(),
                              progressWindow(tr("Saving the report..."), report.pageCount()));
    } catch (const std::exception& e) {
        tellFailure(e);
        return false;
    }
}

void DataReportPreview::saveAs() {
    QStringList filters;
    for (const SaveFilter& filter : kSaveFilters)
        filters << tr(filter.filter);
    QString selected = filters.front();
    QString fileName =
        QFileDialog::getSaveFileName(this, tr("Save Report"), desktop::fileDialogFolder(),
                                     filters.join(QStringLiteral(";;")), &selected);
    if (fileName.isEmpty())
        return;
    // A name whose extension already selects a format is kept, whichever filter was chosen.
    // Otherwise the filter decides: "run1" with the comma-separated filter becomes "run1.csv". A
    // filter that is not in the list gives -1, which max() turns into the first entry, PDF.
    if (!reportFileFormat(QFile::encodeName(fileName).toStdString())) {
        const auto chosen =
            static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(selected)));
        fileName += QString::fromLatin1(kSaveFilters[chosen].extension);
    }
    desktop::rememberFileDialogChoice(fileName);
    saveTo(fileName);
}

void DataReportPreview::print() {
    try {
        QPrinter printer(QPrinter::HighResolution);
        setUpReportPrinter(printer);
        const DataReport& report = *shown_;
        QPrintDialog dialog(&printer, this);
        dialog.setMinMax(1, static_cast<int>(report.pageCount()));
        if (dialog.exec() != QDialog::Accepted)
            return;
        std::size_t first = 0;
        std::size_t end = report.pageCount();
        // The dialog counts pages from 1 with the last included, while the painting takes an index
        // from 0 and an end past the last. Pages 3 to 5 give first 2 and end 5, three pages. A
        // last page below the first counts as the first, so one page is printed.
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            first = static_cast<std::size_t>(printer.fromPage() - 1);
            end = static_cast<std::size_t>(std::max(printer.toPage(), printer.fromPage()));
            end = std::min(end, report.pageCount());
        }
        paintReportPages(printer, report, first, end,
                         progressWindow(tr("Printing the report..."), end - first));
    } catch (const std::exception& e) {
        tellFailure(e);
    }
}

void DataReportPreview::tellFailure(const std::exception& error) {
    if (options_.notices) {
        options_.notices->tell(notice::Kind::Failure, error.what());
    } else {
        QMessageBox::critical(this, QStringLiteral(" "), QString::fromUtf8(error.what()));
    }
}

void DataReportPreview::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The base class decides first; an ignored event leaves the window open, and closed() must not
    // be sent then.
    if (event->isAccepted())
        emit closed();
}

}  // namespace irx::report
