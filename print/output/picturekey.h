#pragma once

#include <QImage>

#include <compare>
#include <cstdint>

// The key under which a PDF run embeds a picture once: a fast hash of its pixels and one of
// its soft mask's (of no picture when it has none), so that equal pixels under other masks
// are embedded apart. The hashes hold for one process: keys are never stored.
struct PictureKey {
    std::uint64_t pixels = 0;
    std::uint64_t mask = 0;

    friend auto operator<=>(const PictureKey&, const PictureKey&) = default;
};

// The hash of the picture's size, pixel format and the bytes of its lines (not their padding);
// a null picture has a hash of its own.
std::uint64_t PixelsHash(const QImage& pixels);
