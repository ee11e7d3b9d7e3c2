/*
 * Builds the window around a conditions form, a list of tests and a curve, and files a finished
 * test into the history store. New tests go into the model first, then a selection is ensured and
 * the curve is refreshed from the selected row. Changed conditions go from the form to the model
 * and are then announced to listeners. The selection in the list is the shared state: the curve,
 * the filing button and the filing itself all ask selectedTest() for it.
 */
#include "app/tests_window.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

#include "app/history/file_test_dialog.h"
#include "app/history/store_setting.h"
#include "app/history/test_filing.h"
#include "app/test_curve_view.h"
#include "app/test_list_model.h"
#include "app/ui_language.h"
#include "recording/record_date.h"
#include "results/result_texts.h"
#include "text/gbk.h"

namespace irx::app {

// decimalSep_ is copied, not moved, from the parameter, because the curve view takes the parameter
// itself further down.
TestsWindow::TestsWindow(const recording::MeasurementTable& table, std::string decimalSep,
                         QWidget* parent)
    : QWidget(parent, Qt::Window), table_(table), decimalSep_(decimalSep) {
    setObjectName(QStringLiteral("TestsWindow"));
    setWindowTitle(tr("Tests"));

    form_ = new TestConditionsForm(this);
    model_ = new TestListModel(this);
    // The form signals only later changes, so its initial conditions are handed over here; form_
    // and model_ must both exist by now.
    model_->setConditions(form_->conditions(), form_->darRatio());

    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("TestList"));
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setAlternatingRowColors(true);
    list_->setWordWrap(false);
    list_->verticalHeader()->hide();
    // Rows of one height are never measured, however many tests there are.
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    // The verdict, the last column, takes whatever width is left, which is why sizeColumns sets
    // none for it.
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->horizontalHeader()->setHighlightSections(false);
    // Needs the model for the header texts and the list for its font, so it comes after both are
    // set up.
    sizeColumns();

    curve_ = new TestCurveView(table, std::move(decimalSep), this);

    fileTest_ = new QPushButton(tr("File test…"), this);
    fileTest_->setObjectName(QStringLiteral("FileTest"));
    fileTest_->setToolTip(tr("Files the selected test into the history of an asset"));
    // Stays off until enableFiling finds a place for notices and a selected test that is finished.
    fileTest_->setEnabled(false);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(list_);
    splitter->addWidget(curve_);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    // The list's size hint asks for every row; the curve needs room for its axes' labels.
    curve_->setMinimumHeight(240);
    splitter->setSizes({260, 420});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* top = new QHBoxLayout;
    top->addWidget(form_, 1);
    top->addWidget(fileTest_);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);

    // The model is updated before the signal goes out, so that a listener reading the list sees
    // verdicts under the new conditions.
    connect(form_, &TestConditionsForm::changed, this, [this] {
        model_->setConditions(form_->conditions(), form_->darRatio());
        emit conditionsChanged();
    });
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would be tied to the old one.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TestsWindow::showSelected);
    connect(fileTest_, &QPushButton::clicked, this, &TestsWindow::fileSelectedTest);

    resize(1360, 760);
}

TestsWindow::~TestsWindow() = default;

results::Conditions TestsWindow::conditions() const {
    return form_->conditions();
}

DarRatio TestsWindow::darRatio() const {
    return form_->darRatio();
}

// Single selection of whole rows yields at most one entry, so the front one is the answer.
std::optional<std::size_t> TestsWindow::selectedTest() const {
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return static_cast<std::size_t>(rows.front().row());
}

