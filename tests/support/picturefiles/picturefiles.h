#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

// Picture files as cameras and scanners write them, for the tests of file reading and import.
namespace picturefiles {

// A JPEG of one colour; with a comment, EXIF data holding it as the user comment (ASCII).
bool WriteJpeg(const QString& path, QSize size, QColor colour, const QString& userComment = QString());
// The same for a picture of any content.
bool WriteJpeg(const QString& path, const QImage& picture, const QString& userComment = QString());
// A TIFF of one page per size (each a different grey), the first with the description.
bool WriteTiff(const QString& path, const std::vector<QSize>& pages, const QString& description = QString());
// A PNG showing a Code 128 barcode of the text on white, with a quiet zone around it.
bool WriteBarcodePng(const QString& path, const QString& text);
// A file that is no picture.
bool WriteText(const QString& path, const QByteArray& text);

} // namespace picturefiles
