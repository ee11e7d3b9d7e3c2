/*
 * Drives the History window as a chain: refresh opens the store, the store lists the assets
 * matching the search, the selected asset brings its tests and trend, and the selected test brings
 * its readings. A step passes control on by selecting a row, whose signal runs the next step, or
 * by calling that step directly when there is no row, so that the views further down are emptied
 * too. store_ is null while no store is open, and the steps then show nothing. Exports and the PDF
 * are written from the tests already loaded.
 */
#include "app/history/history_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "app/history/asset_list_model.h"
#include "app/history/filed_curve_view.h"
#include "app/history/history_test_model.h"
#include "app/history/store_setting.h"
#include "app/history/trend_view.h"
#include "history/export/history_export.h"
#include "history/trend.h"
#include "report/history_record.h"

namespace irx::app {
namespace {

// Sets up a read-only list in which at most one whole row is selected, which selectedRow relies
// on. setModel also gives the view its selection model; the constructor connects to that object,
// so setting a model again later would leave those connections behind.
QTableView* listView(const QString& objectName, QAbstractItemModel* model, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setObjectName(objectName);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

// Gives -1 when nothing is selected; callers must check for it before using the row as an index.
int selectedRow(const QTableView& view) {
    const QModelIndexList rows = view.selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void selectRow(QTableView& view, int row) {
    const QModelIndex at = view.model()->index(row, 0);
    // Moves the keyboard's current cell and the selection together. When the selection changes,
    // selectionChanged runs the next step of the chain before this call returns.
    view.selectionModel()->setCurrentIndex(
        at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view.scrollTo(at);
}

// Fills in only the questions the caller left empty, so a test can answer one of them and leave
// the others as dialogs.
HistoryWindow::Questions withDialogs(HistoryWindow::Questions questions, QWidget* owner) {
    if (!questions.storeName) {
        questions.storeName = [owner](const QString& current) -> std::optional<QString> {
            bool ok = false;
            const QString name = QInputDialog::getText(
                owner, QCoreApplication::translate("irx::app::HistoryWindow", "History store"),
                QCoreApplication::translate("irx::app::HistoryWindow",
                                            "The store: sqlite:PATH, or a postgresql:// URI "
                                            "without a password.\nLeave it empty for the "
                                            "default store."),
                QLineEdit::Normal, current, &ok);
            // An empty name accepted with OK is an answer, the default store; only Cancel gives
            // nullopt.
            return ok ? std::optional<QString>(name) : std::nullopt;
        };
    }
    if (!questions.exportFileName) {
        questions.exportFileName = [owner](const QString& suggested) {
            return QFileDialog::getSaveFileName(
                owner, QCoreApplication::translate("irx::app::HistoryWindow", "Export history"),
                suggested,
                QCoreApplication::translate("irx::app::HistoryWindow",
                                            "CSV (*.csv);;Excel workbook (*.xlsx)"));
        };
    }
    if (!questions.pdfFileName) {
        questions.pdfFileName = [owner](const QString& suggested) {
            return QFileDialog::getSaveFileName(
                owner,
                QCoreApplication::translate("irx::app::HistoryWindow", "Save history record"),
                suggested, QCoreApplication::translate("irx::app::HistoryWindow", "PDF (*.pdf)"));
        };
    }
    return questions;
}

}  // namespace

HistoryWindow::HistoryWindow(notice::Notices& notices, QWidget* parent, Questions questions)
    : QWidget(parent, Qt::Window), notices_(notices) {
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(tr("History"));
    questions_ = withDialogs(std::move(questions), this);
    // Has to come before the connections below, which use the widgets and selection models it
    // makes.
    buildLayout();

    // An exception must not leave a Qt slot, so choosing a store, exporting and saving go through
    // runGuarded when started from their buttons.
    connect(storeButton_, &QPushButton::clicked, this,
            [this] { notice::runGuarded(notices_, [this] { chooseStore(); }); });
    // The store is asked again at each change of the text, including when the clear button empties
    // it.
    connect(search_, &QLineEdit::textChanged, this, [this] { listAssets(); });
    connect(assetList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showSelectedAsset(); });
    connect(testList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showSelectedTest(); });
    connect(export_, &QPushButton::clicked, this,
            [this] { notice::runGuarded(notices_, [this] { exportHistory(); }); });
    connect(pdf_, &QPushButton::clicked, this,
            [this] { notice::runGuarded(notices_, [this] { saveRecord(); }); });
    resize(1280, 800);
}

HistoryWindow::~HistoryWindow() = default;

// Runs once, from the constructor. The widgets belong to their Qt parents, so the members are
// plain pointers that are not deleted here.
void HistoryWindow::buildLayout() {
    storeName_ = new QLabel(this);
    storeName_->setObjectName(QStringLiteral("StoreName"));
    storeName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* refresh = new QPushButton(tr("Refresh"), this);
    refresh->setObjectName(QStringLiteral("Refresh"));
    connect(refresh, &QPushButton::clicked, this, &HistoryWindow::refresh);
    storeButton_ = new QPushButton(tr("Store…"), this);
    storeButton_->setObjectName(QStringLiteral("ChooseStore"));

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("StoreProblem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #c00000;"));
    problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problem_->hide();

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("AssetSearch"));
    search_->setPlaceholderText(tr("Search asset ID or description"));
    search_->setClearButtonEnabled(true);
    assets_ = new AssetListModel(this);
    assetList_ = listView(QStringLiteral("AssetList"), assets_, this);
    // The description takes what room there is; the count always shows.
    assetList_->horizontalHeader()->setStretchLastSection(false);
    assetList_->setColumnWidth(AssetListModel::Id, 90);
    assetList_->setColumnWidth(AssetListModel::Location, 100);
    assetList_->horizontalHeader()->setSectionResizeMode(AssetListModel::Description,
                                                         QHeaderView::Stretch);
    assetList_->horizontalHeader()->setSectionResizeMode(AssetListModel::Tests,
                                                         QHeaderView::ResizeToContents);

