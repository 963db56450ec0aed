#pragma once

#include "imaging/processinginterfaces.h"

#include <cstdint>

// The transparency of an engine image and the blank pictures painted by the program (mask
// images made from a percentage), beside IImage: each is asked of the image object by
// QueryInterface. Failures as for IImage (imaging/interfaces.h).
//
// An image's transparency is one of: none; a transparent colour (pixels of exactly that colour
// are clear); a mask image (grey levels, 0 clear, 255 opaque); or the alpha channel of its own
// picture (bit depth 32, as read from a PNG or TIFF file with alpha). The colour and the mask
// image are kept beside the picture and leave its pixels alone; IImage::Copy copies them too.
namespace qyvImage {

// How a mask is kept (IImageMaskInfo::GetMaskKind).
constexpr std::int32_t kMaskNone = 0;
constexpr std::int32_t kMaskColour = 2;
constexpr std::int32_t kMaskImage = 3;

// Setting and clearing the transparency.
class IImageMask : public IUnknown {
public:
    // colour as 0x00BBGGRR; E_INVALIDARG for a negative one. Replaces a mask image.
    virtual HRESULT SetTransparentColour(std::int32_t colour) = 0;
    // A copy of mask's picture as grey levels, which replaces a transparent colour; the image
    // itself is not kept. E_INVALIDARG for an image of another engine or one without a picture.
    virtual HRESULT SetMaskImage(IImage* mask) = 0;
    // No transparent colour, no mask image, and a picture with alpha becomes opaque (its
    // colours kept, bit depth 24).
    virtual HRESULT ClearMask() = 0;

protected:
    ~IImageMask() override = default;
};

// What the transparency of an image is. The engine answers it on the same interface id as
// its saturation call, which it follows.
class IImageMaskInfo : public IImageSaturation {
public:
    // kMaskColour for a transparent colour; kMaskImage for a mask image or a picture with
    // alpha (a PNG or TIFF file's alpha, and a GIF's transparent colour, which the readers
    // turn into alpha); kMaskNone otherwise.
    virtual HRESULT GetMaskKind(std::int32_t* kind) = 0;
    // The transparent colour (0x00BBGGRR), -1 for none.
    virtual HRESULT GetMaskColour(std::int32_t* colour) = 0;
    // A new image holding the mask image, or the picture's alpha as grey levels; null for
    // none. The caller releases it.
    virtual HRESULT GetMaskImage(IImage** mask) = 0;

protected:
    ~IImageMaskInfo() override = default;
};

// Blank pictures and painting into them.
class IImageCanvas : public IUnknown {
public:
    // Replaces the picture by a white one of width × height (each at least 1) at bits (8, 24
    // or 32; the last opaque); any transparency goes.
    virtual HRESULT CreateBlank(std::int32_t width, std::int32_t height, std::int32_t bits) = 0;
    // Paints the rectangle at (x, y) of width × height, cut to the picture, opaque in colour
    // (0x00BBGGRR; a grey picture takes its grey value).
    virtual HRESULT FillRectangle(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                  std::int32_t colour) = 0;
    // Paints source's picture with its top left at (x, y), cut to this picture, over what is
    // there: as opaque as source's mask image, transparent colour or alpha says, wholly
    // opaque without one. This picture keeps its depth and transparency. E_INVALIDARG for an
    // image of another engine or one without a picture.
    virtual HRESULT DrawImage(IImage* source, std::int32_t x, std::int32_t y) = 0;
    // Replaces the picture by the part of source's picture in the rectangle at (x, y) of
    // width × height, which must lie inside it (E_INVALIDARG otherwise), at source's depth;
    // source's transparency is cut alike. The resolution set for the saves goes.
    virtual HRESULT CopyRectangle(IImage* source, std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height) = 0;

protected:
    ~IImageCanvas() override = default;
};

constexpr IID IID_IImageMask = {0xB90A0602, 0x295C, 0x4B8A, {0x85, 0xB8, 0xAE, 0x4C, 0xB7, 0xA6, 0x33, 0x1D}};
constexpr IID IID_IImageMaskInfo = IID_IImageSaturation;
constexpr IID IID_IImageCanvas = {0xC5BB7705, 0x9A89, 0x4D4D, {0x95, 0x12, 0x56, 0x50, 0xB0, 0xEF, 0x86, 0x4B}};

} // namespace qyvImage
