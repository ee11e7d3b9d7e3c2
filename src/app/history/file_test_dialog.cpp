/*
 * Collects the asset, the measuring conditions and a note for one test, and lets the dialog be
 * accepted only while the entries hold up. Each edit of the ID or of a number runs readInputs,
 * which parses the three number fields into stored values, marks refused ones and switches the OK
 * button. The caller reads the outcome through asset() and testConditions(); the latter takes its
 * numbers from that last parse, not from the fields. Choosing a listed asset copies its
 * description and location into the fields.
 */
#include "app/history/file_test_dialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/test_conditions_form.h"
#include "app/ui_language.h"
#include "report/history_table_texts.h"
#include "results/result_texts.h"

namespace irx::app {
namespace {

const QString kRefusedSheet = QStringLiteral("QLineEdit { border: 2px solid #d00000; }");

// A person's words: blank is none.
std::optional<std::string> typedText(const QLineEdit& field) {
    // Blanks at both ends are dropped, so "  pump 3 " gives "pump 3" and a field of spaces gives
    // nullopt.
    const QString text = field.text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text.toStdString();
}

// Reads a number field; marks it when it holds something other than a number in range.
// Returns false for a refused entry.
bool readNumber(QLineEdit& field, double lowest, double highest, const QString& what,
                std::optional<double>& value) {
    const QString text = field.text().trimmed();
    QString refusal;
    // Cleared first, so that a blank or unreadable entry can't leave the number of an earlier
    // reading behind.
    value.reset();
    // A blank field is acceptable: it yields no value and no refusal.
    if (!text.isEmpty()) {
        value = typedNumber(text);
        if (!value) {
            // Both texts go into one arg() call, which fills the places in a single pass; a typed
            // "%2" is thus shown as typed and not replaced.
            refusal = QCoreApplication::translate("irx::app::FileTestDialog",
                                                  "“%1” is no number: type %2")
                          .arg(text, what);
        } else if (*value < lowest || *value > highest) {
            refusal =
                QCoreApplication::translate("irx::app::FileTestDialog", "Type %1 from %2 to %3")
                    .arg(what, QString::number(lowest), QString::number(highest));
            // The entry did parse, but a number out of range must not reach testConditions(). With
            // limits 0 and 100, 100 is kept and 100.5 ends here.
            value.reset();
        }
    }
    // Also undoes the marking of an earlier refusal: with no refusal, both the frame and the
    // tooltip are set to empty.
    field.setStyleSheet(refusal.isEmpty() ? QString() : kRefusedSheet);
    field.setToolTip(refusal);
    return refusal.isEmpty();
}

QString optionalText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

QString judgedText(const results::Conditions& conditions) {
    const QString none = QCoreApplication::translate("irx::app::FileTestDialog", "not given");
    // A string_view need not end in a null character, so its length is passed along.
    const auto qt = [](std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    const QString machine =
        conditions.machine
            ? shownText("irx::results", std::string(results::machineText(*conditions.machine)))
            : none;
    const QString kv = conditions.ratedKv ? QString::number(*conditions.ratedKv) + " kV" : none;
    const QString insulationClass =
        conditions.insulationClass ? qt(results::insulationClassText(*conditions.insulationClass))
                                   : none;
    return QCoreApplication::translate(
               "irx::app::FileTestDialog",
               "Machine: %1; rated voltage: %2; insulation class: %3 (as the Tests "
               "window gives them)")
        .arg(machine, kv, insulationClass);
}

QLineEdit* field(const QString& objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    return edit;
}

}  // namespace

// Signals are connected only after the fields have been filled, so the set-up triggers no handler;
// the readInputs() call near the end makes up for that.
FileTestDialog::FileTestDialog(const QString& testTitle, std::vector<history::StoredAsset> known,
                               const results::Conditions& conditions, QWidget* parent)
    : QDialog(parent), known_(std::move(known)), judged_(conditions) {
    setObjectName(QStringLiteral("FileTestDialog"));
    setWindowTitle(tr("File test"));

    assetId_ = new QComboBox(this);
    assetId_->setObjectName(QStringLiteral("AssetId"));
    assetId_->setEditable(true);
    // Keeps Enter from adding the typed text as a new item. The items must match known_ one for
    // one, because knownAssetPicked uses the item's index to look up the asset there.
    assetId_->setInsertPolicy(QComboBox::NoInsert);
    for (const history::StoredAsset& stored : known_)
        assetId_->addItem(QString::fromStdString(stored.asset.id));
    // A combo box selects its first item when one is added, so the selection is cleared; otherwise
    // the test would start out assigned to the first known asset.
    assetId_->setCurrentIndex(-1);
    assetId_->setEditText({});
    // Matching anywhere and in either case only widens the suggestions: "101" offers "M-101". The
    // ID taken is still the text in the field.
    assetId_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    assetId_->completer()->setFilterMode(Qt::MatchContains);
    assetId_->lineEdit()->setPlaceholderText(tr("required, e.g. M-101"));

    description_ = field(QStringLiteral("Description"), this);
    location_ = field(QStringLiteral("Location"), this);
    winding_ = field(QStringLiteral("WindingCelsius"), this);
    // Only a starting value: the technician can change it, and testConditions() reports what the
    // field holds, not the value passed in.
    if (conditions.windingCelsius)
        winding_->setText(QString::number(*conditions.windingCelsius));
    ambient_ = field(QStringLiteral("AmbientCelsius"), this);
    humidity_ = field(QStringLiteral("Humidity"), this);
    operator_ = field(QStringLiteral("Operator"), this);
    serial_ = field(QStringLiteral("InstrumentSerial"), this);
    note_ = field(QStringLiteral("Note"), this);

    auto* form = new QFormLayout;
    form->addRow(tr("&Asset ID:"), assetId_);
    form->addRow(tr("&Description:"), description_);
    form->addRow(tr("&Location:"), location_);
    form->addRow(tr("&Winding °C:"), winding_);
    form->addRow(tr("A&mbient °C:"), ambient_);
    form->addRow(tr("&Humidity %:"), humidity_);
    form->addRow(tr("&Operator:"), operator_);
    form->addRow(tr("Instrument &serial:"), serial_);
    form->addRow(tr("&Note:"), note_);

    auto* title = new QLabel(testTitle, this);
    title->setObjectName(QStringLiteral("TestTitle"));
    auto* judged = new QLabel(judgedText(conditions), this);
    judged->setObjectName(QStringLiteral("JudgedBy"));
    judged->setWordWrap(true);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(tr("File"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addWidget(judged);
    layout->addWidget(buttons_);

    // Checks again before closing, so acceptance does not hang on the button's enabled state
    // alone.
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        if (acceptable())
            accept();
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Sent when the user chooses an item, and then the description and location are replaced
    // whatever they hold, unlike in the typing handler below.
    connect(assetId_, &QComboBox::activated, this, &FileTestDialog::knownAssetPicked);
    connect(assetId_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // An ID typed in full is taken as picked, while nothing typed would be overwritten.
        if (description_->text().isEmpty() && location_->text().isEmpty())
            knownAssetPicked(assetId_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        // The ID decides about the OK button too, so it is checked again here although no number
        // has changed.
        readInputs();
    });
    for (QLineEdit* number : {winding_, ambient_, humidity_})
        connect(number, &QLineEdit::textChanged, this, &FileTestDialog::readInputs);
    // Takes in the prefilled winding temperature and sets the OK button's first state, which is
    // disabled because the ID is still blank.
    readInputs();
    setMinimumWidth(460);
}

QPushButton* FileTestDialog::okButton() const {
    return buttons_->button(QDialogButtonBox::Ok);
}

// Description and location pass through typedText, so they are trimmed and a blank one becomes
// nullopt, while the ID is left as it is.
history::Asset FileTestDialog::asset() const {
    // The ID exactly as typed: it is the key, and "M-101 " may be another asset than "M-101".
    return {assetId_->currentText().toStdString(), typedText(*description_), typedText(*location_)};
}

history::TestConditions FileTestDialog::testConditions() const {
    history::TestConditions conditions;
    // These three come from the last readInputs(), so a refused entry arrives here as nullopt and
    // not as a number.
    conditions.windingCelsius = windingValue_;
    conditions.ambientCelsius = ambientValue_;
    conditions.relativeHumidity = humidityValue_;
    conditions.operatorName = typedText(*operator_);
    conditions.instrumentSerial = typedText(*serial_);
    conditions.note = typedText(*note_);
    // The machine, its rating and the insulation class have no field here and are passed on
    // unchanged from the conditions given to the constructor.
    conditions.machine = judged_.machine;
    conditions.ratedKv = judged_.ratedKv;
    conditions.insulationClass = judged_.insulationClass;
    return conditions;
}

bool FileTestDialog::acceptable() const {
    // Trimming serves only this test for blankness; asset() still returns the untrimmed ID.
    return !assetId_->currentText().trimmed().isEmpty() && numbersAcceptable_;
}

void FileTestDialog::knownAssetPicked(int index) {
    // Covers both the -1 of a failed search and an index beyond the list.
    if (index < 0 || static_cast<std::size_t>(index) >= known_.size())
        return;
    const history::Asset& picked = known_[static_cast<std::size_t>(index)].asset;
    // An asset stored without a description or location empties that field, so details of an asset
    // picked earlier don't remain.
    description_->setText(optionalText(picked.description));
    location_->setText(optionalText(picked.location));
}

void FileTestDialog::readInputs() {
    bool acceptable = true;
    // Uses &= and not &&, because every field has to be read and marked even after an earlier one
    // was refused.
    acceptable &= readNumber(*winding_, TestConditionsForm::kLowestCelsius,
                             TestConditionsForm::kHighestCelsius,
                             tr("the winding temperature in °C"), windingValue_);
    acceptable &= readNumber(*ambient_, TestConditionsForm::kLowestCelsius,
                             TestConditionsForm::kHighestCelsius,
                             tr("the ambient temperature in °C"), ambientValue_);
    acceptable &= readNumber(*humidity_, 0, 100, tr("the relative humidity in %"), humidityValue_);
    // Must be stored before the next line, since acceptable() combines this flag with the ID.
    numbersAcceptable_ = acceptable;
    okButton()->setEnabled(this->acceptable());
}

}  // namespace irx::app
