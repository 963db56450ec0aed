#include "document/jobfile/jobfilegraphics.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "document/documentbitmaps.h"
#include "document/graphicid.h"
#include "document/jobfile/jobfilestorage.h"
#include "foundation/archive/archive.h"
#include "foundation/archive/archivestream.h"
#include "foundation/archive/memorystreams.h"
#include "foundation/graphics/vectordrawing.h"
#include "storage/comptr.h"

#include <QByteArray>

#include <cstdint>

namespace {

constexpr std::uint32_t kKindBitmap = 1;
constexpr std::uint32_t kKindVector = 2;

bool KnownSchema(std::uint16_t schema)
{
    return (schema >> 8) == 1 || (schema >> 8) == 2;
}

CGraphic ReadBitmapBlock(Archive& archive, std::int32_t maskColor, bool withBitmaps, const GraphicId& id)
{
    if (!KnownSchema(archive.ReadWord()))
        return CGraphic();
    // The draft picture, followed by the full one.
    QByteArray picture;
    archive.ReadByteArray(picture);
    if (withBitmaps)
        archive.ReadByteArray(picture);
    const auto bitmap = LoadBitmapFromBytes(picture);
    if (!bitmap)
        return CGraphic();
    return CGraphic(bitmap.Get(), maskColor, id);
}

CGraphic ReadVectorBlock(Archive& archive, const GraphicId& id)
{
    if (!KnownSchema(archive.ReadWord()))
        return CGraphic();
    QByteArray bytes;
    archive.ReadByteArray(bytes);
    ComPtr<IUnknown> unknown;
    HRESULT hr = CoCreateInstance(CLSID_VectorDrawing, nullptr, CLSCTX_ALL, IID_IUnknown,
                                  reinterpret_cast<void**>(unknown.ReleaseAndGetAddressOf()));
    ComPtr<IVectorPersist> persist;
    ComPtr<IVectorDrawing> drawing;
    if (SUCCEEDED(hr))
        hr = unknown->QueryInterface(IID_IVectorPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()));
    if (SUCCEEDED(hr))
        hr = unknown->QueryInterface(IID_IVectorDrawing, reinterpret_cast<void**>(drawing.ReleaseAndGetAddressOf()));
    if (FAILED(hr))
        ThrowComError(hr == E_NOINTERFACE ? E_POINTER : hr);
    ComPtr<IStream> source;
    source.Attach(new CBytes_IStream(&bytes));
    if (FAILED(persist->LoadFromStream(source.Get(), 0)))
        return CGraphic();
    return CGraphic(drawing.Get(), id);
}

} // namespace

CGraphic ReadJobFileGraphic(IStorage* root, const QString& key, bool withBitmaps)
{
    if (!root)
        return CGraphic();
    ComPtr<IStorage> graphics;
    if (FAILED(root->OpenStorage(u"@Graphics", STGM_SHARE_EXCLUSIVE | STGM_READ, graphics.ReleaseAndGetAddressOf())))
        return CGraphic();
    const QString streamName = u'-' + key;
    ComPtr<IStream> stream;
    if (FAILED(graphics->OpenStream(jobfile::Utf16(streamName), STGM_SHARE_EXCLUSIVE | STGM_READ,
                                    stream.ReleaseAndGetAddressOf())))
        return CGraphic();
    // Read in place: a draft never reads the full picture behind it.
    ArchiveStream archive(stream.Get());
    const std::uint16_t schema = archive.ReadWord();
    if (schema >> 8 != 1)
        return CGraphic();
    std::uint32_t kind = 0;
    std::uint32_t maskColor = 0;
    archive.Read32(kind);
    archive.Read32(maskColor);
    QByteArray further(4, '\0');
    further[0] = withBitmaps ? 1 : 0;
    const GraphicId id = MakeGraphicId(QByteArray("graphic", 8), key, further);
    if (kind == kKindBitmap)
        return ReadBitmapBlock(archive, static_cast<std::int32_t>(maskColor), withBitmaps, id);
    if (kind == kKindVector)
        return ReadVectorBlock(archive, id);
    return CGraphic();
}
