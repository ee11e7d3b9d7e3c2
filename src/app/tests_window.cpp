#include "app/tests_window.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/test_curve_view.h"
#include "app/test_list_model.h"

namespace irx::app {

TestsWindow::TestsWindow(const recording::MeasurementTable& table, std::string decimalSep,
                         QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TestsWindow"));
    setWindowTitle(QStringLiteral("Tests"));

    form_ = new TestConditionsForm(this);
    model_ = new TestListModel(this);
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
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->horizontalHeader()->setHighlightSections(false);
    sizeColumns();

    curve_ = new TestCurveView(table, std::move(decimalSep), this);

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
    layout->addWidget(form_);
    layout->addWidget(splitter, 1);

    connect(form_, &TestConditionsForm::changed, this, [this] {
        model_->setConditions(form_->conditions(), form_->darRatio());
        emit conditionsChanged();
    });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TestsWindow::showSelected);

    resize(1360, 760);
}

TestsWindow::~TestsWindow() = default;

results::Conditions TestsWindow::conditions() const {
    return form_->conditions();
}

DarRatio TestsWindow::darRatio() const {
    return form_->darRatio();
}

std::optional<std::size_t> TestsWindow::selectedTest() const {
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return static_cast<std::size_t>(rows.front().row());
}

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
    if (!selectedTest() && !model_->tests().empty())
        selectTest(model_->tests().size() - 1);
    // The selected test may have grown; the curve reads only what is new.
    showSelected();
}

void TestsWindow::showSelected() {
    const std::optional<std::size_t> selected = selectedTest();
    if (!selected) {
        curve_->showTest(nullptr);
        return;
    }
    curve_->showTest(&model_->tests()[*selected], model_->isRunning(static_cast<int>(*selected)));
}

void TestsWindow::sizeColumns() {
    // Widths from the texts the columns hold at their widest, once: measuring thousands of rows
    // on every update would cost more than the update.
    const QFontMetrics metrics = list_->fontMetrics();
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
    for (int column = 0; column < TestListModel::ColumnCount - 1; ++column) {
        const QString header =
            model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        const int width = std::max(metrics.horizontalAdvance(header) + 24,
                                   metrics.horizontalAdvance(sample(column)) + 16);
        list_->setColumnWidth(column, width);
    }
}

}  // namespace irx::app
