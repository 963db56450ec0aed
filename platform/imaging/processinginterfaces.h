#pragma once

#include "imaging/interfaces.h"

#include <cstdint>

// The processing interfaces of an engine image, beside IImage: each is asked of the image
// object by QueryInterface. Turning is IImage::Rotate (white fill) or IImageRotate (a fill of
// the caller's colour). Failures as for IImage (imaging/interfaces.h).
namespace qyvImage {

// The largest sharpening strength, in percent, that IImageProcessing::Sharpen takes.
constexpr std::int16_t kMaxSharpenStrength = 500;

// Pixel operations that keep the picture's size.
class IImageProcessing : public IUnknown {
public:
    // Mirror the picture top to bottom, or left to right.
    virtual HRESULT FlipVertical() = 0;
    virtual HRESULT FlipHorizontal() = 0;
    // Every colour (or grey) value v becomes 255 - v; alpha stays.
    virtual HRESULT Invert() = 0;
    // Unsharp masking: each value moves away from the mean of the kernel × kernel square
    // around it (kernel 3, 5 or 7) by strength percent (0..500) of the difference.
    virtual HRESULT Sharpen(std::int16_t kernel, std::int16_t strength) = 0;
    // Makes an 8-bit mask of the same size the picture's alpha (0 clear, 255 opaque); the
    // picture then has bit depth 32. E_INVALIDARG for a mask of another size or depth.
    virtual HRESULT AttachMask(IImage* mask) = 0;

protected:
    ~IImageProcessing() override = default;
};

// Turning with a chosen fill colour.
class IImageRotate : public IUnknown {
public:
    // As IImage::Rotate, with the uncovered pixels of a fine angle filled with the colour
    // (red, green, blue; opaque). option must be 0.
    virtual HRESULT RotateFilled(float turn, std::int32_t option, std::uint8_t red, std::uint8_t green,
                                 std::uint8_t blue) = 0;

protected:
    ~IImageRotate() override = default;
};

// Colour saturation.
class IImageSaturation : public IUnknown {
public:
    // Scales each pixel's distance from its own grey by factor (0 greys the picture, 1
    // changes nothing, above 1 strengthens the colours; at most 10). Grey pictures stay.
    virtual HRESULT SetSaturation(float factor) = 0;

protected:
    ~IImageSaturation() override = default;
};

// Keying by a profile of the keyer (chromakey/profile.h).
class IProfileKey : public IUnknown {
public:
    // Keys the picture by the profile text (8-bit, null-terminated); E_INVALIDARG for a text
    // the keyer cannot read, which leaves the picture as it was. The picture then has alpha.
    virtual HRESULT KeyByProfile(const char* profile) = 0;

protected:
    ~IProfileKey() override = default;
};

// The regions of the profile key, asked of the IProfileKey object.
class IProfileKeyRegions : public IUnknown {
public:
    // Keys the picture again from what it was before KeyByProfile, by the same profile,
    // keeping the opaque regions and clearing the garbage regions (region texts as
    // chromakey::KeyPicture reads them), which were marked before the picture was turned by
    // turn. E_UNEXPECTED before KeyByProfile.
    virtual HRESULT SetRegions(const char* opaque, const char* garbage, float turn) = 0;

protected:
    ~IProfileKeyRegions() override = default;
};

// Colour samples of the picture, for the chroma-key engine.
class IImageColorSample : public IUnknown {
public:
    // The pixels of the rectangle (left and top included, right and bottom not), clipped to
    // the picture, as 0x00BBGGRR values: one pixel as VT_I4, more as a two-dimensional VT_I4
    // array with the columns as its first dimension. E_INVALIDARG when nothing of the
    // rectangle lies on the picture, which leaves the sample as it was.
    virtual HRESULT GetColorSample(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                   VARIANT* sample) = 0;

protected:
    ~IImageColorSample() override = default;
};

// The matte of a keyed picture.
class IImageMatte : public IUnknown {
public:
    // A new 8-bit grey image of the picture's size: 255 where the picture is opaque, 0
    // where it is cleared (all 255 for a picture without alpha).
    virtual HRESULT GetMatte(IImage** matte) = 0;

protected:
    ~IImageMatte() override = default;
};

constexpr IID IID_IImageProcessing = {0x916CFD01, 0x2A0A, 0x11D3, {0xBD, 0x11, 0x00, 0x60, 0x8C, 0x84, 0xC0, 0x60}};
constexpr IID IID_IImageRotate = {0xA0AC3036, 0x5123, 0x4F4B, {0x9F, 0x31, 0x2B, 0x84, 0x00, 0x98, 0x97, 0x26}};
constexpr IID IID_IImageSaturation = {0x51965FFE, 0x61C7, 0x42D7, {0xBC, 0xFB, 0xA4, 0x40, 0xB6, 0xFF, 0xE6, 0x25}};
constexpr IID IID_IProfileKey = {0xFB5B9AA8, 0x0A58, 0x4E32, {0x98, 0x0E, 0xC4, 0x75, 0x75, 0x39, 0x5D, 0x83}};
constexpr IID IID_IProfileKeyRegions = {0x24C868C0, 0xB568, 0x4837, {0xBF, 0x5B, 0x9E, 0x19, 0x91, 0xDA, 0xE8, 0x87}};

constexpr IID IID_IImageColorSample = {0x5D0C2A61, 0x7E43, 0x4B8F, {0x9A, 0x12, 0x3C, 0x60, 0xD4, 0x1E, 0x88, 0x07}};
constexpr IID IID_IImageMatte = {0x5D0C2A62, 0x7E43, 0x4B8F, {0x9A, 0x12, 0x3C, 0x60, 0xD4, 0x1E, 0x88, 0x07}};

} // namespace qyvImage
