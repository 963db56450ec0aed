/*
 * Builds the little-endian byte blocks that carry text geometry to the imaging engine. Each block
 * starts zeroed and values are written at fixed offsets, so whatever is not written stays zero.
 * The drawing blocks are made from a finished mapping, whose bytes they copy whole or in part.
 */
#include "imaging/displaymapping.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr std::size_t kUnitKindOffset = 16;
constexpr std::size_t kCentreXOffset = 24;
constexpr std::size_t kCentreYOffset = 32;
constexpr std::size_t kWidthOffset = 40;
constexpr std::size_t kHeightOffset = 48;
constexpr std::size_t kTransformUnitOffset = 64;
constexpr std::size_t kScaleXOffset = 136;
constexpr std::size_t kScaleYOffset = 144;

template <class T>
void Put(std::uint8_t* bytes, std::size_t offset, T value)
{
    // The type of value sets how many bytes are written, hence the explicit std::int32_t casts at
    // the callers. The address need not be aligned.
    qToLittleEndian(value, bytes + offset);
}

DisplayMapping WithScale(DisplayMapping mapping)
{
    Put(mapping.data(), kScaleXOffset, 1.0);
    Put(mapping.data(), kScaleYOffset, 1.0);
    return mapping;
}

} // namespace

DisplayMapping MakeDisplayMapping(const QRect& rect)
{
    DisplayMapping mapping{};
    // Win32 rectangles: right and bottom are one past the last pixel.
    const double left = rect.left();
    const double top = rect.top();
    const double width = rect.width();
    const double height = rect.height();
    Put(mapping.data(), kUnitKindOffset, qyvImage::kUnitPixels);
    // The frame is stored by its centre, not its corner: left 10 and width 100 give 60, and odd
    // widths keep their half pixel.
    Put(mapping.data(), kCentreXOffset, left + width / 2.0);
    Put(mapping.data(), kCentreYOffset, top + height / 2.0);
    Put(mapping.data(), kWidthOffset, width);
    Put(mapping.data(), kHeightOffset, height);
    return WithScale(mapping);
}

DisplayMapping InitialDisplayMapping()
{
    DisplayMapping mapping{};
    Put(mapping.data(), kUnitKindOffset, std::int32_t(1));
    Put(mapping.data(), kTransformUnitOffset, std::int32_t(1));
    Put(mapping.data(), kWidthOffset, 1.0);
    Put(mapping.data(), kHeightOffset, 1.0);
    return WithScale(mapping);
}

std::array<std::uint8_t, qyvImage::kDisplayMappingSize + 18> MappingWithPaintRect(const DisplayMapping& mapping,
                                                                                   const QRect& paint)
{
    // The 18 extra bytes are four int32 edges and two bytes that stay zero from this
    // initialisation.
    std::array<std::uint8_t, qyvImage::kDisplayMappingSize + 18> bytes{};
    std::copy(mapping.begin(), mapping.end(), bytes.begin());
    std::uint8_t* rect = bytes.data() + qyvImage::kDisplayMappingSize;
    Put(rect, 0, std::int32_t(paint.left()));
    Put(rect, 4, std::int32_t(paint.top()));
    // QRect::right() would be one less: left 10 and width 100 give 110 here, not 109.
    Put(rect, 8, std::int32_t(paint.left() + paint.width()));
    Put(rect, 12, std::int32_t(paint.top() + paint.height()));
    return bytes;
}

std::array<std::uint8_t, qyvImage::kDrawOptionsSize> DrawOptions(const DisplayMapping& mapping)
{
    std::array<std::uint8_t, qyvImage::kDrawOptionsSize> options{};
    Put(options.data(), 0, std::int32_t(1));
    // Bytes 4 to 7, between the leading 1 and the frame, remain zero.
    std::copy_n(mapping.begin() + qyvImage::kTextFrameOffset, qyvImage::kTextFrameSize, options.begin() + 8);
    return options;
}
