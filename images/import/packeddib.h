#pragma once

#include <QByteArray>

#include <cstdint>

class QImage;

// A packed device-independent bitmap as capture devices and the clipboard hand it over: a
// BITMAPINFOHEADER (or one of its longer versions), the colour masks that follow a short
// header with bit-field compression, the colour table and the pixel rows, each row padded to
// four bytes, bottom-up unless the height is negative. All integers little-endian.

// The largest bitmap taken in: a bigger one is refused before it is held in memory.
constexpr std::int64_t kMaxPackedDibBytes = std::int64_t(512) * 1024 * 1024;

enum class PackedDibCheck { kValid, kNotADib, kTooShort, kTooLarge };

struct PackedDibLayout {
    // Header, masks and colour table: where the pixel rows start.
    std::int64_t pixelOffset = 0;
    // The whole bitmap, pixel rows included.
    std::int64_t size = 0;
};

// Reads the layout from the header by the full rules (1 to 32 bits per pixel, bit fields,
// top-down rows) and checks it against the bytes received: a header that is no bitmap's,
// one that asks for more bytes than were received, or a bitmap above the cap is refused.
PackedDibCheck ReadPackedDibLayout(const QByteArray& bytes, PackedDibLayout* layout);

// Why a bitmap was refused, for the log.
const char* PackedDibCheckText(PackedDibCheck check);

// The bitmap as a BMP file (the file header put before it), which the imaging engine reads;
// bytes past the layout's size are left out.
QByteArray PackedDibToBmpFile(const QByteArray& bytes, const PackedDibLayout& layout);

// The image as a packed bitmap; empty for a null image.
QByteArray ImageToPackedDib(const QImage& image);
