/*
 * Turns a row of typed and chosen inputs into one results::Conditions value and a choice of DAR.
 * Each edit runs readInputs, which reads all the fields afresh, stores both results and only then
 * emits changed(), so that a listener asking back gets values that belong together. Number fields
 * pass through readNumberField, which marks the field, and typedNumber, which parses the text.
 */
#include "app/test_conditions_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

#include "results/verdict_rules.h"

namespace irx::app {
namespace {

using results::InsulationClass;
using results::Machine;

// The frame of a field that holds no acceptable number; cleared with an empty sheet.
const QString kRefusedSheet = QStringLiteral("QLineEdit { border: 2px solid #d00000; }");

// A number field: its value when it holds an acceptable one; an empty field is none. Anything
// else is marked and counts as none, so that no figure rests on a misread entry.
std::optional<double> readNumberField(QLineEdit& field, double lowest, double highest,
                                      const QString& what, const QString& example) {
    const QString text = field.text().trimmed();
    // Stays empty for an empty field as well as for an accepted number, so below it also tells
    // whether to mark the field.
    QString refusal;
    std::optional<double> value;
    if (!text.isEmpty()) {
        value = typedNumber(text);
        if (!value) {
            // The arg() with several texts fills the places in one pass, so a "%2" typed into the
            // field is shown as typed.
            refusal = QCoreApplication::translate("irx::app::TestConditionsForm",
                                                  "“%1” is no number: type %2, e.g. %3")
                          .arg(text, what, example);
        } else if (*value < lowest || *value > highest) {
            // Both bounds are themselves accepted: with -50 to 200, "200" passes and "200,5" is
            // refused.
            refusal =
                QCoreApplication::translate("irx::app::TestConditionsForm", "Type %1 from %2 to %3")
                    .arg(what, QString::number(lowest), QString::number(highest));
            // Without this the number out of range would still be returned and counted.
            value.reset();
        }
    }
    // Set on every reading, so that an earlier mark goes as soon as the entry is accepted or
    // emptied.
    field.setStyleSheet(refusal.isEmpty() ? QString() : kRefusedSheet);
    field.setToolTip(refusal);
    return value;
}

QLabel* labelFor(QWidget* field, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // The buddy is what lets the "&" letter in the label's text move the focus to the field.
    label->setBuddy(field);
    return label;
}

}  // namespace

std::optional<double> typedNumber(const QString& text) {
    QString number = text.trimmed();
    // One separator at most, of either kind: "20,5" passes, "1.000,5" is refused.
    if (number.count(QLatin1Char(',')) + number.count(QLatin1Char('.')) > 1)
        return std::nullopt;
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    // Digits, one point and a sign only: the C locale would take "1e3" and "inf" too.
    for (const QChar c : number) {
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('+'))
            return std::nullopt;
    }
    bool ok = false;
    // What passed the character test may still be no number, such as "-", "1-2" or an empty text;
    // `ok` tells.
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

TestConditionsForm::TestConditionsForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TestConditions"));

    temperature_ = new QLineEdit(this);
    temperature_->setObjectName(QStringLiteral("WindingTemperature"));
    temperature_->setPlaceholderText(tr("none"));
    temperature_->setFixedWidth(temperature_->fontMetrics().horizontalAdvance(QLatin1Char('0')) *
                                9);

    machine_ = new QComboBox(this);
    machine_->setObjectName(QStringLiteral("Machine"));
    // This item carries no data, so currentData() is invalid for it and readInputs leaves the
    // machine unset. "Not given" in the insulation class works the same way.
    machine_->addItem(tr("No verdict"));
    machine_->addItem(tr("Form-wound (after 1970)"), int(Machine::Form));
    machine_->addItem(tr("Random-wound, or below 1 kV"), int(Machine::Random));
    machine_->addItem(tr("Before 1970, or field winding"), int(Machine::Old));

