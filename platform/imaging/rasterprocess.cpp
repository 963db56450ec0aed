/*
 * Hands a picture row by row to a caller's process and takes back what it changed.
 * RunRasterProcess obtains the raster part and has AskRaster check its wishes before BeginProcess,
 * then RunLines passes each row through one reused buffer, filled by FillLine and written back by
 * StoreLine. A failure stops the run, and rows stored before it stay in the caller's image.
 */
#include "imaging/rasterprocess_p.h"

#include "imaging/rasterline.h"
#include "storage/comptr.h"

#include <cstring>
#include <limits>
#include <vector>

namespace qyvImage::detail {
namespace {

constexpr int kPixelBytes = 3;

// What the raster part asked for, checked.
struct RasterRequest {
    bool bottomUp = false;
    bool readOnly = false;
    RasterLayout layout{};
};

// True when red, green and blue take the offsets 0, 1 and 2 once each: 2, 1, 0 passes, 0, 0, 2
// does not. FillLine and StoreLine index with these offsets unchecked.
bool IsPermutation(const RasterLayout& layout)
{
    const int offsets[] = {layout.red, layout.green, layout.blue};
    bool seen[kPixelBytes] = {};
    for (const int offset : offsets) {
        if (offset < 0 || offset >= kPixelBytes || seen[offset])
            return false;
        seen[offset] = true;
    }
    return true;
}

HRESULT AskRaster(IBitmapProcessRaster* raster, RasterRequest* request)
{
    std::int32_t order = 0;
    std::int32_t access = 0;
    HRESULT hr = raster->GetLineOrder(&order);
    if (SUCCEEDED(hr))
        hr = raster->GetPixelLayout(&request->layout);
    if (SUCCEEDED(hr))
        hr = raster->GetLineAccess(&access);
    if (FAILED(hr))
        return hr;
    if ((order != kLinesTopDown && order != kLinesBottomUp) || (access != kLineReadWrite && access != kLineReadOnly)
        || !IsPermutation(request->layout))
        return E_INVALIDARG;
    request->bottomUp = order == kLinesBottomUp;
    request->readOnly = access == kLineReadOnly;
    return S_OK;
}

// One row of the picture as 3-byte pixels in the layout, and back.
void FillLine(const QImage& pixels, int y, const RasterLayout& layout, std::uint8_t* out)
{
    const int width = pixels.width();
    if (pixels.format() == QImage::Format_Grayscale8) {
        // The layout plays no part here, as all three bytes are alike.
        const std::uint8_t* in = pixels.constScanLine(y);
        for (int x = 0; x < width; ++x, out += kPixelBytes)
            out[0] = out[1] = out[2] = in[x];
        return;
    }
    const QRgb* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < width; ++x, out += kPixelBytes) {
        out[layout.red] = std::uint8_t(qRed(in[x]));
        out[layout.green] = std::uint8_t(qGreen(in[x]));
        out[layout.blue] = std::uint8_t(qBlue(in[x]));
    }
}

void StoreLine(const std::uint8_t* in, const RasterLayout& layout, int y, QImage* pixels)
{
    const int width = pixels->width();
    if (pixels->format() == QImage::Format_Grayscale8) {
        std::uint8_t* out = pixels->scanLine(y);
        // Three equal bytes v come back as v, since the weights of qGray add up to its divisor;
        // unequal ones become their weighted grey.
        for (int x = 0; x < width; ++x, in += kPixelBytes)
            out[x] = std::uint8_t(qGray(in[layout.red], in[layout.green], in[layout.blue]));
        return;
    }
    QRgb* out = reinterpret_cast<QRgb*>(pixels->scanLine(y));
    // The line has no alpha byte, so each pixel keeps the alpha of the row being overwritten.
    for (int x = 0; x < width; ++x, in += kPixelBytes)
        out[x] = qRgba(in[layout.red], in[layout.green], in[layout.blue], qAlpha(out[x]));
}

HRESULT RunLines(IBitmapProcessRaster* raster, const RasterRequest& request, QImage* pixels, bool* changed)
{
    const std::size_t lineBytes = std::size_t(pixels->width()) * kPixelBytes;
    std::vector<std::uint8_t> line(kRasterLineHeaderBytes + lineBytes);
    std::vector<std::uint8_t> before(lineBytes);
    for (int i = 0; i < pixels->height(); ++i) {
        // With 4 rows bottom up, i = 0 gives y = 3; ProcessLine is told the picture's row, not the
        // step.
        const int y = request.bottomUp ? pixels->height() - 1 - i : i;
        // Written anew for each row, because the process gets the whole buffer, count included,
        // and may alter it. The cast loses nothing, as RunRasterProcess has bounded the width.
        SetRasterLineByteCount(line.data(), std::uint16_t(lineBytes));
        FillLine(*pixels, y, request.layout, RasterLinePixels(line.data()));
        if (!request.readOnly)
            std::memcpy(before.data(), RasterLinePixels(line.data()), lineBytes);
        const HRESULT hr = raster->ProcessLine(y, line.data());
        if (FAILED(hr))
            return hr;
        // What a read-only process writes into the buffer is dropped; the next FillLine overwrites
        // it.
        if (!request.readOnly && std::memcmp(before.data(), RasterLinePixels(line.data()), lineBytes) != 0) {
            // The first change takes a copy of its own, so that pixels shared with other
            // pictures stay as they are.
            if (!*changed) {
                *pixels = pixels->copy();
                if (pixels->isNull())
                    return E_OUTOFMEMORY;
            }
            StoreLine(RasterLinePixels(line.data()), request.layout, y, pixels);
            *changed = true;
        }
    }
    return S_OK;
}

} // namespace

HRESULT RunRasterProcess(IBitmapProcess* process, QImage* pixels, bool* changed)
{
    *changed = false;
    // The count has 16 bits: 21845 pixels make 65535 bytes and pass, 21846 make 65538 and do not.
    if (std::size_t(pixels->width()) * kPixelBytes > std::numeric_limits<std::uint16_t>::max())
        return E_INVALIDARG;
    ComPtr<IBitmapProcessRaster> raster;
    HRESULT hr = process->QueryInterface(IID_IBitmapProcessRaster, reinterpret_cast<void**>(raster.ReleaseAndGetAddressOf()));
    if (FAILED(hr))
        return hr;
    if (!raster)
        return E_NOINTERFACE;
    RasterRequest request;
    hr = AskRaster(raster.Get(), &request);
    if (FAILED(hr))
        return hr;
    hr = process->BeginProcess();
    if (FAILED(hr))
        return hr;
    hr = RunLines(raster.Get(), request, pixels, changed);
    // Once BeginProcess has succeeded, EndProcess runs even after a failed line, whose error then
    // takes precedence.
    const HRESULT ended = process->EndProcess();
    return FAILED(hr) ? hr : ended;
}

} // namespace qyvImage::detail
