/*
 * Mirrors a picture by handing the engine a process object that swaps pixels inside each line it
 * is given.
 */
#include "document/images/bmpprocflip.h"

#include "imaging/rasterline.h"

#include <algorithm>

namespace {

constexpr int kPixelBytes = 3;

} // namespace

CBmpProcFlip::CBmpProcFlip()
    : BitmapProcess(1, 5, qyvImage::kLineReadWrite)
{
}

HRESULT CBmpProcFlip::ProcessLine(std::int32_t, std::uint8_t* raster)
{
    if (!raster)
        return E_POINTER;
    const int pixels = qyvImage::RasterLineByteCount(raster) / kPixelBytes;
    std::uint8_t* line = qyvImage::RasterLinePixels(raster);
    // Swaps from both ends inward: with 5 pixels, 0 trades with 4 and 1 with 3, while the middle
    // one stays.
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
    // Drops the creator's reference; after a successful query process holds its own, otherwise the
    // object goes here.
    flip->Release();
    if (SUCCEEDED(hr)) {
        hr = image->Process(process, qyvImage::kProcessRasterLines);
        process->Release();
    }
    return SUCCEEDED(hr);
}
