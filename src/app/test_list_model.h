#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/test_conditions_form.h"
#include "results/test_figures.h"
#include "results/verdict.h"

namespace irx::app {

// The tests of the table, one row each, with the figures worked out under the conditions the
// technician gave. Texts are made when a row is shown, so that thousands of tests cost only the
// rows in view; an update tells the view only of the rows that changed.
class TestListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column : int {
        Number,
        Start,
        Duration,
        Function,
        Readings,
        R15s,
        R30s,
        R60s,
        R600s,
        Dar,
        Pi,
        MeterPi,
        R60sAt40C,
        Verdict,
        ColumnCount
    };

    explicit TestListModel(QObject* parent = nullptr);

    // The tests as they are now; `lastRunning`: the last one may still grow. Rows that stay the
    // same are left alone, new rows are inserted and missing ones removed at the end.
    void setTests(std::vector<results::TestFigures> tests, bool lastRunning);
    void setConditions(const results::Conditions& conditions, DarRatio darRatio);

    const std::vector<results::TestFigures>& tests() const { return tests_; }
    bool lastRunning() const { return lastRunning_; }
    bool isRunning(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QString text(const results::TestFigures& test, int row, int column) const;
    QString verdictText(const results::TestFigures& test) const;
    QString verdictTip(const results::TestFigures& test) const;
    const QString& functionText(const std::string& gbk) const;
    void rowsChanged(int first, int last, int firstColumn = 0, int lastColumn = ColumnCount - 1);

    std::vector<results::TestFigures> tests_;
    bool lastRunning_ = false;
    results::Conditions conditions_;
    DarRatio darRatio_ = DarRatio::Over30s;
    // A table has few function texts; each is converted from GBK once.
    mutable std::unordered_map<std::string, QString> functions_;
};

}  // namespace irx::app
