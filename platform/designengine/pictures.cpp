#include "designengine/pictures_p.h"

#include "com/classregistry.h"
#include "designengine/designelement.h"

#include "imaging/bitmapinterfaces.h"
#include "imaging/streambytes.h"
#include "storage/hglobal.h"

#include <QImage>
#include <QPainter>

namespace designEngine {

// A stream over a new block of memory, positioned at its start.
HRESULT MemoryStream(ComPtr<IStream>* stream)
{
    return CreateStreamOnHGlobal(nullptr, true, stream->ReleaseAndGetAddressOf());
}

// The picture's bytes as a lossless file, so that a stored or copied bitmap comes back
// pixel for pixel.
HRESULT EncodeBitmap(qyvImage::IImage* bitmap, QByteArray* bytes)
{
    ComPtr<qyvImage::IBitmapPersist> persist;
    HRESULT hr = bitmap->QueryInterface(qyvImage::IID_IBitmapPersist,
                                        reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()));
    if (FAILED(hr))
        return hr;
    ComPtr<IStream> stream;
    if (FAILED(hr = MemoryStream(&stream)))
        return hr;
    if (FAILED(hr = persist->SaveToStream(stream.Get(), qyvImage::kFormatLossless, 0, 0)))
        return hr;
    LARGE_INTEGER start{};
    if (FAILED(hr = stream->Seek(start, STREAM_SEEK_SET, nullptr)))
        return hr;
    return qyvImage::ReadToEnd(stream.Get(), bytes);
}

HRESULT DecodeBitmap(const QByteArray& bytes, ComPtr<qyvImage::IImage>* bitmap)
{
    ComPtr<qyvImage::IBitmapPersist> persist;
    HRESULT hr = CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_INPROC_SERVER, qyvImage::IID_IBitmapPersist,
                                  reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()));
    if (FAILED(hr))
        return hr;
    if (FAILED(hr = persist->LoadFromMemory(bytes.constData(), std::size_t(bytes.size()), 0)))
        return hr;
    *bitmap = ComPtr<qyvImage::IImage>(persist.Get());
    return S_OK;
}

HRESULT PixelsOf(qyvImage::IImage* bitmap, QImage* pixels)
{
    // The engine's own images hand out what their lossless file would hold; encoding and
    // decoding a large picture for every drawing would cost more than the drawing.
    ComPtr<qyvImage::IImageBitmap> direct;
    if (SUCCEEDED(bitmap->QueryInterface(qyvImage::IID_IImageBitmap, reinterpret_cast<void**>(direct.ReleaseAndGetAddressOf())))) {
        const HRESULT hr = direct->GetPixels(pixels);
        if (FAILED(hr))
            return hr;
        return pixels->isNull() ? E_FAIL : S_OK;
    }
    QByteArray bytes;
    const HRESULT hr = EncodeBitmap(bitmap, &bytes);
    if (FAILED(hr))
        return hr;
    *pixels = QImage::fromData(bytes);
    return pixels->isNull() ? E_FAIL : S_OK;
}

HRESULT CopyOfBitmap(qyvImage::IImage* bitmap, ComPtr<qyvImage::IImage>* copy)
{
    QImage pixels;
    HRESULT hr = PixelsOf(bitmap, &pixels);
    if (FAILED(hr))
        return hr;
    ComPtr<qyvImage::IImageBitmap> taker;
    if (FAILED(hr = CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_INPROC_SERVER, qyvImage::IID_IImageBitmap,
                                     reinterpret_cast<void**>(taker.ReleaseAndGetAddressOf()))))
        return hr;
    if (FAILED(hr = taker->TakeBitmap(&pixels)))
        return hr;
    return taker->QueryInterface(qyvImage::IID_IImage, reinterpret_cast<void**>(copy->ReleaseAndGetAddressOf()));
}

// Where a picture of size lands in target: stretched over it, as large as fits inside it, or
// as small as covers it (cut at target's edges), centred.
QRectF Fitted(const QRectF& target, const QSizeF& size, std::int32_t fit)
{
    if (fit == kFitStretch || size.isEmpty())
        return target;
    const QSizeF scaled = size.scaled(target.size(), fit == kFitInside ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    QRectF place(QPointF(), scaled);
    place.moveCenter(target.center());
    return place;
}

QImage MaskedPicture(const QImage& pixels, const QImage& mask)
{
    // Smooth scaling hands back a 32-bit picture whatever it was given: the grey levels are
    // taken after it, so that they can stand for the alpha channel.
    QImage alpha = mask.scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_Grayscale8);
    alpha.reinterpretAsFormat(QImage::Format_Alpha8);
    QImage masked = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter into(&masked);
    into.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    into.drawImage(0, 0, alpha);
    return masked;
}

QColor FromOleColour(std::uint32_t colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

} // namespace designEngine
