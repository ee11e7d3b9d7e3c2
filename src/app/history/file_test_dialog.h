#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "history/filed_test.h"
#include "results/verdict.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace irx::app {

// "File test": what the technician tells about a finished test before it goes into the history.
// The asset ID is required; the store's assets are offered, and picking one (or typing its ID in
// full while description and location are empty) fills in its description and location. The
// winding temperature starts as the Tests window's; the machine, its rating and the insulation
// class are the Tests window's, shown for reference. A number field holding no acceptable number
// is framed in red, says why in its tooltip, and keeps OK disabled, so that nothing is filed on a
// misread entry.
class FileTestDialog : public QDialog {
    Q_OBJECT
  public:
    // `testTitle` names the test being filed; `known` are the store's assets (none when the store
    // could not be read); `conditions` are the Tests window's.
    FileTestDialog(const QString& testTitle, std::vector<history::StoredAsset> known,
                   const results::Conditions& conditions, QWidget* parent = nullptr);

    // What is typed now.
    history::Asset asset() const;
    history::TestConditions testConditions() const;
    // Whether OK may file: an asset ID that is not blank and every number acceptable.
    bool acceptable() const;

    QComboBox* assetId() const { return assetId_; }
    QLineEdit* description() const { return description_; }
    QLineEdit* location() const { return location_; }
    QLineEdit* windingCelsius() const { return winding_; }
    QLineEdit* ambientCelsius() const { return ambient_; }
    QLineEdit* humidity() const { return humidity_; }
    QLineEdit* operatorName() const { return operator_; }
    QLineEdit* instrumentSerial() const { return serial_; }
    QLineEdit* note() const { return note_; }
    QPushButton* okButton() const;

  private:
    void knownAssetPicked(int index);
    void readInputs();

    std::vector<history::StoredAsset> known_;
    results::Conditions judged_;
    QComboBox* assetId_;
    QLineEdit* description_;
    QLineEdit* location_;
    QLineEdit* winding_;
    QLineEdit* ambient_;
    QLineEdit* humidity_;
    QLineEdit* operator_;
    QLineEdit* serial_;
    QLineEdit* note_;
    QDialogButtonBox* buttons_;
    // The numbers as last read; nullopt also for a refused one.
    std::optional<double> windingValue_;
    std::optional<double> ambientValue_;
    std::optional<double> humidityValue_;
    bool numbersAcceptable_ = true;
};

}  // namespace irx::app
