#include "foundation/graphics/bmptoimage.h"
#include "foundation/graphics/bmptoimage_p.h"

#include "com/errorinfo.h"
#include "imaging/rasterline.h"

#include <QRgb>

namespace {

constexpr int kPixelBytes = 3;

} // namespace

ComPtr<CBmpToImage> CBmpToImage::Create(int width, int height)
{
    ComPtr<CBmpToImage> process;
    process.Attach(new CBmpToImage(width, height));
    return process;
}

CBmpToImage::CBmpToImage(int width, int height)
    : BitmapProcess(0, 4, qyvImage::kLineReadWrite)
    , m_image(width, height, QImage::Format_ARGB32)
{
    // QImage leaves new pixels undefined; a line the engine never hands over must not show
    // stale memory.
    m_image.fill(Qt::transparent);
}

HRESULT CBmpToImage::ProcessLine(std::int32_t line, std::uint8_t* raster)
{
    if (!raster)
        return E_POINTER;
    const int width = m_image.width();
    // Rows and pixels beyond what the image or the line holds would be written or read out
    // of bounds.
    if (line < 0 || line >= m_image.height() || qyvImage::RasterLineByteCount(raster) < width * kPixelBytes)
        return E_INVALIDARG;
    const std::uint8_t* in = qyvImage::RasterLinePixels(raster);
    QRgb* out = reinterpret_cast<QRgb*>(m_image.scanLine(line));
    for (int x = 0; x < width; ++x, in += kPixelBytes)
        out[x] = qRgb(in[2], in[1], in[0]);
    return S_OK;
}

QImage BitmapToQImage(ComPtr<qyvImage::IImage> bitmap)
{
    if (!bitmap)
        throw ComError(E_POINTER);
    std::int32_t width = 0;
    std::int32_t height = 0;
    HRESULT hr = bitmap->GetWidth(&width);
    if (FAILED(hr))
        ThrowComError(hr);
    hr = bitmap->GetHeight(&height);
    if (FAILED(hr))
        ThrowComError(hr);
    const ComPtr<CBmpToImage> process = CBmpToImage::Create(width, height);
    if (FAILED(bitmap->Process(process.Get(), qyvImage::kProcessRasterLines)))
        return {};
    return process->Image();
}
