/*
 * Looks up one text tag of a picture file and returns it as a string, null when there is none.
 * ReadTextTag refuses tags other than its two, asks libtiff first and turns to libexif when that
 * answer is null; a text that is empty but not null ends the search. Nothing is kept between
 * calls, so each one opens the file anew.
 */
#include "imaging/filemetadata_p.h"

#include "imaging/fileinterfaces.h"
#include "imaging/imaginglog.h"

#include <QFile>

#include <libexif/exif-data.h>
#include <tiffio.h>

#include <memory>

namespace qyvImage::detail {
namespace {

// The user comment starts with 8 bytes naming its character code.
constexpr unsigned kCharacterCodeSize = 8;

struct ExifDataRelease {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};

struct TiffClose {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

QString FromExifEntry(const ExifEntry* entry, ExifByteOrder order)
{
    const char* bytes = reinterpret_cast<const char*>(entry->data);
    const unsigned size = entry->size;
    if (entry->tag != EXIF_TAG_USER_COMMENT) {
        // The entry's data need not end in a zero, so its size bounds the copy and the text stops
        // at the first zero, if there is one.
        const QByteArray text(bytes, int(size));
        return QString::fromLatin1(text.left(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0')));
    }
    if (size < kCharacterCodeSize)
        return QString();
    const QByteArray code(bytes, kCharacterCodeSize);
    const QByteArray body(bytes + kCharacterCodeSize, int(size - kCharacterCodeSize));
    if (code.startsWith("UNICODE")) {
        QString text;
        for (int i = 0; i + 1 < body.size(); i += 2) {
            // The file's byte order decides which byte is the low one: 41 00 in Intel order and 00
            // 41 in Motorola order both give the unit 0x0041. An odd byte at the end is left out
            // by the loop's bound.
            const auto low = std::uint8_t(body[order == EXIF_BYTE_ORDER_INTEL ? i : i + 1]);
            const auto high = std::uint8_t(body[order == EXIF_BYTE_ORDER_INTEL ? i + 1 : i]);
            const char16_t unit = char16_t(low | (high << 8));
            if (unit == 0)
                break;
            text.append(QChar(unit));
        }
        return text;
    }
    const int end = body.indexOf('\0');
    return QString::fromUtf8(end < 0 ? body : body.left(end));
}

QString ReadExifTag(const QString& path, std::int32_t tag)
{
    const std::unique_ptr<ExifData, ExifDataRelease> data(exif_data_new_from_file(QFile::encodeName(path).constData()));
    if (!data)
        return QString();
    // The user comment is kept in the Exif sub-directory, the image description in the main
    // directory.
    const ExifIfd ifd = tag == kTagUserComment ? EXIF_IFD_EXIF : EXIF_IFD_0;
    // The entry belongs to data, so its text must be copied out before data is released.
    const ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], static_cast<ExifTag>(tag));
    if (!entry || !entry->data)
        return QString();
    return FromExifEntry(entry, exif_data_get_byte_order(data.get()));
}

bool IsTiff(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The character '*' is 42, the TIFF version number, stored low or high byte first. The lengths
    // are given because the literals hold a zero byte; a file shorter than 4 bytes matches
    // neither.
    const QByteArray head = file.read(4);
    return head == QByteArray("II*\0", 4) || head == QByteArray("MM\0*", 4);
}

QString ReadTiffTag(const QString& path, std::int32_t tag)
{
    if (tag != kTagImageDescription || !IsTiff(path))
        return QString();
    // libtiff reports what it finds odd on stderr by default; the file is only asked one tag.
    const TIFFErrorHandler warnings = TIFFSetWarningHandler(nullptr);
    const std::unique_ptr<TIFF, TiffClose> tiff(TIFFOpen(QFile::encodeName(path).constData(), "r"));
    TIFFSetWarningHandler(warnings);
    if (!tiff) {
        qCWarning(lcImaging) << "cannot read the TIFF tags of" << path;
        return QString();
    }
    const char* description = nullptr;
    // The string belongs to the TIFF handle; it is copied into the QString before the handle
    // closes.
    if (TIFFGetField(tiff.get(), TIFFTAG_IMAGEDESCRIPTION, &description) != 1 || !description)
        return QString();
    return QString::fromLatin1(description);
}

} // namespace

QString ReadTextTag(const QString& path, std::int32_t tag)
{
    if (tag != kTagImageDescription && tag != kTagUserComment)
        return QString();
    const QString tiff = ReadTiffTag(path, tag);
    return tiff.isNull() ? ReadExifTag(path, tag) : tiff;
}

} // namespace qyvImage::detail
