#include "document/jobfile/jobfilegraphics.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "document/documentbitmaps.h"
#include "document/graphicid.h"
#include "document/subjects/bitmapblock.h"
#include "foundation/archive/archive.h"
#include "foundation/archive/archivestream.h"
#include "foundation/archive/md5.h"
#include "foundation/archive/memorystreams.h"
#include "foundation/archive/objectid.h"
#include "designengine/vectordrawing.h"
#include "imaging/maskinterfaces.h"
#include "win/hresult.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr std::uint16_t kSchema = 0x0100;
constexpr std::uint16_t kSchemaWithMask = 0x0200;
constexpr std::uint16_t kBlockSchema = 0x0100;

bool KnownSchema(std::uint16_t schema)
{
    return (schema >> 8) == 1 || (schema >> 8) == 2;
}

std::uint32_t Position(Archive& archive)
{
    return archive.Seek(0, Archive::Current);
}

template <class Interface>
ComPtr<Interface> Query(IUnknown* object, REFIID iid)
{
    ComPtr<Interface> result;
    if (object) {
        const HRESULT hr = object->QueryInterface(iid, reinterpret_cast<void**>(result.ReleaseAndGetAddressOf()));
        if (FAILED(hr) && hr != E_NOINTERFACE)
            ThrowComError(hr);
    }
    return result;
}

void CheckEngine(HRESULT hr)
{
    if (FAILED(hr))
        ThrowComError(hr);
}

// The mask is kept losslessly, so that a mask read back masks exactly as the one given.
void WriteMaskBitmap(IStream* stream, qyvImage::IImage* mask)
{
    const auto persist = Query<qyvImage::IBitmapPersist>(mask, qyvImage::IID_IBitmapPersist);
    if (!persist)
        ThrowComError(E_POINTER);
    CheckEngine(persist->SaveToStream(stream, qyvImage::kFormatLossless, 0, 0));
}

void WriteVectorBlock(Archive& archive, IStream* stream, IVectorDrawing* vector)
{
    archive.WriteWord(kBlockSchema);
    const std::uint32_t placeholder = Position(archive);
    archive.Write32(std::uint32_t{0});
    const auto persist = Query<IVectorPersist>(vector, IID_IVectorPersist);
    if (!persist)
        return;
    CheckEngine(persist->SaveToStream(stream, 0));
    const std::uint32_t end = Position(archive);
    archive.Seek(static_cast<std::int32_t>(placeholder), Archive::Begin);
    archive.Write32(end - placeholder - 4);
    archive.Seek(static_cast<std::int32_t>(end), Archive::Begin);
}

// The length of the lossless picture (a PNG) at the start of the bytes: its signature and
// chunks up to the closing one. The mask has no length before it, so this is how a reader
// finds what follows it. 0 when the bytes hold no whole picture of that kind.
std::size_t LosslessPictureLength(const QByteArray& bytes)
{
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    constexpr std::size_t kSignatureLength = 8;
    const auto size = static_cast<std::size_t>(bytes.size());
    if (size < kSignatureLength || std::memcmp(bytes.constData(), kSignature, kSignatureLength) != 0)
        return 0;
    std::size_t at = kSignatureLength;
    while (at + 12 <= size) {
        const auto length = qFromBigEndian<std::uint32_t>(bytes.constData() + at);
        const bool last = std::memcmp(bytes.constData() + at + 4, "IEND", 4) == 0;
        if (length > size - at - 12)
            return 0;
        at += 12 + length;
        if (last)
            return at;
    }
    return 0;
}

ComPtr<qyvImage::IImage> ReadMaskBitmap(Archive& archive)
{
    const std::uint32_t start = Position(archive);
    const std::uint32_t end = archive.Seek(0, Archive::End);
    archive.Seek(static_cast<std::int32_t>(start), Archive::Begin);
    QByteArray rest(static_cast<int>(end - start), '\0');
    if (archive.Read(rest.data(), static_cast<std::uint32_t>(rest.size())) != static_cast<std::uint32_t>(rest.size()))
        throw Archive::EndOfFile(__FILE__, __LINE__);
    const std::size_t length = LosslessPictureLength(rest);
    if (length == 0)
        ThrowComError(E_CANNOT_OPEN_IMAGE_FILE);
    ComPtr<qyvImage::IBitmapPersist> mask;
    CheckEngine(CreateEngineImage(mask));
    CheckEngine(mask->LoadFromMemory(rest.constData(), length, 0));
    archive.Seek(static_cast<std::int32_t>(start + length), Archive::Begin);
    return ComPtr<qyvImage::IImage>(mask.Get());
}

// The draft, or with bitmaps the full bitmap behind it; none for an unknown block schema or a
// picture left out.
ComPtr<qyvImage::IImage> ReadBitmapBlock(Archive& archive, bool withBitmaps)
{
    if (!KnownSchema(archive.ReadWord()))
        return nullptr;
    QByteArray picture;
    archive.ReadByteArray(picture);
    if (withBitmaps)
        archive.ReadByteArray(picture);
    return ComPtr<qyvImage::IImage>(LoadBitmapFromBytes(picture).Get());
}