    tests_ = new HistoryTestModel(this);
    testList_ = listView(QStringLiteral("HistoryTests"), tests_, this);
    testList_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    testList_->horizontalHeader()->setStretchLastSection(true);
    trend_ = new TrendView(this);
    curve_ = new FiledCurveView(this);

    export_ = new QPushButton(tr("Export…"), this);
    export_->setObjectName(QStringLiteral("ExportHistory"));
    export_->setToolTip(tr("The asset's tests as CSV or XLSX"));
    pdf_ = new QPushButton(tr("Save PDF…"), this);
    pdf_->setObjectName(QStringLiteral("SaveHistoryPdf"));
    pdf_->setToolTip(tr("The asset's history on one page"));
    // Nothing is selected yet; showSelectedAsset enables both buttons once an asset is.
    export_->setEnabled(false);
    pdf_->setEnabled(false);

    auto* storeLine = new QHBoxLayout;
    storeLine->addWidget(new QLabel(tr("Store:"), this));
    storeLine->addWidget(storeName_, 1);
    storeLine->addWidget(refresh);
    storeLine->addWidget(storeButton_);

    auto* assetSide = new QWidget(this);
    auto* assetLayout = new QVBoxLayout(assetSide);
    assetLayout->setContentsMargins(0, 0, 0, 0);
    assetLayout->addWidget(search_);
    assetLayout->addWidget(assetList_, 1);

    auto* pictures = new QSplitter(Qt::Horizontal, this);
    pictures->setChildrenCollapsible(false);
    pictures->addWidget(trend_);
    pictures->addWidget(curve_);
    pictures->setStretchFactor(0, 3);
    pictures->setStretchFactor(1, 2);

    auto* testSide = new QSplitter(Qt::Vertical, this);
    testSide->setChildrenCollapsible(false);
    testSide->addWidget(testList_);
    testSide->addWidget(pictures);
    testSide->setSizes({260, 420});

