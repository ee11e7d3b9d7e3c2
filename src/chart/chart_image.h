#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <optional>

namespace irx::chart {

// Where the chart images go: the folder TestGraph in the user's home folder, with a trailing
// separator. BtSave creates it when it is missing.
QString chartImageFolder();

// folder + the local time as yymmddhhnn + "page" + the page caption + ".bmp", e.g.
// 2403070905page3.bmp for page 3 on 7 March 2024 at 09:05.
QString chartImageFileName(const QString& folder, const QDateTime& localTime,
                           const QString& pageCaption);

// Creates the folder of `fileName` and the folders above it that are missing. One that cannot
// be created throws std::runtime_error: Cannot create file "<fileName>". <the system's reason>
void makeFolderOf(const QString& fileName);

enum class ChartImageFormat { Png, Svg, Bmp };

// The format a file name's extension asks for (.png, .svg or .bmp, in any case); none for
// another.
std::optional<ChartImageFormat> chartImageFormat(const QString& fileName);

// Writes the image as a BMP file, replacing a file of that name safely: the bytes go to a
// temporary file beside it, which replaces it once they are all on the disk, so that a failure
// leaves the old file as it was. A file that cannot be created throws std::runtime_error:
// Cannot create file "<name>". <the system's reason>; one that cannot be written:
// Cannot write file "<name>". <the system's reason>
void writeBmpFile(const QImage& image, const QString& fileName);
// The same as a PNG file.
void writePngFile(const QImage& image, const QString& fileName);
// Writes bytes already encoded (an SVG drawing), with the same errors.
void writeImageBytes(const QByteArray& bytes, const QString& fileName);

}  // namespace irx::chart
