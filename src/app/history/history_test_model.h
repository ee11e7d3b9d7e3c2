#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "history/filed_test.h"

namespace irx::app {

// An asset's filed tests, one row each in the store's order (by date), with the columns of the
// printed record (report/history_table_texts.h). The verdict's reasons are its tooltip.
class HistoryTestModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit HistoryTestModel(QObject* parent = nullptr);

    void setTests(std::vector<history::StoredTest> tests);
    const std::vector<history::StoredTest>& tests() const { return tests_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<history::StoredTest> tests_;
};

}  // namespace irx::app