// An index past the end is ignored, which also covers an empty list. Otherwise the row becomes
// both current and selected, so the arrow keys continue from it, and the selection change leads to
// showSelected.
void TestsWindow::selectTest(std::size_t index) {
    if (index >= model_->tests().size())
        return;
    const QModelIndex at = model_->index(static_cast<int>(index), 0);
    list_->selectionModel()->setCurrentIndex(
        at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list_->scrollTo(at);
}

void TestsWindow::setTests(std::vector<results::TestFigures> tests, bool lastRunning) {
    // Rows are changed in place, so the selection model keeps the selected row; only a row
    // removed at the end loses it.
    model_->setTests(std::move(tests), lastRunning);
    // The check for an empty list also protects size() - 1 from wrapping around.
    if (!selectedTest() && !model_->tests().empty())
        selectTest(model_->tests().size() - 1);
    // The selected test may have grown; the curve reads only what is new.
    showSelected();
}

// Runs on each selection change and after each update of the tests. The button is refreshed first,
// so that it is also switched off when nothing is selected and the function returns early.
void TestsWindow::showSelected() {
    enableFiling();
    const std::optional<std::size_t> selected = selectedTest();
    if (!selected) {
        curve_->showTest(nullptr);
        return;
    }
    // The pointer leads into the model's vector, which may be reallocated when rows are added;
    // setTests calls here again after the model has changed and so passes a current one.
    curve_->showTest(&model_->tests()[*selected], model_->isRunning(static_cast<int>(*selected)));
}

// A null pointer is allowed and switches filing off.
void TestsWindow::setNotices(notice::Notices* notices) {
    notices_ = notices;
    enableFiling();
}

// An empty function restores the dialog's own exec().
void TestsWindow::setFileTestAsker(FileTestAsker asker) {
    askFileTest_ = std::move(asker);
}

void TestsWindow::enableFiling() {
    // A test still being recorded has no final figures to file.
    const std::optional<std::size_t> selected = selectedTest();
    fileTest_->setEnabled(notices_ != nullptr && selected &&
                          !model_->isRunning(static_cast<int>(*selected)));
}

// Joins number, start, function and mode, for example "Test 3, <start>, <function>, Timed"; an
// empty start or mode is left out together with its comma. The index is not checked, so the caller
// must pass a valid one.
QString TestsWindow::testTitle(std::size_t index) const {
    const results::TestFigures& test = model_->tests()[index];
    QString title = tr("Test %1").arg(index + 1);
    const std::string start = results::startText(test);
    if (!start.empty())
        title += QStringLiteral(", ") + QString::fromStdString(start);
    title += QStringLiteral(", ") + QString::fromStdString(text::gbkToUtf8(test.function));
    const std::string_view mode = results::modeText(test.mode);
    if (!mode.empty())
        title += QStringLiteral(", ") + shownText("irx::results", std::string(mode));
    return title;
}

void TestsWindow::fileSelectedTest() {
    const std::optional<std::size_t> selected = selectedTest();
    // Repeats the conditions of the button, because this method is public and can be called
    // without a click.
    if (!notices_ || !selected || model_->isRunning(static_cast<int>(*selected)))
        return;
    // The figures as they are now: the list may change while the dialog is open.
    const results::TestFigures figures = model_->tests()[*selected];

    // Stays empty if the store cannot be read, and the dialog opens all the same.
    std::vector<history::StoredAsset> known;
    try {
        known = history::openStoreToRead(chosenStoreLocation())->assets({});
    } catch (const history::StoreError&) {
        // Without the store's assets the ID is typed in full; filing tells what is wrong.
    }
    // The title is made before the dialog opens, while the selected index still matches the list.
    // The dialog lives outside the loop, which is what keeps the entries between attempts.
    FileTestDialog dialog(testTitle(*selected), std::move(known), form_->conditions(), this);
    // Taken once, so each attempt files under the same day; the number is 0 if recordDay yields no
    // day.
    const QDate today = QDate::currentDate();
    const std::int32_t todayNumber =
        recording::recordDay(today.year(), static_cast<unsigned>(today.month()),
                             static_cast<unsigned>(today.day()))
            .value_or(0);
    // Ends in two ways: the user cancels, or an attempt succeeds and returns. A failed attempt
    // comes back to this condition and shows the dialog again.
    while (askFileTest_ ? askFileTest_(dialog) : dialog.exec() == QDialog::Accepted) {
        const history::Asset asset = dialog.asset();
        try {
            // Asked for on each attempt, and held so that the message names the same location that
            // was filed to.
            const history::StoreLocation location = chosenStoreLocation();
            const std::int64_t id = fileFoundTest(figures, table_, asset, dialog.testConditions(),
                                                  decimalSep_, todayNumber, location);
            notices_->tell(notice::Kind::Information, filedMessage(id, asset.id, location));
            emit testFiled(QString::fromStdString(asset.id));
            return;
        } catch (const std::exception& e) {
            // A StoreError, mostly: the store's reason, told; the dialog comes back as it was.
            notices_->tell(notice::Kind::Failure, e.what());
        }
    }
}

void TestsWindow::sizeColumns() {
    // Widths from the texts the columns hold at their widest, once: measuring thousands of rows
    // on every update would cost more than the update.
    const QFontMetrics metrics = list_->fontMetrics();
    // Stands in for the cell texts. The default covers the resistance columns and also Readings.
    const auto sample = [](int column) -> QString {
        switch (column) {
            case TestListModel::Number:
                return QStringLiteral("99999");
            case TestListModel::Start:
                return QStringLiteral("2026-12-14 08:00:00");
            case TestListModel::Duration:
                return QStringLiteral("10:00 running");
            case TestListModel::Function:
                return QStringLiteral("IR:1000V 100G\u03A9");
            case TestListModel::Dar:
            case TestListModel::Pi:
            case TestListModel::MeterPi:
                return QStringLiteral("> 99.9");
            case TestListModel::Verdict:
                return {};
            default:
                return QStringLiteral("> 20.0 G\u03A9");
        }
    };
    // Stops one short of ColumnCount, leaving out the stretched last column.
    for (int column = 0; column < TestListModel::ColumnCount - 1; ++column) {
        const QString header =
            model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // The wider of header and sample wins, each with its own margin: a header of 50 pixels and
        // a sample of 60 give 74 and 76, so the column gets 76.
        const int width = std::max(metrics.horizontalAdvance(header) + 24,
                                   metrics.horizontalAdvance(sample(column)) + 16);
        list_->setColumnWidth(column, width);
    }
}

}  // namespace irx::app
