#include "report/report_output.h"

#include <QBuffer>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <stdexcept>

#include "files/io/safe_file_writer.h"
#include "report/pdf_page_writer.h"
#include "report/report_renderer.h"
#include "text/translation.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace irx::report {
namespace {

// Qt's PDF engine takes buffers of many megabytes for every page and gives them back when the
// page is done; glibc returns memory that large to the system at once, so every page paid for
// fresh memory from the kernel, a third of the time of a long export. While pages are painted,
// freed memory is kept for the next page instead, and handed back at the end.
// mallopt takes glibc's arena lock; another thread's malloc reads the thresholds it sets at
// worst one allocation late. The depth is kept on the thread that paints.
// NOLINTBEGIN(concurrency-mt-unsafe, cppcoreguidelines-avoid-non-const-global-variables)
class KeepFreedMemory {
  public:
    KeepFreedMemory() {
#ifdef __GLIBC__
        if (depth_++ == 0) {
            mallopt(M_MMAP_THRESHOLD, 64 << 20);
            mallopt(M_TRIM_THRESHOLD, 128 << 20);
        }
#endif
    }
    ~KeepFreedMemory() {
#ifdef __GLIBC__
        if (--depth_ == 0) {
            // glibc's own starting values.
            mallopt(M_MMAP_THRESHOLD, 128 << 10);
            mallopt(M_TRIM_THRESHOLD, 128 << 10);
            malloc_trim(0);
        }
#endif
    }
    KeepFreedMemory(const KeepFreedMemory&) = delete;
    KeepFreedMemory& operator=(const KeepFreedMemory&) = delete;

  private:
    static inline int depth_ = 0;
};
// NOLINTEND(concurrency-mt-unsafe, cppcoreguidelines-avoid-non-const-global-variables)

// Hands what the PDF writer produces to a byte sink, in large blocks: the writer puts out many
// small pieces. Qt does not expect a device to throw, so a failure is kept and reported once the
// writer is done.
class SinkDevice final : public QIODevice {
  public:
    explicit SinkDevice(files::ByteSink& sink) : buffered_(sink) { open(QIODevice::WriteOnly); }

    bool isSequential() const override { return true; }
    // Hands over what is held; the failure, if any, throws.
    void finish() {
        if (failure_.empty())
            flushBuffer();
        if (!failure_.empty())
            throw std::runtime_error(failure_);
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (!failure_.empty())
            return -1;
        buffered_.buffer().append(data, static_cast<std::size_t>(size));
        if (buffered_.buffer().size() >= kBlockBytes)
            flushBuffer();
        return failure_.empty() ? size : -1;
    }

  private:
    static constexpr std::size_t kBlockBytes = 1 << 20;

    void flushBuffer() {
        try {
            buffered_.flush();
        } catch (const std::exception& e) {
            failure_ = e.what();
        }
    }

    files::BufferedSink buffered_;
    std::string failure_;
};

std::string lowerExtension(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    // ASCII letters only: std::tolower follows the process locale, and a Latin-1 locale lowers
    // bytes of UTF-8 names while a Turkish one leaves 'I' as it is.
    std::string extension(fileName.substr(dot));
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}

// The document's title, which a PDF viewer shows: the report's title without its blanks.
QString documentTitle() {
    return QString::fromUtf8(kTitleText.data(), kTitleText.size()).trimmed();
}

void setUpPdfWriter(QPdfWriter& writer) {
    writer.setTitle(documentTitle());
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

}  // namespace

std::optional<ReportFileFormat> reportFileFormat(std::string_view fileName) {
    const std::string extension = lowerExtension(fileName);
    if (extension == ".pdf")
        return ReportFileFormat::Pdf;
    if (extension == ".html" || extension == ".htm")
        return ReportFileFormat::Html;
    if (extension == ".txt")
        return ReportFileFormat::Text;
    if (extension == ".csv")
        return ReportFileFormat::Csv;
    return std::nullopt;
}

bool paintReportPages(QPagedPaintDevice& device, const DataReport& report, std::size_t first,
                      std::size_t end, const PageProgress& progress) {
    end = std::min(end, report.pageCount());
    KeepFreedMemory keep;
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("cannot start painting the report");
    ReportRenderer renderer;
    const qreal unitsPerMm = ReportRenderer::unitsPerMm(device);
    for (std::size_t index = first; index < end; ++index) {
        if (index > first)
            device.newPage();
        renderer.paintPage(painter, report.page(index), unitsPerMm);
        if (progress && !progress(index + 1 - first, end - first)) {
            // A print job stopped half way is withdrawn rather than printed in part.
            if (auto* printer = dynamic_cast<QPrinter*>(&device))
                printer->abort();
            return false;
        }
    }
    return true;
}

bool writeReportPdf(const DataReport& report, files::ByteSink& sink, const PageProgress& progress) {
    // Texts are laid out against a PDF writer that paints nothing, so that they come out in
    // the fonts, sizes and places that Qt's writer gives them.
    QBuffer nowhere;
    nowhere.open(QIODevice::WriteOnly);
    QPdfWriter layoutDevice(&nowhere);
    setUpPdfWriter(layoutDevice);
    const qreal unitsPerMm = ReportRenderer::unitsPerMm(layoutDevice);
    ReportRenderer renderer;
    PdfPageWriter pdf(sink, layoutDevice.pageLayout().pageSize().sizePoints(),
                      layoutDevice.logicalDpiX());
    bool complete = true;
    const std::size_t count = report.pageCount();
    for (std::size_t index = 0; index < count; ++index) {
        pdf.addPage(renderer.drawPage(layoutDevice, report.page(index), unitsPerMm));
        if (progress && !progress(index + 1, count)) {
            complete = false;
            break;
        }
    }
    pdf.finish(documentTitle().toStdString());
    return complete;
}

bool writeReportPdfWithQt(const DataReport& report, files::ByteSink& sink,
                          const PageProgress& progress) {
    SinkDevice device(sink);
    bool complete = false;
    {
        QPdfWriter writer(&device);
        setUpPdfWriter(writer);
        complete = paintReportPages(writer, report, 0, report.pageCount(), progress);
    }
    device.finish();
    return complete;
}

bool saveReportFile(const DataReport& report, const std::string& fileName,
                    const PageProgress& progress) {
    const std::optional<ReportFileFormat> format = reportFileFormat(fileName);
    if (!format) {
        throw std::invalid_argument(
            text::fillIn(text::translate("irx::report",
                                         "the report is saved as .pdf, .html, .txt or .csv, not "
                                         "as %1"),
                         {fileName}));
    }
    files::SafeFileWriter file(fileName);
    bool complete = false;
    switch (*format) {
        case ReportFileFormat::Pdf:
            complete = writeReportPdf(report, file, progress);
            break;
        case ReportFileFormat::Html:
            complete = writeReportHtml(report, file, progress);
            break;
        case ReportFileFormat::Text:
            complete = writeReportText(report, file, progress);
            break;
        case ReportFileFormat::Csv:
            complete = writeReportCsv(report, file, progress);
            break;
    }
    if (complete)
        file.commit();
    return complete;
}

void setUpReportPrinter(QPrinter& printer) {
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer.setFullPage(true);
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPrintRange(QPrinter::AllPages);
    // The first paper bin: Qt's Upper, also named OnlyOne, the bin a printer feeds from first.
    printer.setPaperSource(QPrinter::Upper);
}

}  // namespace irx::report
