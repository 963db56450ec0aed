#pragma once

#include "com/dualcomobject.h"
#include "imaging/interfaces.h"

// The program's own bitmap process that flips a picture left to right: the engine hands it
// every line and it mirrors the order of the line's 3-byte pixels. It answers the engine's
// questions as every bitmap process of the program does: no name, the properties 1 and 5,
// the layout blue, green, red, top-down read-write lines. Made with one reference for its
// creator.
class CBmpProcFlip final : public DualComObject<qyvImage::IBitmapProcess, qyvImage::IID_IBitmapProcess,
                                                qyvImage::IBitmapProcessRaster, qyvImage::IID_IBitmapProcessRaster> {
public:
    CBmpProcFlip() = default;

    HRESULT GetName(BSTR* name) override;
    // Index 0: VT_I2 1; 1: VT_I2 5; any other: VT_EMPTY.
    HRESULT GetProperty(std::int16_t index, VARIANT* value) override;
    HRESULT BeginProcess() override { return S_OK; }
    HRESULT EndProcess() override { return S_OK; }

    HRESULT GetLineOrder(std::int32_t* order) override;
    HRESULT GetPixelLayout(qyvImage::RasterLayout* layout) override;
    HRESULT GetLineAccess(std::int32_t* access) override;
    // Mirrors the whole pixels of the line in place; bytes past the last whole pixel stay.
    HRESULT ProcessLine(std::int32_t line, std::uint8_t* raster) override;

private:
    ~CBmpProcFlip() override = default;
};

// Mirrors an engine image left to right through CBmpProcFlip; whether the engine's process
// call succeeded.
bool MirrorImage(qyvImage::IImage* image);
