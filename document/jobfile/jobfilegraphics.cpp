#include "document/jobfile/jobfilegraphics.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "document/documentbitmaps.h"
#include "document/graphicid.h"
#include "foundation/archive.h"
#include "foundation/archivememory.h"
#include "foundation/memorystreams.h"
#include "foundation/vectordrawing.h"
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

// Every byte of the stream.
QByteArray ReadAll(IStream* stream)
{
    QByteArray bytes;
    char buffer[4096];
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0)
        bytes.append(buffer, static_cast<int>(read));
    return bytes;
}

QByteArray ReadBlock(Archive& archive, std::uint32_t length)
{
    QByteArray bytes(static_cast<int>(length), Qt::Uninitialized);
    if (length > 0 && archive.Read(bytes.data(), length) != length)
        throw Archive::EndOfFile(__FILE__, __LINE__);
    return bytes;
}

CGraphic ReadBitmapBlock(Archive& archive, std::int32_t maskColor, bool withBitmaps, const GraphicId& id)
{
    if (!KnownSchema(archive.ReadWord()))
        return CGraphic();
    std::uint32_t draftLength = 0;
    archive.Read32(draftLength);
    QByteArray picture = ReadBlock(archive, draftLength);
    if (withBitmaps) {
        std::uint32_t fullLength = 0;
        archive.Read32(fullLength);
        picture = ReadBlock(archive, fullLength);
    }
    const auto bitmap = LoadBitmapFromBytes(picture);
    if (!bitmap)
        return CGraphic();
    return CGraphic(bitmap.Get(), maskColor, id);
}

CGraphic ReadVectorBlock(Archive& archive, const GraphicId& id)
{
    if (!KnownSchema(archive.ReadWord()))
        return CGraphic();
    std::uint32_t length = 0;
    archive.Read32(length);
    QByteArray bytes = ReadBlock(archive, length);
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
    if (FAILED(graphics->OpenStream(reinterpret_cast<const char16_t*>(streamName.utf16()),
                                    STGM_SHARE_EXCLUSIVE | STGM_READ, stream.ReleaseAndGetAddressOf())))
        return CGraphic();
    const QByteArray bytes = ReadAll(stream.Get());
    ArchiveMemory archive(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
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
