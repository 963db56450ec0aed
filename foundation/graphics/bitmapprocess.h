#pragma once

#include "com/dualcomobject.h"
#include "imaging/interfaces.h"

// What every bitmap process of the program answers the engine before it hands over the
// lines: no name, its two numbered properties (VT_I2; any other index VT_EMPTY), the lines
// top down with the bytes of each pixel in the order blue, green, red, and the line access
// the process needs. E_POINTER for a null out pointer. A process adds what it does with the
// lines (ProcessLine) and, when it needs them, the start and the end.
class BitmapProcess : public DualComObject<qyvImage::IBitmapProcess, qyvImage::IID_IBitmapProcess,
                                           qyvImage::IBitmapProcessRaster, qyvImage::IID_IBitmapProcessRaster> {
public:
    HRESULT GetName(BSTR* name) final;
    HRESULT GetProperty(std::int16_t index, VARIANT* value) final;
    HRESULT BeginProcess() override { return S_OK; }
    HRESULT EndProcess() override { return S_OK; }

    HRESULT GetLineOrder(std::int32_t* order) final;
    HRESULT GetPixelLayout(qyvImage::RasterLayout* layout) final;
    HRESULT GetLineAccess(std::int32_t* access) final;

protected:
    BitmapProcess(std::int16_t firstProperty, std::int16_t secondProperty, std::int32_t access);
    ~BitmapProcess() override = default;

private:
    std::int16_t m_properties[2];
    std::int32_t m_access;
};
