#include "chart/chart_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "files/system_error_text.h"

namespace irx::chart {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

[[noreturn]] void cannotCreate(const QString& fileName, int error) {
    throw std::runtime_error("Cannot create file \"" + fileName.toStdString() + "\". " +
                             files::systemErrorText(error));
}

}  // namespace

QString chartImageFolder() {
    return QDir::homePath() + QStringLiteral("/TestGraph/");
}

QString chartImageFileName(const QString& folder, const QDateTime& localTime,
                           const QString& pageCaption) {
    return folder + localTime.toString(QStringLiteral("yyMMddHHmm")) + QStringLiteral("page") +
           pageCaption + QStringLiteral(".bmp");
}

void writeBmpFile(const QImage& image, const QString& fileName) {
    // Encoded first, so that a failure to open the file is the system's own reason.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        throw std::runtime_error("The chart image could not be encoded");

    const std::unique_ptr<std::FILE, FileCloser> file(
        std::fopen(QFile::encodeName(fileName).constData(), "wb"));
    if (!file)
        cannotCreate(fileName, errno);
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), file.get()) !=
            static_cast<std::size_t>(bytes.size()) ||
        std::fflush(file.get()) != 0) {
        const int error = errno;
        throw std::runtime_error("Cannot write file \"" + fileName.toStdString() + "\". " +
                                 files::systemErrorText(error));
    }
}

}  // namespace irx::chart
