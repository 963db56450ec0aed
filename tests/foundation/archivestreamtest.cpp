/*
 * Checks two archives over an IStream. ArchiveStream hands its reads, writes, seeks and sizes to
 * the stream, so the stream's position and failure codes are its own. ArchiveStreamContent takes
 * everything from the stream's position to its end when it is made and afterwards serves reads
 * from that, counting its positions from where the stream stood. VectorStream plays the stream for
 * both and lets a test look at the bytes, position and reference count directly.
 */
#include "foundation/archive/archivestream.h"
#include "foundation/archive/archivestreamcontent.h"

#include "failureof.h"
#include "storage/interfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A stream over a byte vector that counts its references and can be made to fail.
class VectorStream final : public IStream {
public:
    std::vector<std::uint8_t> bytes;
    std::uint64_t position = 0;
    // Starts at 1 for the test itself. Release only counts down and deletes nothing, so a stream
    // can be a local variable.
    int references = 1;
    HRESULT failure = S_OK; // returned by every call when set

    HRESULT QueryInterface(REFIID, void** ppvObject) override
    {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return ++references; }
    std::uint32_t Release() override { return --references; }

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override
    {
        if (FAILED(failure))
            return failure;
        // The position may lie past the end after a seek or a SetSize; without this check the
        // unsigned subtraction would wrap to a huge number.
        const std::uint64_t left = position < bytes.size() ? bytes.size() - position : 0;
        const auto n = static_cast<ULONG>(std::min<std::uint64_t>(cb, left));
        // An empty vector has no data pointer, which memcpy may not be given even for nothing.
        if (n != 0)
            std::memcpy(pv, bytes.data() + position, n);
        position += n;
        *pcbRead = n;
        // S_FALSE is a success code, so FAILED does not catch a short read and the caller has to
        // look at the count.
        return n < cb ? S_FALSE : S_OK;
    }
    HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override
    {
        if (FAILED(failure))
            return failure;
        // A write past the end first grows the vector, which fills the gap with zeros.
        if (position + cb > bytes.size())
            bytes.resize(position + cb);
        std::memcpy(bytes.data() + position, pv, cb);
        position += cb;
        *pcbWritten = cb;
        return S_OK;
    }
    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override
    {
        if (FAILED(failure))
            return failure;
        // The real bases are 0 or more, so -1 is free to mark an unknown origin.
        const std::int64_t base = origin == STREAM_SEEK_SET   ? 0
                                  : origin == STREAM_SEEK_CUR ? static_cast<std::int64_t>(position)
                                  : origin == STREAM_SEEK_END ? static_cast<std::int64_t>(bytes.size())
                                                              : -1;
        if (base < 0)
            return STG_E_INVALIDFUNCTION;
        position = static_cast<std::uint64_t>(base + move.QuadPart);
        newPosition->QuadPart = position;
        return S_OK;
    }
    HRESULT SetSize(ULARGE_INTEGER size) override
    {
        if (FAILED(failure))
            return failure;
        // The position is left alone, even when it now lies past the end.
        bytes.resize(size.QuadPart);
        return S_OK;
    }
    HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT Revert() override { return E_NOTIMPL; }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    // The size cannot be asked for through Stat, so a reader has to go on until a read comes back
    // short.
    HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    HRESULT Clone(IStream**) override { return E_NOTIMPL; }
};

TEST(ArchiveStream, HoldsOneReferenceForItsLifetime)
{
    VectorStream stream;
    {
        ArchiveStream archive(&stream);
        // The test's own reference plus the archive's; the archive gives its one back when the
        // block ends.
        EXPECT_EQ(stream.references, 2);
    }
    EXPECT_EQ(stream.references, 1);
    EXPECT_EQ(testfailure::FailureOf<Archive::Exception>([] { ArchiveStream archive(nullptr); }), E_POINTER);
}

TEST(ArchiveStream, PassesReadsWritesSeeksAndSizesToTheStream)
{
    VectorStream stream;
    ArchiveStream archive(&stream);
    archive.WriteString(QStringLiteral("abc"));
    archive.WriteWord(0x0100);
    // The string is stored as its length 3 and its characters, and the word 0x0100 with its low
    // byte first.
    EXPECT_EQ(stream.bytes, (std::vector<std::uint8_t>{3, 'a', 'b', 'c', 0x00, 0x01}));

    // Two before the end of 6 bytes is 4, where the word starts.
    EXPECT_EQ(archive.Seek(-2, Archive::End), 4u);
    EXPECT_EQ(archive.ReadWord(), 0x0100);
    std::uint8_t byte = 0;
    EXPECT_EQ(archive.Read(&byte, 1), 0u);

    archive.Seek(1, Archive::Begin);
    // The position is 1, so only the string's length byte stays.
    archive.Truncate();
    EXPECT_EQ(stream.bytes.size(), 1u);
    archive.Clear();
    EXPECT_TRUE(stream.bytes.empty());
}