ComPtr<IVectorDrawing> ReadVectorBlock(Archive& archive, IStream* stream)
{
    if (!KnownSchema(archive.ReadWord()))
        return nullptr;
    std::uint32_t length = 0;
    archive.Read32(length);
    ComPtr<IUnknown> unknown;
    HRESULT hr = CoCreateInstance(CLSID_VectorDrawing, nullptr, CLSCTX_ALL, IID_IUnknown,
                                  reinterpret_cast<void**>(unknown.ReleaseAndGetAddressOf()));
    if (FAILED(hr))
        ThrowComError(hr);
    const auto persist = Query<IVectorPersist>(unknown.Get(), IID_IVectorPersist);
    const auto drawing = Query<IVectorDrawing>(unknown.Get(), IID_IVectorDrawing);
    if (!persist || !drawing)
        ThrowComError(E_POINTER);
    CheckEngine(persist->LoadFromStream(stream, 0));
    return drawing;
}

// The schema word, kind and mask of the stream from its start; false for an unknown schema.
bool ReadHeader(Archive& archive, std::uint32_t& kind, JobFileGraphicMask& mask)
{
    archive.Seek(0, Archive::Begin);
    const std::uint16_t schema = archive.ReadWord();
    if (!KnownSchema(schema))
        return false;
    archive.Read32(kind);
    archive.Read32(mask.Color);
    if ((schema >> 8) == 2)
        mask.Bitmap = ReadMaskBitmap(archive);
    return true;
}

} // namespace

QByteArray MakeJobFileGraphicBytes(const CGraphic& graphic, bool hasSource, std::uint32_t draftBudget)
{
    ComPtr<CBytes_IStream> stream;
    stream.Attach(new CBytes_IStream());
    ArchiveStream archive(stream.Get());
    qyvImage::IImage* const mask = graphic.GetMask();
    archive.WriteWord(mask ? kSchemaWithMask : kSchema);
    archive.Write32(graphic.GetKind());
    archive.Write32(static_cast<std::uint32_t>(graphic.GetTransparentColor()));
    if (mask)
        WriteMaskBitmap(stream.Get(), mask);
    if (graphic.GetKind() == CGraphic::Bitmap)
        WriteBitmapBlock(stream.Get(), hasSource, graphic.GetBitmap(), draftBudget);
    else if (graphic.GetKind() == CGraphic::Vector)
        WriteVectorBlock(archive, stream.Get(), graphic.GetVector());
    return stream->GetBytes();
}

QString MakeJobFileGraphicKey(const QByteArray& bytesWithoutSource)
{
    const std::array<std::uint8_t, 16> digest = MD5OfByteArray(bytesWithoutSource);
    return QString::fromStdString(GuidToBase64Text(digest));
}

void WriteJobFileGraphicStream(IStream* stream, const QByteArray& bytes)
{
    ArchiveStream archive(stream);
    archive.Seek(0, Archive::Begin);
    archive.Write(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
    archive.Truncate();
}

GraphicId MakeJobFileGraphicId(const QString& key, bool withBitmaps)
{
    QByteArray mode(4, '\0');
    mode[0] = withBitmaps ? 1 : 0;
    return MakeGraphicId(QByteArray("graphic", 8), key, mode);
}

void ApplyJobFileGraphicMask(qyvImage::IImage* bitmap, const JobFileGraphicMask& mask)
{
    const auto masking = Query<qyvImage::IImageMask>(bitmap, qyvImage::IID_IImageMask);
    if (!masking)
        return;
    if (mask.Color != CGraphic::kNoColor)
        CheckEngine(masking->SetTransparentColour(mask.Color));
    else if (mask.Bitmap)
        CheckEngine(masking->SetMaskImage(mask.Bitmap.Get()));
    else
        CheckEngine(masking->ClearMask());
}

CGraphic ReadJobFileGraphic(IStream* stream, const QString& key, bool withBitmaps)
{
    ArchiveStream archive(stream);
    std::uint32_t kind = 0;
    JobFileGraphicMask mask;
    if (!ReadHeader(archive, kind, mask))
        return CGraphic();
    const GraphicId id = MakeJobFileGraphicId(key, withBitmaps);
    if (kind == CGraphic::Bitmap) {
        const ComPtr<qyvImage::IImage> bitmap = ReadBitmapBlock(archive, withBitmaps);
        if (!bitmap)
            return CGraphic();
        ApplyJobFileGraphicMask(bitmap.Get(), mask);
        return CGraphic(bitmap.Get(), mask.Color, mask.Bitmap.Get(), id);
    }
    if (kind == CGraphic::Vector) {
        const ComPtr<IVectorDrawing> vector = ReadVectorBlock(archive, stream);
        return vector ? CGraphic(vector.Get(), id) : CGraphic();
    }
    return CGraphic();
}

std::uint32_t ReadJobFileGraphicKind(IStream* stream)
{
    ArchiveStream archive(stream);
    archive.Seek(0, Archive::Begin);
    if (!KnownSchema(archive.ReadWord()))
        return CGraphic::Empty;
    std::uint32_t kind = 0;
    archive.Read32(kind);
    return kind;
}

JobFileGraphicMask ReadJobFileGraphicMask(IStream* stream)
{
    ArchiveStream archive(stream);
    std::uint32_t kind = 0;
    JobFileGraphicMask mask;
    if (!ReadHeader(archive, kind, mask))
        return JobFileGraphicMask();
    return mask;
}
