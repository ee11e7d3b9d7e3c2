// Feeds arbitrary bytes to the text table loader. Whatever it loads must also survive a trip
// through the XML datapacket unchanged, and must save as a text file that loads back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/text/table_text_file.h"
#include "files/xml/table_xml_file.h"

namespace {

using irx::recording::MeasurementTable;

bool sameRecords(const MeasurementTable& a, const MeasurementTable& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t row = 0; row < a.size(); ++row) {
        if (a.at(row) != b.at(row))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const irx::text::TimeTextFormat format = irx::text::TimeTextFormat::fixed("%H:%M:%S");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    MeasurementTable table;
    const irx::files::LoadResult loaded = irx::files::loadTextTable(bytes, table, format);
    if (loaded.records != table.size())
        std::abort();

    irx::files::StringSink xml;
    irx::files::writeXmlTable(table, xml);
    MeasurementTable fromXml;
    if (!irx::files::loadXmlTable(xml.text(), fromXml) || !sameRecords(table, fromXml)) {
        std::abort();
    }

    irx::files::StringSink text;
    irx::files::writeTextTable(table, format, text);
    MeasurementTable fromText;
    if (!irx::files::loadTextTable(text.text(), fromText, format) ||
        fromText.size() != table.size()) {
        std::abort();
    }
    return 0;
}