TEST(ArchiveStream, AStreamFailureComesBackWithItsCode)
{
    VectorStream stream;
    ArchiveStream archive(&stream);
    // The stream judges the origin here and its code is passed on, unlike the memory archive,
    // which throws std::invalid_argument.
    EXPECT_EQ(testfailure::FailureOf<Archive::Exception>([&] { archive.Seek(0, 3); }), STG_E_INVALIDFUNCTION);

    stream.failure = STG_E_READFAULT;
    std::uint8_t byte = 0;
    EXPECT_EQ(testfailure::FailureOf<Archive::Exception>([&] { archive.Read(&byte, 1); }), STG_E_READFAULT);
    // The write gives the read fault too, which shows that the stream's code is passed on as it
    // is.
    EXPECT_EQ(testfailure::FailureOf<Archive::Exception>([&] { archive.Write(&byte, 1); }), STG_E_READFAULT);
    EXPECT_EQ(testfailure::FailureOf<Archive::Exception>([&] { archive.SetSize(0); }), STG_E_READFAULT);
}

// The content is taken from the stream's position to its end, in one go, also from a stream
// that cannot tell its size and holds more than one read takes; the archive then only reads.
TEST(ArchiveStreamContent, TakesTheRestOfTheStreamAndOnlyReads)
{
    VectorStream stream;
    // Steps of 7 run through all 256 byte values before repeating, so content shifted by a few
    // bytes would not compare equal.
    for (std::uint32_t i = 0; i < 200000; ++i)
        stream.bytes.push_back(static_cast<std::uint8_t>(i * 7));
    // Stream byte 3 becomes the archive's position 0, which leaves 199997 bytes of content.
    stream.position = 3;
    ArchiveStreamContent archive(&stream);
    EXPECT_EQ(stream.position, stream.bytes.size());
    // Three bytes larger than the content, so the read below has to come back short.
    std::vector<std::uint8_t> read(stream.bytes.size());
    EXPECT_EQ(archive.Read(read.data(), static_cast<std::uint32_t>(read.size())), stream.bytes.size() - 3);
    EXPECT_TRUE(std::equal(stream.bytes.begin() + 3, stream.bytes.end(), read.begin()));
    EXPECT_THROW(archive.WriteWord(1), Archive::Exception);
    EXPECT_THROW(archive.SetSize(0), Archive::Exception);
    EXPECT_EQ(stream.bytes.size(), 200000u);

    // Fields after a seek come from the new place; past the end nothing is read.
    EXPECT_EQ(archive.Seek(10, Archive::Begin), 10u);
    std::uint32_t field = 0;
    archive.Read32(field);
    std::uint32_t expected = 0;
    // Position 10 in the archive is byte 13 of the stream.
    std::memcpy(&expected, stream.bytes.data() + 13, 4);
    EXPECT_EQ(field, expected);
    EXPECT_EQ(archive.Seek(0, Archive::Current), 14u);
    // The content ends at 199997, and 5 more is 200002.
    EXPECT_EQ(archive.Seek(5, Archive::End), 200002u);
    EXPECT_THROW(archive.Read32(field), Archive::EndOfFile);
    // Counting back 7 from 200002 gives 199995, so the failed read did not move the position.
    // Exactly two bytes are left there, 199998 and 199999 of the stream.
    EXPECT_EQ(archive.Seek(-7, Archive::Current), 199995u);
    EXPECT_EQ(archive.ReadWord(), stream.bytes[199998] | (stream.bytes[199999] << 8));
    EXPECT_THROW(archive.ReadWord(), Archive::EndOfFile);
}

TEST(ArchiveStreamContent, AnEmptyStreamEndsAtOnceAndAFailureKeepsItsCode)
{
    VectorStream empty;
    ArchiveStreamContent archive(&empty);
    EXPECT_THROW(archive.ReadWord(), Archive::EndOfFile);

    VectorStream failing;
    failing.failure = STG_E_READFAULT;
    // The stream is read while the archive is being made, so its failure already comes out of the
    // constructor.
    EXPECT_EQ(testfailure::FailureOf<Archive::Exception>([&] { ArchiveStreamContent content(&failing); }),
              STG_E_READFAULT);
    EXPECT_EQ(testfailure::FailureOf<Archive::Exception>([] { ArchiveStreamContent content(nullptr); }), E_POINTER);
}

} // namespace
