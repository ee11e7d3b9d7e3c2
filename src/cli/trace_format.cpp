/*
 * Turns the state after an interpreter call, and finished records, into TAB-separated lines of
 * UTF-8 text. A trace line joins the step's own outcome with the session's current reading and
 * replica, so it has to be built before the next frame changes them. The texts of readings and
 * records are converted from GBK as they are appended; element names and captions go in
 * unconverted.
 */
#include "cli/trace_format.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "text/gbk.h"
#include "replica/element_catalogue.h"

namespace irx::cli {
namespace {

using replica::Element;

// An element of the trace: one of the 112, or the bar panel (no element of its own).
struct NamedItem {
    std::string_view name;
    std::optional<Element> element;  // nothing for the bar panel KD
};

// The static list is built and sorted once, on the first call, and later frames only walk it. KD
// goes in before the sort and so takes its place among the element names.
const std::vector<NamedItem>& itemsByName() {
    static const std::vector<NamedItem> items = [] {
        std::vector<NamedItem> list;
        for (const replica::ElementSpec& e : replica::catalogue())
            list.push_back({e.name, e.id});
        list.push_back({"KD", std::nullopt});
        std::sort(list.begin(), list.end(),
                  [](const NamedItem& a, const NamedItem& b) { return a.name < b.name; });
        return list;
    }();
    return items;
}

// The TAB goes in front of the text, so an empty field still keeps its column.
void appendField(std::string& line, std::string_view gbk) {
    line.push_back('\t');
    line.append(text::gbkToUtf8(gbk));
}

}  // namespace

std::string visibleElementNames(const replica::ReplicaState& replica) {
    std::string names;
    for (const NamedItem& item : itemsByName()) {
        const bool lit =
            item.element ? replica.isVisible(*item.element) : replica.isBarPanelVisible();
        if (!lit)
            continue;
        if (!names.empty())
            names.push_back(' ');
        names.append(item.name);
    }
    return names;
}

std::string digitCaptions(const replica::ReplicaState& replica) {
    std::string captions;
    // A caption is given whether or not its digit is shown: the interpreter hides a blank digit
    // without changing its caption.
    for (std::size_t d = 0; d < replica::kDigitCount; ++d) {
        captions.push_back(replica.caption(static_cast<replica::Digit>(d)));
    }
    return captions;
}

std::string traceLine(const session::ReportStep& step, const session::MeterSession& session) {
    const decode::Reading& reading = session.reading();
    std::string line = "frame\t" + std::to_string(step.frameNumber);
    line += step.outcome.accepted ? "\t1" : "\t0";
    appendField(line, reading.value);
    appendField(line, reading.unit);
    appendField(line, reading.function);
    appendField(line, reading.remark);
    // This flag brings the TABs on both sides of it, because the names that follow are not added
    // through appendField.
    line += step.recordAppended ? "\t1\t" : "\t0\t";
    line += visibleElementNames(session.replica());
    line.push_back('\t');
    line += digitCaptions(session.replica());
    return line;
}

std::string recordLine(const recording::RecordView& record) {
    std::string line = "record\t";
    // Without a number nothing is added, and the next field's own TAB keeps Value in its column.
    if (record.no)
        line += std::to_string(*record.no);
    for (const auto& text : {record.value, record.unit, record.vRange, record.iRange}) {
        appendField(line, text.value_or(std::string_view{}));
    }
    return line;
}

}  // namespace irx::cli
