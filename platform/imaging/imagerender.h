#pragma once

#include "com/unknown.h"

#include <cstdint>

class QPainter;
class QRect;
class QRectF;

// The engine's draws onto a painter. Where the painter has a device context of the colour
// layer (icm/painterdc.h), the pixels are matched as that context's state asks; elsewhere
// they go as they are.
namespace qyvImage {

// The raster operation of a plain copy, the only one the engine draws with.
constexpr std::uint32_t kSrcCopy = 0x00CC0020;

class IImageRender : public IUnknown {
public:
    // Draws the source part of the image (an empty rectangle: all of it) stretched over
    // destination. E_INVALIDARG for another raster operation or a source outside the image.
    virtual HRESULT Blit(QPainter* dc, const QRect& destination, const QRect& source, std::uint32_t operation) = 0;

protected:
    ~IImageRender() override = default;
};

// A drawing that is not made of pixels (a vector graphic).
class IDrawingRender : public IUnknown {
public:
    // Draws the whole drawing stretched over target; a failure draws nothing.
    virtual HRESULT Draw(QPainter* dc, const QRectF& target) = 0;

protected:
    ~IDrawingRender() override = default;
};

constexpr IID IID_IImageRender = {0x6B1C4E20, 0x51D3, 0x4F0A, {0x9E, 0x47, 0x2C, 0x8A, 0x11, 0x5D, 0x70, 0x3E}};
constexpr IID IID_IDrawingRender = {0x6B1C4E21, 0x51D3, 0x4F0A, {0x9E, 0x47, 0x2C, 0x8A, 0x11, 0x5D, 0x70, 0x3E}};

} // namespace qyvImage