    auto* sides = new QSplitter(Qt::Horizontal, this);
    sides->setChildrenCollapsible(false);
    sides->addWidget(assetSide);
    sides->addWidget(testSide);
    // Only the test side has a stretch factor, so width gained later goes to the tests and
    // pictures. The sizes below share out the window's first width: 400 + 880 = 1280.
    sides->setStretchFactor(1, 1);
    sides->setSizes({400, 880});

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(export_);
    buttons->addWidget(pdf_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(storeLine);
    layout->addWidget(problem_);
    layout->addWidget(sides, 1);
    layout->addLayout(buttons);
}

void HistoryWindow::refresh() {
    // The old store is let go before another is opened. Clearing location_ as well lets the
    // handler below tell a bad name from a store that would not open.
    store_.reset();
    location_.reset();
    try {
        location_ = chosenStoreLocation();
        // Shown before the store is opened, so that a store that fails to open is still named
        // beside the reason.
        storeName_->setText(QString::fromStdString(location_->shown()));
        store_ = history::openStoreToRead(*location_);
        // Clears an earlier problem before listAssets runs, which may have a new one to show.
        showProblem({}, false);
    } catch (const std::exception& e) {
        store_.reset();
        // No location means that chosenStoreLocation itself threw, so there is no store to name.
        if (!location_)
            storeName_->setText(tr("none"));
        showProblem(QString::fromStdString(e.what()), true);
    }
    // Runs after a failure too: with store_ null it empties the lists, so that nothing of the
    // former store stays on view.
    listAssets();
}

void HistoryWindow::showProblem(const QString& text, bool tell) {
    // The line keeps its text until the next call. An empty text hides it and is not told,
    // whatever `tell` says.
    problem_->setText(text);
    problem_->setVisible(!text.isEmpty());
    if (tell && !text.isEmpty())
        notices_.tell(notice::Kind::Failure, text.toStdString());
}

std::optional<std::string> HistoryWindow::selectedAssetId() const {
    const int row = selectedRow(*assetList_);
    if (row < 0)
        return std::nullopt;
    // The view's row is used as the index into the model's list, which holds only while no sorting
    // or filtering proxy stands between them.
    return assets_->assets()[static_cast<std::size_t>(row)].asset.id;
}

void HistoryWindow::listAssets() {
    // Read before setAssets replaces the rows, because a row number may then mean another asset.
    // The ID finds it again: an asset on row 7 may be on row 0 once the search narrows.
    const std::optional<std::string> kept = selectedAssetId();
    std::vector<history::StoredAsset> found;
    if (store_) {
        try {
            found = store_->assets(search_->text().toStdString());
        } catch (const std::exception& e) {
            // Typing a search is no occasion for a box; the line says it.
            showProblem(QString::fromStdString(e.what()), false);
        }
    }
    assets_->setAssets(std::move(found));
    // The asset kept comes first, then the first one found. With an empty list there is no row
    // whose selection could run showSelectedAsset, so it is called directly.
    const int row = kept ? assets_->rowOf(*kept) : -1;
    if (row >= 0)
        selectRow(*assetList_, row);
    else if (assets_->rowCount() > 0)
        selectRow(*assetList_, 0);
    else
        showSelectedAsset();
}

void HistoryWindow::selectAsset(const QString& id) {
    // An ID the current search leaves out is not listed, and the selection then stays as it is.
    const int row = assets_->rowOf(id.toStdString());
    if (row >= 0)
        selectRow(*assetList_, row);
}

void HistoryWindow::selectTest(int row) {
    // With 5 tests, rows 0 to 4 are accepted; -1 or 5 leaves the selection alone.
    if (row >= 0 && row < tests_->rowCount())
        selectRow(*testList_, row);
}

void HistoryWindow::showSelectedAsset() {
    const std::optional<std::string> id = selectedAssetId();
    // Stays empty without an asset or a store, or when the read fails, so the former asset's tests
    // never remain under the new selection.
    std::vector<history::StoredTest> tests;
    if (id && store_) {
        try {
            tests = store_->testsOf(*id);
        } catch (const std::exception& e) {
            showProblem(QString::fromStdString(e.what()), false);
        }
    }
    // The trend is worked out first, because the next line moves the tests away.
    trend_->setTrend(history::trendOf(tests));
    tests_->setTests(std::move(tests));
    // The buttons follow the asset, not its tests: an asset with an empty list can still be
    // exported.
    export_->setEnabled(id.has_value());
    pdf_->setEnabled(id.has_value());
    // The latest test first: the one a technician has just filed or is comparing.
    if (tests_->rowCount() > 0)
        selectRow(*testList_, tests_->rowCount() - 1);
    else
        showSelectedTest();
}

void HistoryWindow::showSelectedTest() {
    const int row = selectedRow(*testList_);
    std::vector<history::FiledReading> readings;
    std::optional<double> meterPi;
    if (row >= 0 && store_) {
        const history::StoredTest& stored = tests_->tests()[static_cast<std::size_t>(row)];
        // Taken before the read, so that the curve view still gets the meter's figure when the
        // readings cannot be fetched.
        meterPi = stored.test.figures.meterPi;
        try {
            // Readings are fetched only for the test selected, not along with the list.
            readings = store_->readingsOf(stored.id);
        } catch (const std::exception& e) {
            showProblem(QString::fromStdString(e.what()), false);
        }
    }
    curve_->setReadings(readings, meterPi);
}

void HistoryWindow::chooseStore() {
    // With no name kept the question starts from an empty text, which also stands for the default
    // store.
    const QString current = QString::fromStdString(keptStoreName().value_or(std::string()));
    const std::optional<QString> name = questions_.storeName(current);
    if (!name)
        return;
    try {
        // An empty name is passed on as well, since it forgets the one kept. A refused name is
        // told and ends here, so the window goes on with the store it has.
        keepStoreName(name->toStdString());
    } catch (const history::StoreError& e) {
        notices_.tell(notice::Kind::Failure, e.what());
        return;
    }
    // Only after the name is kept, because refresh finds the store through the setting.
    refresh();
}

// Proposes a file in the home folder named after the selected asset, or "asset" when none is
// selected. For the ID "T 1/A" and the extension "csv" the name is "T_1_A-history.csv".
QString HistoryWindow::suggestedFileName(const QString& extension) const {
    QString name = QString::fromStdString(selectedAssetId().value_or("asset"));
    // An asset ID may hold what a file name cannot.
    for (QChar& c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.isSpace())
            c = QLatin1Char('_');
    }
    return QDir::home().filePath(name + QStringLiteral("-history.") + extension);
}

