#include "document/sqlbackend/auxiliarybitmaps.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "foundation/errors/myexception.h"

namespace {

// Where the failure to find the engine's interfaces is reported from, so that the text stays
// the same from build to build.
constexpr const char* kSourceName = "documentsql";
constexpr int kMissingInterfaceLine = 615;
constexpr const char* kGraphicsSourceName = "documentgraphicssql";
constexpr int kMissingVectorInterfaceLine = 48;

// A step that failed for another reason than a missing interface ends the load as a COM
// error; a missing interface is told apart, since the engine itself is there.
bool Succeeded(HRESULT hr)
{
    if (hr == E_NOINTERFACE)
        return false;
    if (FAILED(hr))
        ThrowComError(hr);
    return true;
}

} // namespace

ComPtr<qyvImage::IBitmapPersist> LoadBitmapFromStream(CBytes_IStream& stream)
{
    if (stream.GetBytes().isEmpty())
        return nullptr;
    ComPtr<IUnknown> object;
    ComPtr<qyvImage::IImage> image;
    ComPtr<qyvImage::IBitmapPersist> bitmap;
    const bool created = Succeeded(CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, IID_IUnknown,
                             reinterpret_cast<void**>(object.ReleaseAndGetAddressOf())))
        && Succeeded(OleRun(object.Get()))
        && Succeeded(
            object->QueryInterface(qyvImage::IID_IImage, reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())))
        && Succeeded(image->QueryInterface(
            qyvImage::IID_IBitmapPersist, reinterpret_cast<void**>(bitmap.ReleaseAndGetAddressOf())));
    if (!created || !bitmap)
        throw CMyException(E_CANNOT_CREATE_BITMAP, "E_CANNOT_CREATE_BITMAP", kSourceName, kMissingInterfaceLine);
    if (FAILED(bitmap->LoadFromStream(&stream, 0)))
        return nullptr;
    return bitmap;
}

ComPtr<IVectorDrawing> LoadVectorFromStream(CBytes_IStream& stream)
{
    if (stream.GetBytes().isEmpty())
        return nullptr;
    ComPtr<IUnknown> object;
    ComPtr<IVectorDrawing> drawing;
    ComPtr<IVectorPersist> persist;
    const bool created = Succeeded(CoCreateInstance(CLSID_VectorDrawing, nullptr, CLSCTX_ALL, IID_IUnknown,
                             reinterpret_cast<void**>(object.ReleaseAndGetAddressOf())))
        && Succeeded(OleRun(object.Get()))
        && Succeeded(
            object->QueryInterface(IID_IVectorDrawing, reinterpret_cast<void**>(drawing.ReleaseAndGetAddressOf())))
        && Succeeded(
            drawing->QueryInterface(IID_IVectorPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf())));
    if (!created || !persist)
        throw CMyException(
            E_CANNOT_CREATE_BITMAP, "E_CANNOT_CREATE_BITMAP", kGraphicsSourceName, kMissingVectorInterfaceLine);
    if (FAILED(persist->LoadFromStream(&stream, 0)))
        return nullptr;
    return drawing;
}

bool SaveBitmapToStream(ComPtr<qyvImage::IImage> bitmap, CBytes_IStream& stream, std::int32_t quality)
{
    if (!bitmap)
        return false;
    ComPtr<qyvImage::IBitmapPersist> persist;
    if (FAILED(bitmap->QueryInterface(
            qyvImage::IID_IBitmapPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()))))
        return false;
    return SUCCEEDED(persist->SaveToStream(&stream, qyvImage::kFormatJpeg, 0, quality));
}
