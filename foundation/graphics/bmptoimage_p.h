#pragma once

#include "foundation/records/dualcomobject_p.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <QImage>

// The bitmap process that BitmapToQImage runs over an engine bitmap: it asks for the lines
// top down with the bytes of each pixel in the order blue, green, red, and writes every line
// it is handed into its image as opaque pixels.
class CBmpToImage final
    : public DualComObject<qyvImage::IBitmapProcess, qyvImage::IID_IBitmapProcess,
                           qyvImage::IBitmapProcessRaster, qyvImage::IID_IBitmapProcessRaster> {
public:
    // A new process for a bitmap of width × height, with the one reference of its creator.
    static ComPtr<CBmpToImage> Create(int width, int height);

    // The pixels written so far; a pixel no line has reached yet is transparent black.
    const QImage& Image() const { return m_image; }

    // The process interface.
    HRESULT GetName(BSTR* name) override;
    // Property 0 is VT_I2 0, property 1 VT_I2 4, any other is VT_EMPTY.
    HRESULT GetProperty(std::int16_t index, VARIANT* value) override;
    HRESULT BeginProcess() override;
    HRESULT EndProcess() override;

    // The raster interface.
    HRESULT GetLineOrder(std::int32_t* order) override;
    HRESULT GetPixelLayout(qyvImage::RasterLayout* layout) override;
    HRESULT GetLineAccess(std::int32_t* access) override;
    // E_INVALIDARG for a row outside the image or a line shorter than the image is wide.
    HRESULT ProcessLine(std::int32_t line, std::uint8_t* raster) override;

private:
    CBmpToImage(int width, int height);
    ~CBmpToImage() override = default;

    QImage m_image;
};
