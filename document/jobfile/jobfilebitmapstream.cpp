/*
 * Writes one picture into a stream behind a short header and reads it back. Both functions work
 * from the stream's current position and must be given the same padByte, since nothing in the
 * header records it. The picture's length is not stored either, so the picture has to be the last
 * thing in its stream.
 */
#include "document/jobfile/jobfilebitmapstream.h"

#include "com/errorinfo.h"
#include "document/documentbitmaps.h"
#include "foundation/archive/archivestream.h"
#include "foundation/errors/myexception.h"

#include <QByteArray>

#include <cstring>

namespace {

constexpr char kMagic[6] = {'<', 'q', 'y', 'v', '>', 0};
constexpr std::uint16_t kVersion = 0x0100;

} // namespace

namespace jobfile {

void WriteBitmapStream(IStream* stream, qyvImage::IImage* bitmap, bool padByte)
{
    ArchiveStream archive(stream);
    archive.Write(kMagic, sizeof kMagic);
    archive.Write16(kVersion);
    if (padByte)
        archive.Write8(std::uint8_t{0});
    ComPtr<qyvImage::IBitmapPersist> persist;
    // A null bitmap becomes E_POINTER and is raised through the same path as an engine failure.
    HRESULT hr = bitmap ? bitmap->QueryInterface(qyvImage::IID_IBitmapPersist,
                                                 reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()))
                        : E_POINTER;
    if (SUCCEEDED(hr))
        hr = persist->SaveToStream(stream, qyvImage::kFormatAsIs, 0, 0);
    if (FAILED(hr))
        ThrowComError(hr);
}

ComPtr<qyvImage::IImage> ReadBitmapStream(IStream* stream, bool padByte)
{
    ArchiveStream archive(stream);
    char magic[sizeof kMagic] = {};
    std::uint16_t version = 0;
    // Only the major version counts: 0x0100 and 0x01FF both shift to 1 and pass, 0x0200 gives 2
    // and is refused.
    if (archive.Read(magic, sizeof magic) != sizeof magic || std::memcmp(magic, kMagic, sizeof magic) != 0
        || archive.Read(&version, sizeof version) != sizeof version || (version >> 8) != 1)
        throw CMyException(E_FAIL, "E_FAIL", __FILE__, __LINE__);
    if (padByte) {
        std::uint8_t pad = 0;
        archive.Read8(pad);
    }
    // The size comes from seeking to the end and back: with the pad byte the header takes 9 bytes,
    // so a 1009-byte stream read from 0 leaves 1000.
    const std::uint32_t start = archive.Seek(0, Archive::Current);
    const std::uint32_t end = archive.Seek(0, Archive::End);
    archive.Seek(static_cast<std::int32_t>(start), Archive::Begin);
    QByteArray bytes(static_cast<int>(end - start), Qt::Uninitialized);
    if (archive.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())) != static_cast<std::uint32_t>(bytes.size()))
        throw Archive::EndOfFile(__FILE__, __LINE__);
    ComPtr<qyvImage::IBitmapPersist> bitmap = LoadBitmapFromBytes(bytes);
    if (!bitmap)
        ThrowComError(E_CANNOT_OPEN_IMAGE_FILE);
    ComPtr<qyvImage::IImage> image;
    CHECK_HR(bitmap->QueryInterface(qyvImage::IID_IImage, reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())));
    return image;
}

} // namespace jobfile
