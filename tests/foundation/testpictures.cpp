/*
 * Builds images and drawings for other tests and reads back their size, mask kind, saved bytes and
 * reference count. Images start as a QImage, are encoded as PNG and loaded by the imaging engine;
 * drawings are loaded from a memory stream. Both makers register the engines first, so a test need
 * not do so before calling them.
 */
#include "testpictures.h"

#include "com/classregistry.h"
#include "designengine/graphicelements.h"
#include "foundation/archive/memorystreams.h"
#include "imaging/engine.h"
#include "imaging/maskinterfaces.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace testpictures {

namespace {

ComPtr<CBytes_IStream> StreamOver(QByteArray* bytes)
{
    ComPtr<CBytes_IStream> stream;
    // Attach takes over the reference that the new object starts with, so the returned pointer is
    // its only owner. A null argument gives an empty stream to save into.
    stream.Attach(bytes ? new CBytes_IStream(bytes) : new CBytes_IStream);
    return stream;
}

} // namespace

void RegisterEngines()
{
    qyvImage::RegisterImagingEngine();
    RegisterGraphicElements();
}

ComPtr<qyvImage::IImage> Solid(QRgb color, int width, int height)
{
    // RGB32 has no alpha channel, so the alpha of `color` is ignored and the picture is opaque.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    return FromPicture(picture);
}

ComPtr<qyvImage::IImage> FromPicture(const QImage& picture)
{
    RegisterEngines();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so the engine receives exactly the pixels of the QImage.
    picture.save(&buffer, "PNG");

    ComPtr<qyvImage::IBitmapPersist> image;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, qyvImage::IID_IBitmapPersist,
                               reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())),
              S_OK);
    EXPECT_EQ(image->LoadFromMemory(png.constData(), static_cast<std::size_t>(png.size()), 0), S_OK);
    return ComPtr<qyvImage::IImage>(image.Get());
}

QSize SizeOf(qyvImage::IImage* image)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (image) {
        EXPECT_EQ(image->GetWidth(&width), S_OK);
        EXPECT_EQ(image->GetHeight(&height), S_OK);
    }
    return QSize(width, height);
}

ComPtr<IVectorDrawing> Drawing(const QByteArray& bytes)
{
    RegisterEngines();
    ComPtr<IVectorPersist> drawing;
    EXPECT_EQ(CoCreateInstance(CLSID_VectorDrawing, nullptr, CLSCTX_ALL, IID_IVectorPersist,
                               reinterpret_cast<void**>(drawing.ReleaseAndGetAddressOf())),
              S_OK);
    // The stream takes a pointer to a changeable array, so it is given a local copy of the
    // constant argument.
    QByteArray stored = bytes;
    EXPECT_EQ(drawing->LoadFromStream(StreamOver(&stored).Get(), 0), S_OK);
    ComPtr<IVectorDrawing> result;
    drawing->QueryInterface(IID_IVectorDrawing, reinterpret_cast<void**>(result.ReleaseAndGetAddressOf()));
    return result;
}

QByteArray SavedImage(qyvImage::IImage* image, std::int32_t format, std::int32_t quality)
{
    ComPtr<qyvImage::IBitmapPersist> persist;
    image->QueryInterface(qyvImage::IID_IBitmapPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()));
    const auto stream = StreamOver(nullptr);
    EXPECT_EQ(persist->SaveToStream(stream.Get(), format, 0, quality), S_OK);
    // The bytes are fetched through the concrete stream type; IStream itself has no such call.
    return stream->GetBytes();
}

QByteArray SavedDrawing(IVectorDrawing* drawing)
{
    ComPtr<IVectorPersist> persist;
    drawing->QueryInterface(IID_IVectorPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()));
    const auto stream = StreamOver(nullptr);
    EXPECT_EQ(persist->SaveToStream(stream.Get(), 0), S_OK);
    return stream->GetBytes();
}

std::uint32_t References(IUnknown* object)
{
    // COM has no call that only reads the count, but Release returns what is left: with one owner
    // it goes from 1 to 2 and back to 1. The caller's own reference is included.
    object->AddRef();
    return object->Release();
}

std::int32_t MaskKindOf(qyvImage::IImage* image)
{
    ComPtr<qyvImage::IImageMaskInfo> mask;
    std::int32_t kind = -1;
    // The order matters: GetMaskKind is called only once the query has filled `mask`.
    if (FAILED(image->QueryInterface(qyvImage::IID_IImageMaskInfo, reinterpret_cast<void**>(mask.ReleaseAndGetAddressOf())))
        || FAILED(mask->GetMaskKind(&kind)))
        return -1;
    return kind;
}

} // namespace testpictures
