#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "history/store.h"
#include "history/store_location.h"
#include "notice/notices.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace irx::app {

class AssetListModel;
class FiledCurveView;
class HistoryTestModel;
class TrendView;

// The history of filed tests: the store in use (and a way to choose another), the assets found
// by a search, the selected asset's tests with their figures and verdicts, its trend, and the
// selected test's readings. The history is exported as CSV or XLSX, or printed on one page as
// PDF. A store that cannot be read says why in the window; the history is only read here, so a
// SQLite file that is not there yet is an empty history and is not created.
class HistoryWindow : public QWidget {
    Q_OBJECT
  public:
    // What the window asks the user; each is a dialog unless a test answers it.
    struct Questions {
        // The store's name ("sqlite:PATH" or a postgresql:// URI) given `current`; nullopt when
        // cancelled, empty for the default.
        std::function<std::optional<QString>(const QString& current)> storeName;
        // A file to export the history to (.csv or .xlsx) or to save its record in (.pdf),
        // starting from `suggested`; empty when cancelled.
        std::function<QString(const QString& suggested)> exportFileName;
        std::function<QString(const QString& suggested)> pdfFileName;
    };

    explicit HistoryWindow(notice::Notices& notices, QWidget* parent = nullptr,
                           Questions questions = {});
    ~HistoryWindow() override;

    // Reads the store again: the store chosen now, the assets the search finds, the selected
    // asset's tests. A store that cannot be read is shown and told.
    void refresh();
    // Selects the asset with exactly this ID when it is listed.
    void selectAsset(const QString& id);
    void selectTest(int row);

    // Asks for another store and keeps it in the settings; a URI with a password is refused.
    void chooseStore();
    void exportHistory();
    void saveRecord();

    QLabel* storeName() const { return storeName_; }
    QLabel* problem() const { return problem_; }
    QPushButton* storeButton() const { return storeButton_; }
    QLineEdit* search() const { return search_; }
    QTableView* assetList() const { return assetList_; }
    AssetListModel* assetModel() const { return assets_; }
    QTableView* testList() const { return testList_; }
    HistoryTestModel* testModel() const { return tests_; }
    TrendView* trend() const { return trend_; }
    FiledCurveView* curve() const { return curve_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* pdfButton() const { return pdf_; }

  private:
    void buildLayout();
    // Lists the assets the search finds, keeping the selected one when it still is.
    void listAssets();
    void showSelectedAsset();
    void showSelectedTest();
    // Shows and, when `tell`, tells why the store cannot be read; an empty text clears it.
    void showProblem(const QString& text, bool tell);
    std::optional<std::string> selectedAssetId() const;
    QString suggestedFileName(const QString& extension) const;

    notice::Notices& notices_;
    Questions questions_;
    std::optional<history::StoreLocation> location_;
    std::unique_ptr<history::Store> store_;

    QLabel* storeName_;
    QLabel* problem_;
    QPushButton* storeButton_;
    QLineEdit* search_;
    AssetListModel* assets_;
    QTableView* assetList_;
    HistoryTestModel* tests_;
    QTableView* testList_;
    TrendView* trend_;
    FiledCurveView* curve_;
    QPushButton* export_;
    QPushButton* pdf_;
};

}  // namespace irx::app
