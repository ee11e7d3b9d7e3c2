#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

#include "results/verdict.h"

class QComboBox;
class QLineEdit;

namespace irx::app {

// Which dielectric absorption ratio the list shows.
enum class DarRatio : std::uint8_t {
    Over30s,  // R(1 min) / R(30 s)
    Over15s,  // R(1 min) / R(15 s)
};

// A number typed by a person: a decimal point or a decimal comma, blanks around it; nullopt for
// anything else (thousands separators, exponents, "inf").
std::optional<double> typedNumber(const QString& text);

// What the technician tells about the winding: its temperature, the kind of machine, its rated
// voltage (only where the machine's rule counts it), the insulation class, and which DAR to show.
// A number field that holds no acceptable number is framed in red with a tooltip saying why, and
// counts as empty.
class TestConditionsForm : public QWidget {
    Q_OBJECT
  public:
    // The winding temperatures taken: cold windings to hot machines straight off duty.
    static constexpr double kLowestCelsius = -50;
    static constexpr double kHighestCelsius = 200;
    static constexpr double kHighestRatedKv = 100;

    explicit TestConditionsForm(QWidget* parent = nullptr);

    results::Conditions conditions() const { return conditions_; }
    DarRatio darRatio() const { return darRatio_; }

    QLineEdit* temperature() const { return temperature_; }
    QComboBox* machine() const { return machine_; }
    QLineEdit* ratedKv() const { return ratedKv_; }
    QComboBox* insulationClass() const { return class_; }
    QComboBox* darChoice() const { return darChoice_; }

  signals:
    // Any input changed what conditions() or darRatio() give.
    void changed();

  private:
    void readInputs();

    QLineEdit* temperature_;
    QComboBox* machine_;
    QLineEdit* ratedKv_;
    QComboBox* class_;
    QComboBox* darChoice_;
    results::Conditions conditions_;
    DarRatio darRatio_ = DarRatio::Over30s;
};

}  // namespace irx::app
