/*
 * Makes small picture files from nothing but sizes, colours and texts, each function writing one
 * whole file and keeping no state between calls. JPEGs are coded in memory first, so that an EXIF
 * segment built with libexif can be spliced in before the bytes go to disk. TIFF pages go straight
 * to the file through libtiff, and barcodes are drawn module by module from the matrix ZXing
 * gives.
 */
#include "support/picturefiles/picturefiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>

// Has to stand before the ZXing headers, which read it when they are included.
#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <libexif/exif-data.h>
#include <tiffio.h>

#include <cstring>
#include <memory>

namespace picturefiles {
namespace {

// The EXIF block of a user comment, as the APP1 segment of a JPEG carries it.
QByteArray ExifSegment(const QString& comment)
{
    ExifData* data = exif_data_new();
    exif_data_set_byte_order(data, EXIF_BYTE_ORDER_INTEL);
    ExifEntry* entry = exif_entry_new();
    // The content takes a reference of its own, so the one from exif_entry_new can be dropped
    // below while the entry lives on until data is released.
    exif_content_add_entry(data->ifd[EXIF_IFD_EXIF], entry);
    const QByteArray text = comment.toLatin1();
    entry->tag = EXIF_TAG_USER_COMMENT;
    entry->format = EXIF_FORMAT_UNDEFINED;
    entry->components = unsigned(8 + text.size());
    entry->size = entry->components;
    // Comes from malloc because libexif frees it together with the entry.
    entry->data = static_cast<unsigned char*>(malloc(entry->size));
    // A user comment starts with an eight-byte character code, which the size above counts:
    // "Hello" makes 13 components.
    std::memcpy(entry->data, "ASCII\0\0\0", 8);
    std::memcpy(entry->data + 8, text.constData(), std::size_t(text.size()));
    exif_entry_unref(entry);
    unsigned char* bytes = nullptr;
    unsigned int size = 0;
    exif_data_save_data(data, &bytes, &size);
    exif_data_unref(data);
    const QByteArray block(reinterpret_cast<const char*>(bytes), int(size));
    free(bytes);
    QByteArray segment("\xFF\xE1", 2);
    // The length counts its own two bytes but not the marker, high byte first: a block of 300
    // bytes gives 302, stored as 01 2E.
    const int length = block.size() + 2;
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(block);
    return segment;
}

} // namespace

bool WriteJpeg(const QString& path, QSize size, QColor colour, const QString& userComment)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return WriteJpeg(path, picture, userComment);
}

bool WriteJpeg(const QString& path, const QImage& picture, const QString& userComment)
{
    QByteArray bytes;
    {
        // The buffer writes into bytes and must be gone before the segment is inserted there,
        // hence the inner scope.
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "JPEG", 90))
            return false;
    }
    // The EXIF segment goes right after the start-of-image marker, where readers look for it.
    if (!userComment.isEmpty())
        bytes.insert(2, ExifSegment(userComment));
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool WriteTiff(const QString& path, const std::vector<QSize>& pages, const QString& description)
{
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return false;
    int grey = 40;
    // The greys run 40, 100, 160, 220; a fifth page's 280 wraps to 24 in the eight-bit samples,
    // still a grey of its own.
    for (std::size_t page = 0; page < pages.size(); ++page, grey += 60) {
        const QSize size = pages[page];
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(size.width()));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(size.height()));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        // Puts the whole page into a single strip.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, std::uint32_t(size.height()));
        if (page == 0 && !description.isEmpty())
            TIFFSetField(tiff, TIFFTAG_IMAGEDESCRIPTION, description.toLatin1().constData());
        std::vector<std::uint8_t> line(std::size_t(size.width()) * 3, std::uint8_t(grey));
        for (int y = 0; y < size.height(); ++y)
            TIFFWriteScanline(tiff, line.data(), std::uint32_t(y), 0);
        // Ends the page and starts an empty directory, which is why every tag is set again for
        // each page.
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
    return true;
}

bool WriteBarcodePng(const QString& path, const QString& text)
{
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::Code128);
    writer.setMargin(0);
    // Size 0 by 0 asks for the smallest matrix, one column per module; the scaling and the quiet
    // zone are added here instead. A matrix 90 wide gives a picture of 90 * 3 + 80 = 350 pixels.
    const ZXing::BitMatrix matrix = writer.encode(text.toStdString(), 0, 0);
    constexpr int kModule = 3;
    constexpr int kQuiet = 40;
    const int barHeight = 120;
    QImage picture(matrix.width() * kModule + 2 * kQuiet, barHeight + 2 * kQuiet, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int x = 0; x < matrix.width(); ++x) {
        // The bars of a linear code run the full height, so the first row tells all.
        if (matrix.get(x, 0))
            painter.fillRect(kQuiet + x * kModule, kQuiet, kModule, barHeight, Qt::black);
    }
    painter.end();
    return picture.save(path, "PNG");
}

bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace picturefiles
