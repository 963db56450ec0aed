#pragma once

#include "foundation/graphics/bitmapprocess.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QImage>

// The bitmap process that BitmapToQImage runs over an engine bitmap: it asks for the lines
// top down with the bytes of each pixel in the order blue, green, red, and writes every line
// it is handed into its image as opaque pixels. Its properties are 0 and 4.
class CBmpToImage final : public BitmapProcess {
public:
    // A new process for a bitmap of width × height, with the one reference of its creator.
    static ComPtr<CBmpToImage> Create(int width, int height);

    // The pixels written so far; a pixel no line has reached yet is transparent black.
    const QImage& Image() const { return m_image; }

    // E_INVALIDARG for a row outside the image or a line shorter than the image is wide.
    HRESULT ProcessLine(std::int32_t line, std::uint8_t* raster) override;

private:
    CBmpToImage(int width, int height);
    ~CBmpToImage() override = default;

    QImage m_image;
};
