/*
 * Presents a list of tests as a Qt table and turns each new state of that list into signals for
 * just the rows affected. setTests() stores the figures and setConditions() the conditions and DAR
 * choice; neither makes any cell text. Ratios, verdicts, corrected resistances and tooltips are
 * worked out in data() when a view asks, so a change of conditions needs only a signal to take
 * effect. Words from the results layer are translated on the way to the window, while function
 * texts arrive as GBK bytes and are cached once converted.
 */
#include "app/test_list_model.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <utility>

#include "app/ui_language.h"
#include "results/result_texts.h"
#include "results/temperature_correction.h"
#include "text/gbk.h"

namespace irx::app {
namespace {

using results::TestFigures;

// Takes UTF-8 only, since fromStdString decodes it as such; GBK bytes have to go through gbkToUtf8
// first, as functionText does.
QString qText(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The words of the results layer, for lupdate; figures in them are %1, %2...
[[maybe_unused]] constexpr const char* kResultTexts[] = {
    QT_TRANSLATE_NOOP("irx::results", "Continuous"),
    QT_TRANSLATE_NOOP("irx::results", "Timed"),
    QT_TRANSLATE_NOOP("irx::results", "PI"),
    QT_TRANSLATE_NOOP("irx::results", "COMP"),
    QT_TRANSLATE_NOOP("irx::results", "pass"),
    QT_TRANSLATE_NOOP("irx::results", "fail"),
    QT_TRANSLATE_NOOP("irx::results", "not judged"),
    QT_TRANSLATE_NOOP("irx::results", "R(1 min) at %1 °C below the minimum %2"),
    QT_TRANSLATE_NOOP("irx::results", "R(1 min) at %1 °C below the minimum unknown"),
    QT_TRANSLATE_NOOP("irx::results", "PI below the minimum %1"),
    QT_TRANSLATE_NOOP("irx::results", "PI below the minimum unknown"),
    QT_TRANSLATE_NOOP("irx::results", "no winding temperature"),
    QT_TRANSLATE_NOOP("irx::results", "no rated kV"),
    QT_TRANSLATE_NOOP("irx::results", "no minimum resistance for this machine"),
    QT_TRANSLATE_NOOP("irx::results", "no minimum PI for this insulation class"),
    QT_TRANSLATE_NOOP("irx::results", "no R(1 min)"),
    QT_TRANSLATE_NOOP("irx::results", "no PI: the test is shorter than %1 min"),
    QT_TRANSLATE_NOOP("irx::results", "no R(10 min)"),
    QT_TRANSLATE_NOOP("irx::results", "no PI: R(1 min) and R(10 min) above the range"),
    QT_TRANSLATE_NOOP("irx::results",
                      "R(1 min) at %1 °C above the range, but the range ends below the "
                      "minimum %2"),
    QT_TRANSLATE_NOOP("irx::results", "the PI's bound does not decide against the minimum %1"),
    QT_TRANSLATE_NOOP("irx::results",
                      "PI below the minimum %1, but R(1 min) at %2 °C may be high enough for "
                      "the PI not to count"),
    QT_TRANSLATE_NOOP("irx::results", "over the range"),
    QT_TRANSLATE_NOOP("irx::results", "form-wound machine"),
    QT_TRANSLATE_NOOP("irx::results", "random-wound machine"),
    QT_TRANSLATE_NOOP("irx::results", "older machine or field winding"),
};

// A word of the results layer as the window shows it; the files keep the English.
QString resultText(std::string_view english) {
    // shownText swaps the figures for placeholders before the lookup and puts them back
    // afterwards. "R(1 min) at 40 °C below the minimum 5 MΩ" is looked up with %1 = "40" and %2 =
    // "5 MΩ"; the 1 after "(" stays. The result has to equal an entry of kResultTexts character by
    // character, otherwise the English text is shown.
    return shownText("irx::results", std::string(english));
}

// A figure not known (yet) is a blank cell: a column of "unknown" would hide the figures known.
QString resistanceCell(const std::optional<results::Resistance>& reading) {
    return reading ? qText(results::resistanceText(*reading)) : QString();
}

// The resistance a column shows, if it shows one.
std::optional<results::Resistance> resistanceOf(const results::TestFigures& test, int column,
                                                std::optional<double> windingCelsius) {
    // All but the value at 40 °C are read straight from the test; that one is computed from the
    // winding temperature. The nullopt for other columns lets data() call this for any column
    // without checking first.
    switch (column) {
        case TestListModel::R15s:
            return test.r15s;
        case TestListModel::R30s:
            return test.r30s;
        case TestListModel::R60s:
            return test.r60s;
        case TestListModel::R600s:
            return test.r600s;
        case TestListModel::R60sAt40C:
            return results::r60sAt40C(test, windingCelsius);
        default:
            return std::nullopt;
    }
}

// Follows the rule of resistanceCell: a missing ratio is caught here, before ratioText could put a
// word in its place.
QString ratioCell(const std::optional<results::Ratio>& ratio) {
    return ratio ? qText(results::ratioText(ratio)) : QString();
}

// Decides the alignment in data(). It lists the text columns, so a column added to the enum is
// right-aligned unless it is named here too.
bool isFigure(int column) {
    return column != TestListModel::Start && column != TestListModel::Function &&
           column != TestListModel::Verdict;
}

}  // namespace

TestListModel::TestListModel(QObject* parent) : QAbstractTableModel(parent) {}

// Comparing row + 1 with the size, instead of row with size - 1, keeps an empty list from wrapping
// around. With five tests and lastRunning_ set, only row 4 is running.
bool TestListModel::isRunning(int row) const {
    return lastRunning_ && row >= 0 && static_cast<std::size_t>(row) + 1 == tests_.size();
}

// Works in a fixed order: cut the surplus rows, update those present in both lists, then append
// the new ones. Rows are matched by position alone, so a test that moves to another index counts
// as a change of both rows. Each structural change stands between its begin and end call, which Qt
// needs to keep views and selections in step with tests_.
void TestListModel::setTests(std::vector<TestFigures> tests, bool lastRunning) {
    const std::size_t oldCount = tests_.size();
    const std::size_t newCount = tests.size();
    // Kept because lastRunning_ is overwritten before the rows to repaint are worked out.
    const bool oldRunning = lastRunning_;

    if (newCount < oldCount) {
        // Both bounds are inclusive: going from 7 tests to 5 removes rows 5 to 6.
        beginRemoveRows({}, static_cast<int>(newCount), static_cast<int>(oldCount) - 1);
        tests_.resize(newCount);
        endRemoveRows();
    }

    // The rows that exist before and after. The loops up to here signal changes; rows beyond it
    // are announced by the removal or the insertion.
    const std::size_t common = std::min(oldCount, newCount);
    std::vector<bool> changed(common, false);
    for (std::size_t i = 0; i < common; ++i) {
        if (tests_[i] != tests[i]) {
            tests_[i] = std::move(tests[i]);
            // The model keeps its tests without their points, here and for appended rows, so
            // tests() hands them out without points as well.
            tests_[i].points = {};
            changed[i] = true;
        }
    }
    // Set before any change is signalled, so that a view that asks for the font or the duration in
    // response already gets the new mark.
    lastRunning_ = lastRunning;
    // The running mark moves from the old last row to the new one.
    const auto markChanged = [&](std::size_t count, bool running) {
        // A last row outside the common range needs no mark, because it was just removed or is
        // about to be inserted. Growing from 3 running tests to 5 marks row 2, which loses its
        // mark, and skips row 4.
        if (running && count > 0 && count - 1 < common)
            changed[count - 1] = true;
    };
    // If neither the flag nor the count changed, the mark sits on the same row as before and a
    // repaint depends on the figures alone.
    if (oldRunning != lastRunning || oldCount != newCount) {
        markChanged(oldCount, oldRunning);
        markChanged(newCount, lastRunning);
    }
    for (std::size_t i = 0; i < common;) {
        if (!changed[i]) {
            ++i;
            continue;
        }
        // Neighbouring changed rows are joined into one signal: with rows 1, 2 and 4 of five
        // changed, the view hears of 1 to 2 and then of 4 to 4.
        std::size_t end = i;
        while (end < common && changed[end])
            ++end;
        rowsChanged(static_cast<int>(i), static_cast<int>(end) - 1);
        i = end;
    }

    // Comes last, so that the row numbers signalled above refer to a list that has not grown yet.
    if (newCount > oldCount) {
        beginInsertRows({}, static_cast<int>(oldCount), static_cast<int>(newCount) - 1);
        tests_.reserve(newCount);
        for (std::size_t i = oldCount; i < newCount; ++i) {
            tests_.push_back(std::move(tests[i]));
            tests_.back().points = {};
        }
        endInsertRows();
    }
}

void TestListModel::setConditions(const results::Conditions& conditions, DarRatio darRatio) {
    // Has to be compared before darRatio_ is overwritten below.
    const bool darChanged = darRatio != darRatio_;
    conditions_ = conditions;
    darRatio_ = darRatio;
    if (darChanged)
        emit headerDataChanged(Qt::Horizontal, Dar, Dar);
    // Dar to Verdict is one contiguous range holding every column that depends on the conditions
    // or the DAR choice. Pi and MeterPi lie between and are refreshed along with them. Moving a
    // dependent column in front of Dar in the enum would leave it stale. An empty list is skipped,
    // as its last row would be -1.
    if (!tests_.empty())
        rowsChanged(0, rowCount() - 1, Dar, Verdict);
}

// Rows and columns are inclusive at both ends; the defaults in the header cover the full width.
void TestListModel::rowsChanged(int first, int last, int firstColumn, int lastColumn) {
    emit dataChanged(index(first, firstColumn), index(last, lastColumn));
}

int TestListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children; Qt expects 0 for them.
    return parent.isValid() ? 0 : static_cast<int>(tests_.size());
}

int TestListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TestListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TestFigures& test = tests_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    // Each role either returns a value or an empty QVariant, which leaves the view at its default.
    switch (role) {
        case Qt::DisplayRole:
            return text(test, index.row(), column);
        case Qt::ToolTipRole:
            if (column == Verdict)
                return verdictTip(test);
            // An empty mode text means there is nothing to name, and the cell then gets no
            // tooltip.
            if (column == Function && !results::modeText(test.mode).empty())
                return tr("%1 test").arg(resultText(results::modeText(test.mode)));
            if (column == Duration && isRunning(index.row()))
                return tr("The test is still being recorded");
            // With no readings there is no first, last, lowest or highest value to quote.
            if (column == Readings && test.readings > 0) {
                return tr("First %1, last %2, lowest %3, highest %4")
                    .arg(qText(results::resistanceText(test.first)),
                         qText(results::resistanceText(test.last)),
                         qText(results::resistanceText(test.lowest)),
                         qText(results::resistanceText(test.highest)));
            }
            // Cells that none of the cases above answered end up here. Columns without a
            // resistance get nullopt from resistanceOf and so no tooltip.
            if (const std::optional<results::Resistance> reading =
                    resistanceOf(test, column, conditions_.windingCelsius))
                return qText(results::ohmsDigitsText(reading));  // every resistance in ohms
            return {};
        case Qt::FontRole:
            if (isRunning(index.row())) {
                QFont font;
                font.setItalic(true);
                return font;
            }
            return {};
        case Qt::TextAlignmentRole:
            // The flags combine to a Qt::Alignment, which fromValue stores in the variant under
            // its own type.
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (isFigure(column) ? Qt::AlignRight : Qt::AlignLeft));
        case Qt::ForegroundRole:
            // Without a machine the verdict is not even computed for the colour. Outcomes other
            // than pass and fail keep the view's own text colour.
            if (column == Verdict && conditions_.machine) {
                const std::optional<results::Verdict> verdict = results::judge(test, conditions_);
                if (verdict && verdict->outcome == results::Outcome::Fail)
                    return QBrush(QColor(176, 0, 0));
                if (verdict && verdict->outcome == results::Outcome::Pass)
                    return QBrush(QColor(0, 112, 0));
            }
            return {};
        default:
            return {};
    }
}

