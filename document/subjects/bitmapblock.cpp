/*
 * Writes and reads blocks that hold a draft and a full bitmap, each behind its length. A picture's
 * length is known only once it is saved, so WriteBitmapBlock puts down zeros, saves, and then goes
 * back to fill them in. The archive and the picture saves work on one stream and rely on its
 * shared position, so their order is the file format.
 */
#include "document/subjects/bitmapblock.h"

#include "com/errorinfo.h"
#include "document/documentbitmaps.h"
#include "foundation/archive/archivestream.h"
#include "foundation/errors/myexception.h"

namespace {

// ReadBitmapBlock compares only the high byte, so any word from 0x0100 to 0x01FF is accepted.
constexpr std::uint16_t kBlockSchema = 0x0100;

// The stream's position as the archive sees it.
std::uint32_t Position(Archive& archive)
{
    return archive.Seek(0, Archive::Current);
}

void Save(qyvImage::IImage* picture, IStream* stream)
{
    ComPtr<qyvImage::IBitmapPersist> persist;
    HRESULT hr = picture->QueryInterface(qyvImage::IID_IBitmapPersist, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()));
    if (SUCCEEDED(hr))
        hr = persist->SaveToStream(stream, qyvImage::kFormatAsIs, 0, 0);
    if (FAILED(hr))
        ThrowComError(hr);
}

// Writes the length of what lies between the end of the placeholder and next.
void FillPlaceholder(Archive& archive, std::uint32_t placeholder, std::uint32_t next)
{
    archive.Seek(static_cast<std::int32_t>(placeholder), Archive::Begin);
    // The 4 is the size of the length field itself: a placeholder at 2 with the next field at 106
    // gives a draft length of 100.
    archive.Write32(next - placeholder - 4);
}

} // namespace

QString MakeElementName(const QString& key)
{
    return u'-' + key;
}

void WriteBitmapBlock(IStream* stream, bool leaveOutFull, qyvImage::IImage* bitmap, std::uint32_t draftBudget)
{
    ArchiveStream archive(stream);
    archive.WriteWord(kBlockSchema);
    if (!bitmap) {
        archive.Write32(std::uint32_t{0});
        archive.Write32(std::uint32_t{0});
        return;
    }
    const ComPtr<qyvImage::IImage> draft = MakeBitmap24(ComPtr<qyvImage::IImage>(bitmap), draftBudget, true);
    if (!draft)
        ThrowComError(E_POINTER);
    const std::uint32_t draftPlaceholder = Position(archive);
    archive.Write32(std::uint32_t{0});
    Save(draft.Get(), stream);
    const std::uint32_t fullPlaceholder = Position(archive);
    archive.Write32(std::uint32_t{0});
    // Without the full bitmap, end lies 4 bytes past its placeholder, so the length comes out as
    // 0.
    if (!leaveOutFull)
        Save(bitmap, stream);
    const std::uint32_t end = Position(archive);
    FillPlaceholder(archive, draftPlaceholder, fullPlaceholder);
    FillPlaceholder(archive, fullPlaceholder, end);
    // Filling the placeholders moved the position back into the block; whatever is written next
    // would overwrite the pictures without this.
    archive.Seek(static_cast<std::int32_t>(end), Archive::Begin);
}

ComPtr<qyvImage::IImage> ReadBitmapBlock(IStream* stream, bool full)
{
    ArchiveStream archive(stream);
    if ((archive.ReadWord() >> 8) != 1)
        throw Archive::BadSchema(__FILE__, __LINE__);
    ComPtr<qyvImage::IBitmapPersist> image;
    if (FAILED(CreateEngineImage(image)))
        throw CMyException(E_CANNOT_CREATE_BITMAP, "CreateEngineImage", __FILE__, __LINE__);
    std::uint32_t length = 0;
    archive.Read32(length);
    if (full) {
        // The position is just past the draft length, so skipping that many bytes lands on the
        // full length, which is read only to step over it.
        archive.Seek(static_cast<std::int32_t>(length), Archive::Current);
        archive.Read32(length);
    }
    if (const HRESULT hr = image->LoadFromStream(stream, 0); FAILED(hr))
        ThrowComError(hr);
    return ComPtr<qyvImage::IImage>(image.Get());
}
