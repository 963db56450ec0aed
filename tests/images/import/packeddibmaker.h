#pragma once

#include <QByteArray>

#include <cstdint>

constexpr std::uint32_t kDibRgb = 0;
constexpr std::uint32_t kDibBitFields = 3;

// The bitmap a test sends: header size, width, height (negative: top-down), bits per pixel,
// compression, colours used, and how many bytes are cut off its end (-1: all but the header;
// more than the bitmap has: all but the first 20 bytes).
struct DibShape {
    int header = 40;
    int width = 5;
    int height = 3;
    int bits = 24;
    std::uint32_t compression = kDibRgb;
    std::uint32_t coloursUsed = 0;
    int cut = 0;
};

// A packed bitmap of the shape whose top row is red and the other rows blue, whichever way
// its rows are stored.
QByteArray MakePackedDib(const DibShape& shape);
