#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "history/filed_test.h"

namespace irx::app {

// The assets of the history store, one row each: ID, description, location and how many tests
// are filed under it.
class AssetListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column : int { Id, Description, Location, Tests, ColumnCount };

    explicit AssetListModel(QObject* parent = nullptr);

    void setAssets(std::vector<history::StoredAsset> assets);
    const std::vector<history::StoredAsset>& assets() const { return assets_; }
    // The row of the asset with exactly this ID; -1 when it is not listed.
    int rowOf(const std::string& id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<history::StoredAsset> assets_;
};

}  // namespace irx::app
