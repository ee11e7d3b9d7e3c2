#include "files/io/safe_file_writer.h"
#include "history/export/history_columns.h"
#include "history/export/history_export.h"

namespace irx::history {

// UTF-8 with a byte-order mark and CR LF line ends, as every CSV of the program, so that a
// spreadsheet reads the Ω and °C as UTF-8. The rows carry the asset's ID themselves.
void writeHistoryCsv(const Asset& /*asset*/, const std::vector<StoredTest>& tests,
                     const std::filesystem::path& path) {
    std::string text = "\xEF\xBB\xBF" + historyCsvHeader();
    for (const StoredTest& test : tests)
        text += historyCsvLine(test);
    files::SafeFileWriter file(path);
    file.write(text);
    file.commit();
}

}  // namespace irx::history