// The row is needed only for the number, which counts from 1, and for the running mark; everything
// else comes from the test and the conditions.
QString TestListModel::text(const TestFigures& test, int row, int column) const {
    switch (column) {
        case Number:
            return QString::number(row + 1);
        case Start:
            return qText(results::startText(test));
        case Duration: {
            const QString duration = qText(results::durationText(test.durationMs));
            return isRunning(row) ? duration + tr(" running") : duration;
        }
        case Function:
            return functionText(test.function);
        case Readings:
            return QString::number(test.readings);
        case R15s:
            return resistanceCell(test.r15s);
        case R30s:
            return resistanceCell(test.r30s);
        case R60s:
            return resistanceCell(test.r60s);
        case R600s:
            return resistanceCell(test.r600s);
        case Dar:
            // Over30s divides by R(30 s), the other choice by R(15 s); the tooltip in headerData
            // has to name the same pair.
            return ratioCell(darRatio_ == DarRatio::Over30s ? results::dar(test)
                                                            : results::dar15(test));
        case Pi:
            return ratioCell(results::polarizationIndex(test));
        case MeterPi:
            // The meter's own PI is a plain number, wrapped as an exact ratio so that it is
            // formatted like the computed ones.
            return test.meterPi ? ratioCell(results::Ratio{*test.meterPi, results::Bound::Exact})
                                : QString();
        case R60sAt40C:
            return resistanceCell(results::r60sAt40C(test, conditions_.windingCelsius));
        case Verdict:
            return verdictText(test);
        default:
            return {};
    }
}

