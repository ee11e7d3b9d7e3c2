#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

namespace irx::chart {

// Where the chart images go: the folder TestGraph in the user's home folder, with a trailing
// separator. It is not created: saving into a missing folder fails.
QString chartImageFolder();

// folder + the local time as yymmddhhnn + "page" + the page caption + ".bmp", e.g.
// 2403070905page3.bmp for page 3 on 7 March 2024 at 09:05.
QString chartImageFileName(const QString& folder, const QDateTime& localTime,
                           const QString& pageCaption);

// Writes the image as a BMP file, replacing a file of that name. A file that cannot be written
// throws std::runtime_error: Cannot create file "<name>". <the system's reason>
void writeBmpFile(const QImage& image, const QString& fileName);

}  // namespace irx::chart
