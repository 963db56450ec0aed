#include "printjobfilereading.h"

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
    QByteArray bytes;
    char buffer[4096];
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0)
        bytes.append(buffer, int(read));
    return bytes;
}

QString ReadText(Archive& archive)
{
    QString text;
    archive.ReadString(text);
    return text;
}

std::vector<std::int32_t> ReadHeaderStart(Archive& header, const QString& jobTitle)
{
    char marker[5];
    header.Read(marker, 5);
    EXPECT_EQ(QByteArray(marker, 5), QByteArray("@vqx@"));
    EXPECT_EQ(ReadText(header), QStringLiteral("<print>"));
    EXPECT_EQ(Read<std::uint16_t>(header), 0x0400);
    std::uint8_t id[16];
    header.Read(id, 16);
    EXPECT_EQ(Read<std::uint32_t>(header), 0u);
    ReadText(header);
    ReadText(header);
    EXPECT_GT(Read<double>(header), 40000.0);
    EXPECT_EQ(ReadText(header), QStringLiteral("Brevanto"));
    EXPECT_EQ(ReadText(header), jobTitle);
    Read<std::uint16_t>(header);
    std::vector<std::int32_t> colours;
    const auto count = Read<std::uint32_t>(header);
    for (std::uint32_t i = 0; i < count; ++i) {
        colours.push_back(Read<std::int32_t>(header));
        const auto space = Read<std::int32_t>(header);
        colours.push_back(space);
        if (space == -2) {
            const auto length = Read<std::uint32_t>(header);
            colours.push_back(std::int32_t(length));
            header.Seek(std::int32_t(length), Archive::Current);
        }
    }
    return colours;
}

} // namespace tofiletest