// Gives one line, such as "not judged: no winding temperature; no rated kV". Outcome and reasons
// are translated one by one, since the catalog holds them as separate entries.
QString TestListModel::verdictText(const TestFigures& test) const {
    const std::optional<results::Verdict> verdict = results::judge(test, conditions_);
    if (!verdict)
        return {};
    QString text = resultText(results::outcomeText(verdict->outcome));
    QStringList reasons;
    for (const results::Reason reason : verdict->reasons)
        reasons << resultText(results::reasonText(reason, *verdict));
    if (!reasons.isEmpty())
        text += QStringLiteral(": ") + reasons.join(QStringLiteral("; "));
    return text;
}

// Same verdict as verdictText, but with one reason per line and the minimums applied. When judge
// returns nothing, the cell stays blank and this tip says what to do.
QString TestListModel::verdictTip(const TestFigures& test) const {
    const std::optional<results::Verdict> verdict = results::judge(test, conditions_);
    if (!verdict)
        return tr("Choose the machine for a verdict");
    QStringList lines{resultText(results::outcomeText(verdict->outcome))};
    for (const results::Reason reason : verdict->reasons)
        lines << QStringLiteral("\u2022 ") + resultText(results::reasonText(reason, *verdict));
    // The minimum is a bare number of ohms; measured() makes it a Resistance so that it gets the
    // same unit formatting as the readings.
    if (verdict->minimumOhms) {
        lines << tr("Minimum R(1 min) at 40 °C: %1")
                     .arg(qText(results::resistanceText(
                         results::Resistance::measured(*verdict->minimumOhms))));
    }
    // One decimal place, so 2 is shown as "2.0".
    if (verdict->minimumPi)
        lines << tr("Minimum PI: %1").arg(*verdict->minimumPi, 0, 'f', 1);
    return lines.join(QLatin1Char('\n'));
}

