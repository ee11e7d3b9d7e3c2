/*
 * Serves a list of stored assets to Qt views as a read-only table. The whole list is replaced at
 * once through setAssets, and the views then ask for sizes, headings and cell texts, all read from
 * that one vector.
 */
#include "app/history/asset_list_model.h"

namespace irx::app {

AssetListModel::AssetListModel(QObject* parent) : QAbstractTableModel(parent) {}

void AssetListModel::setAssets(std::vector<history::StoredAsset> assets) {
    // The swap has to lie between these two calls: views drop their old indexes and read the row
    // count again.
    beginResetModel();
    assets_ = std::move(assets);
    endResetModel();
}

int AssetListModel::rowOf(const std::string& id) const {
    // Compares IDs byte by byte, so case and trailing blanks count; the first match wins.
    for (std::size_t row = 0; row < assets_.size(); ++row) {
        if (assets_[row].asset.id == id)
            return static_cast<int>(row);
    }
    return -1;
}

int AssetListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(assets_.size());
}

int AssetListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AssetListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const history::StoredAsset& stored = assets_[static_cast<std::size_t>(index.row())];
    // Has to come before the role filter below, which turns away alignment requests.
    if (role == Qt::TextAlignmentRole && index.column() == Tests)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
        case Id:
            return QString::fromStdString(stored.asset.id);
        case Description:
            return QString::fromStdString(stored.asset.description.value_or(""));
        case Location:
            return QString::fromStdString(stored.asset.location.value_or(""));
        case Tests:
            return QString::number(stored.testCount);
        default:
            return {};
    }
}

QVariant AssetListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
        case Id:
            return tr("Asset ID");
        case Description:
            return tr("Description");
        case Location:
            return tr("Location");
        case Tests:
            return tr("Tests");
        default:
            return {};
    }
}

}  // namespace irx::app