    ratedKv_ = new QLineEdit(this);
    ratedKv_->setObjectName(QStringLiteral("RatedKv"));
    ratedKv_->setPlaceholderText(tr("none"));
    // Copies the width fixed above, so the temperature field has to be set up first.
    ratedKv_->setFixedWidth(temperature_->width());

    class_ = new QComboBox(this);
    class_->setObjectName(QStringLiteral("InsulationClass"));
    class_->addItem(tr("Not given"));
    class_->addItem(QStringLiteral("A"), int(InsulationClass::A));
    class_->addItem(QStringLiteral("B"), int(InsulationClass::B));
    class_->addItem(QStringLiteral("F"), int(InsulationClass::F));
    class_->addItem(QStringLiteral("H"), int(InsulationClass::H));

    darChoice_ = new QComboBox(this);
    darChoice_->setObjectName(QStringLiteral("DarChoice"));
    darChoice_->addItem(QStringLiteral("R(1 min) / R(30 s)"), int(DarRatio::Over30s));
    darChoice_->addItem(QStringLiteral("R(1 min) / R(15 s)"), int(DarRatio::Over15s));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(labelFor(temperature_, tr("&Winding °C:"), this));
    layout->addWidget(temperature_);
    layout->addSpacing(8);
    layout->addWidget(labelFor(machine_, tr("&Machine:"), this));
    layout->addWidget(machine_);
    layout->addWidget(labelFor(ratedKv_, tr("Rated &kV:"), this));
    layout->addWidget(ratedKv_);
    layout->addSpacing(8);
    layout->addWidget(labelFor(class_, tr("Insulation &class:"), this));
    layout->addWidget(class_);
    layout->addSpacing(8);
    layout->addWidget(labelFor(darChoice_, tr("&DAR:"), this));
    layout->addWidget(darChoice_);
    layout->addStretch(1);

    connect(temperature_, &QLineEdit::textChanged, this, &TestConditionsForm::readInputs);
    connect(ratedKv_, &QLineEdit::textChanged, this, &TestConditionsForm::readInputs);
    for (QComboBox* combo : {machine_, class_, darChoice_}) {
        connect(combo, &QComboBox::currentIndexChanged, this, &TestConditionsForm::readInputs);
    }
    // Brings the stored values and the rated voltage field's enabled state in line with the fields
    // as they start; no edit has done so yet.
    readInputs();
}

void TestConditionsForm::readInputs() {
    // Built from nothing each time, so that a field emptied or refused leaves no earlier value
    // behind.
    results::Conditions read;
    read.windingCelsius =
        readNumberField(*temperature_, kLowestCelsius, kHighestCelsius,
                        tr("the winding temperature in °C"), QStringLiteral("20,5"));

    const QVariant machine = machine_->currentData();
    if (machine.isValid())
        read.machine = static_cast<Machine>(machine.toInt());
    // Only the rule that counts the rating asks for it; elsewhere it would say nothing.
    const bool countsKv =
        read.machine && results::countsRatedKv(results::ieee43Rules(), *read.machine);
    // Disabling keeps the typed text, so the rating counts again once a machine that needs it is
    // chosen.
    ratedKv_->setEnabled(countsKv);
    if (countsKv) {
        read.ratedKv = readNumberField(*ratedKv_, 0, kHighestRatedKv, tr("the rated voltage in kV"),
                                       QStringLiteral("6,6"));
    } else {
        // A disabled field is not read, so a red frame left from a refused entry has to be taken
        // off here.
        ratedKv_->setStyleSheet(QString());
        ratedKv_->setToolTip(
            tr("Only windings built before 1970 and field windings "
               "have a minimum that counts the rated voltage"));
    }

    const QVariant insulationClass = class_->currentData();
    if (insulationClass.isValid())
        read.insulationClass = static_cast<InsulationClass>(insulationClass.toInt());

    conditions_ = read;
    // Both items of this list carry data, so no test for a valid value is needed.
    darRatio_ = static_cast<DarRatio>(darChoice_->currentData().toInt());
    // Sent after every reading, even when the values came out the same, as when a blank is typed
    // behind "20".
    emit changed();
}

}  // namespace irx::app