// The key is the raw GBK text. Looking it up first matters, because the arguments of emplace are
// converted before it can notice a duplicate. The returned reference stays valid while the map
// grows: an unordered_map does not move its elements on rehashing, and nothing here erases them.
const QString& TestListModel::functionText(const std::string& gbk) const {
    auto found = functions_.find(gbk);
    if (found == functions_.end())
        found = functions_.emplace(gbk, qText(text::gbkToUtf8(gbk))).first;
    return found->second;
}

QVariant TestListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The heading reads "DAR" for both choices, so this tooltip is what tells them apart and the
    // reason setConditions signals a header change.
    if (role == Qt::ToolTipRole && section == Dar) {
        return darRatio_ == DarRatio::Over30s ? QStringLiteral("R(1 min) / R(30 s)")
                                              : QStringLiteral("R(1 min) / R(15 s)");
    }
    if (role == Qt::ToolTipRole && section == MeterPi)
        return tr("The PI the meter showed at the end of its PI test");
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
        case Number:
            return tr("No.");
        case Start:
            return tr("Start");
        case Duration:
            return tr("Duration");
        case Function:
            return tr("Function");
        case Readings:
            return tr("Readings");
        case R15s:
            return QStringLiteral("R(15 s)");
        case R30s:
            return QStringLiteral("R(30 s)");
        case R60s:
            return QStringLiteral("R(1 min)");
        case R600s:
            return QStringLiteral("R(10 min)");
        case Dar:
            return QStringLiteral("DAR");
        case Pi:
            return QStringLiteral("PI");
        case MeterPi:
            return tr("Meter PI");
        case R60sAt40C:
            return tr("R(1 min)\nat 40 °C");
        case Verdict:
            return tr("Verdict");
        default:
            return {};
    }
}

}  // namespace irx::app
