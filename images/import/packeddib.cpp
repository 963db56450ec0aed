/*
 * Checks a packed bitmap's header against the bytes at hand and converts between that form and a
 * BMP file. ReadPackedDibLayout comes first: it works out where the rows start and where the
 * bitmap ends, and PackedDibToBmpFile relies on those two numbers without checking them again.
 * ImageToPackedDib goes the other way by letting Qt write a BMP file and cutting off its file
 * header.
 */
#include "images/import/packeddib.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

namespace {

// The sizes of the header versions in use: BITMAPINFOHEADER and its V4 and V5 successors.
// The core header of 12 bytes and the rare 52- and 56-byte ones are not taken.
constexpr std::int64_t kInfoHeader = 40;
constexpr std::int64_t kV4Header = 108;
constexpr std::int64_t kV5Header = 124;
constexpr std::int64_t kFileHeader = 14;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

std::int32_t Int32At(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<std::int32_t>(bytes.constData() + at);
}

std::uint32_t UInt32At(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
}

std::uint16_t UInt16At(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + at);
}

} // namespace

PackedDibCheck ReadPackedDibLayout(const QByteArray& bytes, PackedDibLayout* layout)
{
    if (bytes.size() < kInfoHeader)
        return PackedDibCheck::kNotADib;
    const std::int64_t header = UInt32At(bytes, 0);
    if (header != kInfoHeader && header != kV4Header && header != kV5Header)
        return PackedDibCheck::kNotADib;
    if (bytes.size() < header)
        return PackedDibCheck::kTooShort;
    // The reads up to offset 35 stay inside the 40 bytes already checked for. Height is widened to
    // 64 bits, so negating even the lowest 32-bit value works.
    const std::int64_t width = Int32At(bytes, 4);
    const std::int64_t height = Int32At(bytes, 8);
    const std::uint16_t planes = UInt16At(bytes, 12);
    const std::uint16_t bits = UInt16At(bytes, 14);
    const std::uint32_t compression = UInt32At(bytes, 16);
    const std::int64_t coloursUsed = UInt32At(bytes, 32);
    if (width < 1 || height == 0 || planes != 1)
        return PackedDibCheck::kNotADib;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return PackedDibCheck::kNotADib;
    // Bit fields describe 16- and 32-bit pixels only; compressed rows are not taken.
    if (compression != kRgb && !(compression == kBitFields && (bits == 16 || bits == 32)))
        return PackedDibCheck::kNotADib;
    std::int64_t colours = coloursUsed;
    // A count of zero at 8 bits or fewer means a full table: 4 bits give 16 colours, 64 bytes.
    // Above 8 bits the count stands as given, since a table there still pushes the rows back.
    if (bits <= 8) {
        const std::int64_t most = std::int64_t(1) << bits;
        if (colours > most)
            return PackedDibCheck::kNotADib;
        if (colours == 0)
            colours = most;
    }
    // The longer headers carry the masks themselves; after the short one three follow.
    const std::int64_t masks = header == kInfoHeader && compression == kBitFields ? 12 : 0;
    // Rounds up to whole 32-bit words: 10 pixels at 24 bits are 240 bits, so 271 / 32 = 8 words,
    // 32 bytes.
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    const std::int64_t rows = height < 0 ? -height : height;
    const std::int64_t offset = header + masks + colours * 4;
    const std::int64_t size = offset + rowBytes * rows;
    // The cap is tested before the received length, so an oversized header reports kTooLarge even
    // when bytes are missing too.
    if (size > kMaxPackedDibBytes)
        return PackedDibCheck::kTooLarge;
    if (size > bytes.size())
        return PackedDibCheck::kTooShort;
    // The layout is written on success alone; a refusal leaves the caller's struct as it was.
    layout->pixelOffset = offset;
    layout->size = size;
    return PackedDibCheck::kValid;
}

const char* PackedDibCheckText(PackedDibCheck check)
{
    switch (check) {
    case PackedDibCheck::kValid:
        return "a valid bitmap";
    case PackedDibCheck::kNotADib:
        return "no bitmap header";
    case PackedDibCheck::kTooShort:
        return "fewer bytes than its header asks for";
    case PackedDibCheck::kTooLarge:
        return "above the size cap";
    }
    return "unknown";
}

QByteArray PackedDibToBmpFile(const QByteArray& bytes, const PackedDibLayout& layout)
{
    QByteArray file(int(kFileHeader), '\0');
    char* head = file.data();
    head[0] = 'B';
    head[1] = 'M';
    qToLittleEndian<std::uint32_t>(std::uint32_t(kFileHeader + layout.size), head + 2);
    qToLittleEndian<std::uint32_t>(std::uint32_t(kFileHeader + layout.pixelOffset), head + 10);
    // Needs a layout found valid for these same bytes: that check ensures layout.size bytes are
    // there to copy and that the size fits an int.
    file.append(bytes.constData(), int(layout.size));
    return file;
}

QByteArray ImageToPackedDib(const QImage& image)
{
    if (image.isNull())
        return QByteArray();
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP") || file.size() <= kFileHeader)
        return QByteArray();
    return file.mid(int(kFileHeader));
}
