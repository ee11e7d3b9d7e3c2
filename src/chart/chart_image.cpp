#include "chart/chart_image.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "files/io/safe_file_writer.h"
#include "files/table_file.h"
#include "text/system_error_text.h"
#include "text/translation.h"

namespace irx::chart {
namespace {

// The system's reason for a failed save, worded alike in every locale.
std::string reasonOf(const std::system_error& e) {
    // A device, a FIFO or a socket.
    if (e.code() == std::errc::invalid_argument)
        return text::translate("irx::chart", "It is not a regular file");
    return text::systemErrorText(e.code().value());
}

[[noreturn]] void cannotCreate(const QString& fileName, int error) {
    throw std::runtime_error(
        files::cannotCreateMessage(fileName.toStdString(), text::systemErrorText(error)));
}

void writeEncoded(const QImage& image, const char* format, const QString& fileName) {
    // Encoded first, so that nothing is written of a picture that cannot be encoded.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        throw std::runtime_error(
            text::translate("irx::chart", "The chart image could not be encoded"));
    writeImageBytes(bytes, fileName);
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

void makeFolderOf(const QString& fileName) {
    // std::filesystem rather than QDir::mkpath, which does not say why it failed. The folders
    // get the usual 0777 less the umask (0755 as a rule).
    const std::filesystem::path folder =
        std::filesystem::path(QFile::encodeName(fileName).toStdString()).parent_path();
    if (folder.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        cannotCreate(fileName, error.value());
}

std::optional<ChartImageFormat> chartImageFormat(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (QFileInfo(fileName).completeBaseName().isEmpty())
        return std::nullopt;
    if (suffix == QLatin1String("png"))
        return ChartImageFormat::Png;
    if (suffix == QLatin1String("svg"))
        return ChartImageFormat::Svg;
    if (suffix == QLatin1String("bmp"))
        return ChartImageFormat::Bmp;
    return std::nullopt;
}

void writeBmpFile(const QImage& image, const QString& fileName) {
    writeEncoded(image, "BMP", fileName);
}

void writePngFile(const QImage& image, const QString& fileName) {
    writeEncoded(image, "PNG", fileName);
}

void writeImageBytes(const QByteArray& bytes, const QString& fileName) {
    // Through a temporary file renamed over the old picture: a full disk or a failing write
    // leaves the old picture as it was.
    const std::filesystem::path path(QFile::encodeName(fileName).toStdString());
    std::optional<files::SafeFileWriter> file;
    try {
        file.emplace(path);
    } catch (const std::system_error& e) {
        throw std::runtime_error(files::cannotCreateMessage(fileName.toStdString(), reasonOf(e)));
    }
    try {
        file->write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        file->commit();
    } catch (const std::system_error& e) {
        throw std::runtime_error(
            text::fillIn(text::translate("irx::chart", "Cannot write file \"%1\". %2"),
                         {fileName.toStdString(), reasonOf(e)}));
    }
}

}  // namespace irx::chart
