#pragma once

#include "imaging/interfaces.h"

#include <QImage>

#include <cstdint>

// The image object's parts for pictures the program draws itself (a rendered page) and then
// writes to a file. Each is asked of the image object by QueryInterface. Failures as for
// IImage (imaging/interfaces.h).
namespace qyvImage {

// Taking over a drawn bitmap, and handing out the pixels of a picture.
class IImageBitmap : public IUnknown {
public:
    // The bitmap becomes the picture, at its natural depth, and is left null: its pixels are
    // not copied. E_INVALIDARG for a null bitmap, which leaves the image as it was.
    virtual HRESULT TakeBitmap(QImage* bitmap) = 0;
    // The pixels the picture's lossless save holds, at its depth and with its resolution,
    // without encoding them: 8-bit grey as Format_Grayscale8, colour as Format_RGB32, colour
    // with alpha as Format_ARGB32. E_UNEXPECTED without a picture.
    virtual HRESULT GetPixels(QImage* pixels) = 0;

protected:
    ~IImageBitmap() override = default;
};

// The resolution the saves write into the files that can hold one (all but TARGA). Without
// one set, a picture keeps the resolution its file or bitmap came with.
class IImageResolution : public IUnknown {
public:
    // Dots per inch across and down, each at least 1; E_UNEXPECTED without a picture. A
    // quarter turn of the picture swaps the two; loading a new picture forgets them.
    virtual HRESULT SetResolution(std::int32_t dpiX, std::int32_t dpiY) = 0;

protected:
    ~IImageResolution() override = default;
};

constexpr IID IID_IImageBitmap = {0x5D0C2A63, 0x7E43, 0x4B8F, {0x9A, 0x12, 0x3C, 0x60, 0xD4, 0x1E, 0x88, 0x07}};
constexpr IID IID_IImageResolution = {0xE947D97C, 0xDC72, 0x4597, {0xB7, 0x9C, 0x3B, 0x97, 0x40, 0xF7, 0xF4, 0x70}};

} // namespace qyvImage
