/*
 * Parses the attribute texts of a ROW and holds the parsed fields until they are viewed as a
 * record. `present` tells a missing attribute from one that is there without a value, and both the
 * merge with an original row and the record view rely on it.
 */
#include "files/xml/datapacket_row.h"

#include "recording/integer_text.h"

namespace irx::files::datapacket {
namespace {

constexpr std::size_t kFirstText = 2;  // No and Time come before the texts

// Digits, at least one, all of them.
std::optional<std::int32_t> parseDigits(std::string_view text) {
    // Nine digits at most keep the sum below within 32 bits: 999999999 fits, ten digits might not.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<std::int32_t> parseInteger(std::string_view text) {
    try {
        return recording::ParseInt32(text);
    } catch (const recording::InvalidIntegerError&) {
        return std::nullopt;
    }
}

// "12:34:56789" gives (12 * 60 + 34) * 60000 + 56789 = 45296789. Leading zeros are not required,
// and a third colon fails as a non-digit in the last part.
std::optional<std::int32_t> parseTime(std::string_view text) {
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::size_t second = text.find(':', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto hours = parseDigits(text.substr(0, first));
    const auto minutes = parseDigits(text.substr(first + 1, second - first - 1));
    const auto millis = parseDigits(text.substr(second + 1));
    if (!hours || !minutes || !millis || *hours > 23 || *minutes > 59 || *millis > 59'999) {
        return std::nullopt;
    }
    return (*hours * 60 + *minutes) * 60'000 + *millis;
}

void Row::reset() {
    rowState.reset();
    present.fill(false);
    no.reset();
    timeMs.reset();
    for (std::string& text : texts)
        text.clear();
}

void Row::takeOmittedFrom(const Row& original) {
    for (std::size_t f = 0; f < present.size(); ++f) {
        // A field this row has wins, even if it is null or empty, so a change that blanks a field
        // survives the merge.
        if (present[f] || !original.present[f])
            continue;
        present[f] = true;
        if (f == 0)
            no = original.no;
        if (f == 1)
            timeMs = original.timeMs;
        if (f >= kFirstText)
            texts[f - kFirstText] = original.texts[f - kFirstText];
    }
}

recording::RecordView Row::view() const {
    auto text = [this](std::size_t i) -> std::optional<std::string_view> {
        if (!present[kFirstText + i])
            return std::nullopt;
        // A present but empty text gives an empty view, not nullopt. The view is valid only while
        // this row's texts stay unchanged.
        return std::string_view(texts[i]);
    };
    return {no, timeMs, text(0), text(1), text(2), text(3)};
}

}  // namespace irx::files::datapacket
