/*
 * Opens a compound file and reads its streams back field by field for the tests. Open gives the
 * root, Stream and Storage go down from it, and the small readers each take one value from an
 * archive and move it on. The fields carry no names, so they must be read in the order they were
 * written. A mismatch is recorded as a failed expectation and reading goes on.
 */
#include "printjobfilereading.h"

#include "foundation/archive/archivestreamcontent.h"

#include <gtest/gtest.h>

namespace tofiletest {

ComPtr<IStorage> Open(const QString& path)
{
    ComPtr<IStorage> root;
    EXPECT_EQ(StgOpenStorage(reinterpret_cast<const char16_t*>(path.utf16()), STGM_READ | STGM_SHARE_EXCLUSIVE,
                             root.ReleaseAndGetAddressOf()),
              S_OK);
    return root;
}

// A failed call is not reported here; the caller tests the returned pointer.
ComPtr<IStream> Stream(IStorage* parent, const char16_t* name)
{
    ComPtr<IStream> stream;
    parent->OpenStream(name, STGM_READ | STGM_SHARE_EXCLUSIVE, stream.ReleaseAndGetAddressOf());
    return stream;
}

ComPtr<IStorage> Storage(IStorage* parent, const char16_t* name)
{
    ComPtr<IStorage> storage;
    parent->OpenStorage(name, STGM_READ | STGM_SHARE_EXCLUSIVE, storage.ReleaseAndGetAddressOf());
    return storage;
}

QByteArray Bytes(IStream* stream)
{
    // The length is found by seeking to the end, then the position goes back to the beginning
    // before the read.
    ArchiveStreamContent content(stream);
    const std::uint32_t end = content.Seek(0, Archive::End);
    content.Seek(0, Archive::Begin);
    QByteArray bytes(int(end), '\0');
    content.Read(bytes.data(), end);
    return bytes;
}

std::uint16_t U16(Archive& archive)
{
    std::uint16_t value = 0;
    archive.Read16(value);
    return value;
}

std::uint32_t U32(Archive& archive)
{
    std::uint32_t value = 0;
    archive.Read32(value);
    return value;
}

std::int32_t I32(Archive& archive)
{
    std::int32_t value = 0;
    archive.Read32(value);
    return value;
}

double F64(Archive& archive)
{
    double value = 0.0;
    archive.Read64(value);
    return value;
}

QString ReadText(Archive& archive)
{
    QString text;
    archive.ReadString(text);
    return text;
}

std::vector<std::int32_t> ReadHeaderStart(Archive& header, const QString& jobTitle)
{
    // The marker is five raw characters without a length, so it is not read with ReadText.
    char marker[5];
    header.Read(marker, 5);
    EXPECT_EQ(QByteArray(marker, 5), QByteArray("@vqx@"));
    EXPECT_EQ(ReadText(header), QStringLiteral("<print>"));
    EXPECT_EQ(U16(header), 0x0400);
    std::uint8_t id[16];
    header.Read(id, 16);
    EXPECT_EQ(U32(header), 0u);
    // Values read without a check only move the archive on to the next field.
    ReadText(header);
    ReadText(header);
    EXPECT_GT(F64(header), 40000.0);
    EXPECT_EQ(ReadText(header), QStringLiteral("Brevanto"));
    EXPECT_EQ(ReadText(header), jobTitle);
    U16(header);
    std::vector<std::int32_t> colours;
    const auto count = U32(header);
    for (std::uint32_t i = 0; i < count; ++i) {
        colours.push_back(I32(header));
        const auto space = I32(header);
        colours.push_back(space);
        // A profile's length is followed by its bytes, which are skipped so that the next entry,
        // or the field after the section, is read from its start.
        if (space == -2) {
            const auto length = U32(header);
            colours.push_back(std::int32_t(length));
            header.Seek(std::int32_t(length), Archive::Current);
        }
    }
    return colours;
}

} // namespace tofiletest
