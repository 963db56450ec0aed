#include "document/images/bmpprocflip.h"

#include "imaging/rasterline.h"
#include "oleauto/bstr.h"
#include "oleauto/variant.h"

#include <algorithm>

namespace {

constexpr int kPixelBytes = 3;

} // namespace

HRESULT CBmpProcFlip::GetName(BSTR* name)
{
    if (!name)
        return E_POINTER;
    *name = oleauto::AllocBstr(QStringView());
    return S_OK;
}

HRESULT CBmpProcFlip::GetProperty(std::int16_t index, VARIANT* value)
{
    if (!value)
        return E_POINTER;
    VariantInit(value);
    if (index == 0 || index == 1) {
        value->vt = VT_I2;
        value->iVal = index == 0 ? 1 : 5;
    }
    return S_OK;
}

HRESULT CBmpProcFlip::GetLineOrder(std::int32_t* order)
{
    if (!order)
        return E_POINTER;
    *order = qyvImage::kLinesTopDown;
    return S_OK;
}

HRESULT CBmpProcFlip::GetPixelLayout(qyvImage::RasterLayout* layout)
{
    if (!layout)
        return E_POINTER;
    *layout = {2, 1, 0};
    return S_OK;
}

HRESULT CBmpProcFlip::GetLineAccess(std::int32_t* access)
{
    if (!access)
        return E_POINTER;
    *access = qyvImage::kLineReadWrite;
    return S_OK;
}

HRESULT CBmpProcFlip::ProcessLine(std::int32_t, std::uint8_t* raster)
{
    if (!raster)
        return E_POINTER;
    const int pixels = qyvImage::RasterLineByteCount(raster) / kPixelBytes;
    std::uint8_t* line = qyvImage::RasterLinePixels(raster);
    for (int i = 0; i < pixels / 2; ++i)
        std::swap_ranges(line + kPixelBytes * i, line + kPixelBytes * (i + 1), line + kPixelBytes * (pixels - 1 - i));
    return S_OK;
}

bool MirrorImage(qyvImage::IImage* image)
{
    if (!image)
        return false;
    auto* flip = new CBmpProcFlip;
    qyvImage::IBitmapProcess* process = nullptr;
    HRESULT hr = flip->QueryInterface(qyvImage::IID_IBitmapProcess, reinterpret_cast<void**>(&process));
    flip->Release();
    if (SUCCEEDED(hr)) {
        hr = image->Process(process, qyvImage::kProcessRasterLines);
        process->Release();
    }
    return SUCCEEDED(hr);
}
