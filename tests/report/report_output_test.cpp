/*
 * Checks how a report leaves the program: the format chosen from a file name, the settings given
 * to a printer, saving to a file, and writing a PDF into a sink. Saves are stopped, refused and
 * completed in one folder, to show that an existing file changes only when a whole new one is
 * ready. The PDF writer is also run over many pages and against a sink that throws.
 */
#include "report/report_output.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "report_test_support.h"
#include "temp_folder.h"

namespace irx::report {
namespace {

TEST(ReportOutput, FormatFollowsTheExtensionInAnyCase) {
    struct Case {
        const char* name;
        std::optional<ReportFileFormat> format;
    };
    // The last extension decides, so "r.pdf.txt" is text. A dot in a folder's name does not count,
    // and neither does a bare "pdf" without a dot.
    const Case cases[] = {
        {"report.pdf", ReportFileFormat::Pdf},
        {"REPORT.PDF", ReportFileFormat::Pdf},
        {"r.html", ReportFileFormat::Html},
        {"r.HTM", ReportFileFormat::Html},
        {"r.txt", ReportFileFormat::Text},
        {"r.pdf.txt", ReportFileFormat::Text},
        {"dir/r.Csv", ReportFileFormat::Csv},
        {"r.xls", std::nullopt},
        {"pdf", std::nullopt},
        {"dir.pdf/report", std::nullopt},
        {"r.pdfx", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reportFileFormat(c.name), c.format) << c.name;
}

TEST(ReportOutput, PrinterTakesTheReportsSettingsAndTheFirstPaperBin) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Copies, duplex and paper source start out different from what is expected below, so the
    // checks fail if setUpReportPrinter() leaves any of them alone.
    printer.setCopyCount(3);
    printer.setDuplex(QPrinter::DuplexLongSide);
    printer.setPaperSource(QPrinter::Lower);
    setUpReportPrinter(printer);
    EXPECT_EQ(printer.copyCount(), 1);
    EXPECT_EQ(printer.duplex(), QPrinter::DuplexNone);
    EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
    EXPECT_TRUE(printer.fullPage());
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer.paperSource(), QPrinter::Upper);
}

// Saving replaces a file only with a complete one.
TEST(ReportOutput, StoppedOrRefusedSavesLeaveTheOldFile) {
    const irx::test::TempFolder folder;
    const recording::MeasurementTable table = test::makeTable(100);
    const DataReport report = test::reportOf(table);

    for (const char* name : {"old.pdf", "old.txt"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.file(name);
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // save starts.
        std::ofstream(path) << "the old file";
        // 100 records make three pages, so answering false at the second stops the save with a
        // page still to come.
        const bool complete =
            saveReportFile(report, path, [](std::size_t done, std::size_t) { return done < 2; });
        EXPECT_FALSE(complete);
        EXPECT_EQ(irx::test::readFile(path), "the old file");
    }
    EXPECT_THROW(saveReportFile(report, folder.file("report.doc")), std::invalid_argument);
    EXPECT_THROW(saveReportFile(report, folder.file("no-such-folder/report.pdf")),
                 std::system_error);
    // Nothing else was left behind: no temporary file, no .doc.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++files;
    }
    // The two are old.pdf and old.txt.
    EXPECT_EQ(files, 2u);

    const std::string path = folder.file("old.pdf");
    // The same path as the stopped save: a complete one does replace the old text.
    EXPECT_TRUE(saveReportFile(report, path));
    EXPECT_EQ(irx::test::readFile(path).substr(0, 5), "%PDF-");
}

// Laid-out texts are kept between pages and dropped once there are thousands of them; a report
// of ten thousand distinct numbers crosses that line many times.
TEST(ReportOutput, PdfOfManyPagesHasEveryPage) {
    const recording::MeasurementTable table = test::makeTable(10'000);
    files::StringSink pdf;
    ASSERT_TRUE(writeReportPdf(test::reportOf(table), pdf));
    std::size_t pages = 0;
    // The line end in the pattern keeps the "/Type /Pages" node of the page tree out of the count.
    for (std::size_t at = pdf.text().find("/Type /Page\n"); at != std::string::npos;
         at = pdf.text().find("/Type /Page\n", at + 1)) {
        ++pages;
    }
    // 270 full pages hold 9990 records, and the last ten need one more.
    EXPECT_EQ(pages, 271u);
}

// A sink that fails part way, as a full disk would.
class FailingSink final : public files::ByteSink {
  public:
    void write(std::string_view bytes) override {
        // Adds up the bytes before the check and never resets, so once the total passes 2000 every
        // later write throws as well.
        written_ += bytes.size();
        if (written_ > 2000)
            throw std::runtime_error("disk full");
    }

  private:
    std::size_t written_ = 0;
};

TEST(ReportOutput, PdfWriteFailureIsReportedAfterTheWriterIsDone) {
    const recording::MeasurementTable table = test::makeTable(200);
    FailingSink sink;
    try {
        // The sink's own exception has to come out of the call with its message intact. FAIL is
        // reached when the error was swallowed.
        writeReportPdf(test::reportOf(table), sink);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "disk full");
    }
}

}  // namespace
}  // namespace irx::report