void HistoryWindow::exportHistory() {
    const int row = selectedRow(*assetList_);
    // The buttons are disabled without an asset, but this method is public and may be called at
    // any time.
    if (row < 0)
        return;
    const QString fileName = questions_.exportFileName(suggestedFileName(QStringLiteral("csv")));
    if (fileName.isEmpty())
        return;
    const history::Asset& asset = assets_->assets()[static_cast<std::size_t>(row)].asset;
    // The file name's ending decides the format, not the filter picked in the dialog. "Log.XLSX"
    // counts as xlsx through toLower; "Log" has no suffix, so it is told as neither and nothing is
    // written.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const std::filesystem::path path = fileName.toStdString();
    if (suffix == QStringLiteral("csv")) {
        // Writes the tests as loaded, in the order of the list. An exception from either writer
        // goes to the caller, which for the button is runGuarded.
        history::writeHistoryCsv(asset, tests_->tests(), path);
    } else if (suffix == QStringLiteral("xlsx")) {
        history::writeHistoryXlsx(asset, tests_->tests(), path);
    } else {
        notices_.tell(notice::Kind::Failure,
                      tr("The history is exported as .csv or .xlsx; %1 is neither.")
                          .arg(fileName)
                          .toStdString());
    }
}

void HistoryWindow::saveRecord() {
    const int row = selectedRow(*assetList_);
    if (row < 0)
        return;
    const QString fileName = questions_.pdfFileName(suggestedFileName(QStringLiteral("pdf")));
    if (fileName.isEmpty())
        return;
    // Takes the same asset and loaded tests as the export. There is one format, so the answered
    // name is used without looking at its suffix.
    report::writeHistoryRecordPdf(assets_->assets()[static_cast<std::size_t>(row)].asset,
                                  tests_->tests(), fileName.toStdString());
}

}  // namespace irx::app
