/*
 * Builds a packed bitmap in memory in the order its reader expects: header, colour masks if asked
 * for, colour table for up to 8 bits, then the rows. MakePackedDib works out the sizes and leaves
 * the bytes to the little-endian writers and PutPixel. The cut comes last and shortens whatever
 * was built, so a header can promise more than the bytes hold.
 */
#include "packeddibmaker.h"

#include <QtEndian>

#include <cstdlib>

namespace {

// The four bytes from at on must already exist; the array is not grown.
void Put32(QByteArray& bytes, int at, std::uint32_t value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void Put16(QByteArray& bytes, int at, std::uint16_t value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// One pixel's bytes at a depth: red or blue (indices 0 and 1 of the colour table).
void PutPixel(QByteArray& row, int x, int bits, bool red, bool fields)
{
    switch (bits) {
    case 1:
        // The row starts as zeros, which is red, so only blue sets a bit. The leftmost pixel is
        // the highest bit: pixel 9 sets 0x40 in byte 1.
        if (!red)
            row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        break;
    case 4:
        if (!red)
            row[x / 2] = char(row[x / 2] | (x % 2 == 0 ? 0x10 : 0x01));
        break;
    case 8:
        row[x] = red ? 0 : 1;
        break;
    case 16:
        // 5-6-5 with bit fields, else 5-5-5.
        Put16(row, 2 * x, red ? (fields ? 0xF800 : 0x7C00) : 0x001F);
        break;
    default: {
        const int size = bits / 8;
        row[size * x] = red ? 0 : char(0xFF);
        row[size * x + 1] = 0;
        row[size * x + 2] = red ? char(0xFF) : 0;
        if (size == 4)
            row[size * x + 3] = 0;
    }
    }
}

} // namespace

QByteArray MakePackedDib(const DibShape& shape)
{
    const bool fields = shape.compression == kDibBitFields;
    QByteArray header(shape.header, '\0');
    Put32(header, 0, std::uint32_t(shape.header));
    // A shorter header has no room for these fields and carries just its size, with zeros after
    // it.
    if (shape.header >= 40) {
        Put32(header, 4, std::uint32_t(shape.width));
        Put32(header, 8, std::uint32_t(shape.height));
        Put16(header, 12, 1);
        Put16(header, 14, std::uint16_t(shape.bits));
        Put32(header, 16, shape.compression);
        Put32(header, 32, shape.coloursUsed);
    }
    const std::uint32_t masks16[] = {0xF800, 0x07E0, 0x001F};
    const std::uint32_t masks32[] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    const std::uint32_t* masks = shape.bits == 16 ? masks16 : masks32;
    QByteArray dib = header;
    if (fields) {
        QByteArray block(12, '\0');
        for (int k = 0; k < 3; ++k)
            Put32(block, 4 * k, masks[k]);
        // A 40-byte header has the masks behind it as 12 more bytes; a longer one holds them
        // inside at offset 40 and does not grow.
        if (shape.header == 40)
            dib += block;
        else
            dib.replace(40, 12, block);
    }
    if (shape.bits <= 8 && shape.bits > 0) {
        const int colours = shape.coloursUsed != 0 ? int(shape.coloursUsed) : 1 << shape.bits;
        QByteArray table(4 * colours, '\0');
        // Entries are blue, green, red, unused: 0 is red, 1 blue.
        table[2] = char(0xFF);
        table[4] = char(0xFF);
        dib += table;
    }
    const int rows = std::abs(shape.height);
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, and 151 / 32 * 4
    // gives 16 bytes.
    const int rowBytes = (shape.width * shape.bits + 31) / 32 * 4;
    // From 64 MiB on the rows are left out, so a huge size can be claimed in the header without
    // being allocated.
    if (shape.cut >= 0 && std::int64_t(rowBytes) * rows < 64 * 1024 * 1024) {
        for (int stored = 0; stored < rows; ++stored) {
            // A positive height stores the bottom row first, so the red top row is the last one
            // written; a negative height puts it first.
            const bool top = shape.height < 0 ? stored == 0 : stored == rows - 1;
            QByteArray row(rowBytes, '\0');
            for (int x = 0; x < shape.width; ++x)
                PutPixel(row, x, shape.bits, top, fields);
            dib += row;
        }
    }
    if (shape.cut < 0)
        return dib;
    if (shape.cut >= dib.size())
        return dib.left(20);
    return dib.left(dib.size() - shape.cut);
}
