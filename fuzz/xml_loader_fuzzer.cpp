// Feeds arbitrary bytes to the XML datapacket loader. A refused file must leave the table as it
// was; an accepted one must save and load back unchanged, and saving that again must give the
// same bytes. Fed in pieces of other sizes, the bytes must load the same.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/xml/table_xml_file.h"

namespace {

using irx::recording::MeasurementTable;
using irx::recording::RecordView;

bool sameRecords(const MeasurementTable& a, const MeasurementTable& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t row = 0; row < a.size(); ++row) {
        if (a.at(row) != b.at(row))
            return false;
    }
    return true;
}

// Pieces that cut characters, values and tags in different places from one input to the next.
irx::files::LoadResult loadInPieces(std::string_view bytes, MeasurementTable& table) {
    constexpr std::array<std::size_t, 6> kSizes = {1, 3, 64, 509, 4099, 70'001};
    irx::files::XmlTableLoader loader;
    std::size_t next = bytes.size();
    while (!bytes.empty()) {
        const std::size_t size = kSizes[next++ % kSizes.size()];
        if (!loader.feed(bytes.substr(0, size)))
            break;
        bytes.remove_prefix(std::min(size, bytes.size()));
    }
    return loader.finish(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RecordView before{
        .no = 1, .timeMs = 2, .value = "v", .unit = "u", .vRange = "f", .iRange = "r"};

    MeasurementTable table;
    table.append(before);
    const irx::files::LoadResult loaded = irx::files::loadXmlTable(bytes, table);
    MeasurementTable pieced;
    pieced.append(before);
    if (static_cast<bool>(loadInPieces(bytes, pieced)) != static_cast<bool>(loaded) ||
        !sameRecords(table, pieced)) {
        std::abort();
    }
    if (!loaded) {
        if (table.size() != 1 || table.at(0) != before)
            std::abort();
        return 0;
    }
    if (loaded.records != table.size())
        std::abort();

    irx::files::StringSink first;
    irx::files::writeXmlTable(table, first);
    MeasurementTable again;
    if (!irx::files::loadXmlTable(first.text(), again) || !sameRecords(table, again))
        std::abort();
    irx::files::StringSink second;
    irx::files::writeXmlTable(again, second);
    if (second.text() != first.text())
        std::abort();
    return 0;
}
