/*
 * Runs the in-memory streams and lock bytes over QByteArrays and checks result codes, counts,
 * positions and the bytes left behind. The stream keeps a current place that its reads, writes and
 * seeks share, while the lock bytes take an offset with each read or write. Where a test passes in
 * its own array, the object works on that array directly, so a write shows up there at once. Such
 * arrays are declared before the objects using them and therefore outlive them. The parameterised
 * suite puts both kinds of object over one array to check arguments wider than 32 bits.
 */
#include "foundation/archive/memorystreams.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Holds the creator's reference and gives it back.
template <class T>
struct Owned {
    // Filled by brace initialisation with a new object. The struct can still be copied, but a copy
    // would release the same reference a second time, so keep it in one place.
    T* object;
    ~Owned() { object->Release(); }
    T* operator->() const { return object; }
};

ULARGE_INTEGER At(std::uint64_t offset)
{
    ULARGE_INTEGER value;
    // Setting the 64-bit member fills both halves of the union, so an offset above 32 bits arrives
    // with its high part intact.
    value.QuadPart = offset;
    return value;
}

LARGE_INTEGER Move(std::int64_t move)
{
    LARGE_INTEGER value;
    // The signed counterpart of At: seeks take negative moves.
    value.QuadPart = move;
    return value;
}

TEST(CBytesIStream, ReadsBackWhatWasWritten)
{
    Owned<CBytes_IStream> stream{new CBytes_IStream()};
    char buffer[10] = {};
    // Starts at a value no call here would report, so the 0 below proves that Read wrote the count
    // itself.
    ULONG count = 99;
    // Reading an empty stream succeeds; only the count tells the caller that there was nothing
    // left.
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &count), S_OK);
    EXPECT_EQ(count, 0u);

    EXPECT_EQ(stream->Write("hello", 5, &count), S_OK);
    EXPECT_EQ(count, 5u);
    ULARGE_INTEGER position = At(99);
    // The write left the place at 5, behind the text, so without this seek the next read would
    // find nothing.
    EXPECT_EQ(stream->Seek(Move(0), STREAM_SEEK_SET, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 0u);
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &count), S_OK);
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(QByteArray(buffer, 5), "hello");
    EXPECT_EQ(stream->GetBytes(), "hello");
}

TEST(CBytesIStream, SeeksWithinTheArrayOnly)
{
    QByteArray bytes = "abcdef";
    Owned<CBytes_IStream> stream{new CBytes_IStream(&bytes)};
    ULARGE_INTEGER position;
    ASSERT_EQ(stream->Seek(Move(0), STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 6u);
    // The place is at the end, so the two bytes are appended to the caller's array, which grows
    // from 6 to 8. A null count pointer is accepted.
    EXPECT_EQ(stream->Write("gh", 2, nullptr), S_OK);
    EXPECT_EQ(bytes, "abcdefgh");

    // The write moved the place to 8, and 8 - 3 = 5.
    ASSERT_EQ(stream->Seek(Move(-3), STREAM_SEEK_CUR, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 5u);
    // Past the end, before the start and an unknown origin are refused; the place stays.
    EXPECT_EQ(stream->Seek(Move(9), STREAM_SEEK_SET, &position), STG_E_INVALIDPOINTER);
    // 5 - 6 = -1, one byte before the start.
    EXPECT_EQ(stream->Seek(Move(-6), STREAM_SEEK_CUR, &position), STG_E_INVALIDPOINTER);
    EXPECT_EQ(stream->Seek(Move(0), 3, &position), STG_E_INVALIDFUNCTION);
    // A refused seek leaves the output variable alone as well. The read below then checks the
    // stream's real place: byte 5 of "abcdefgh" is 'f'.
    EXPECT_EQ(position.QuadPart, 5u);
    char c = 0;
    EXPECT_EQ(stream->Read(&c, 1, nullptr), S_OK);
    EXPECT_EQ(c, 'f');

    // The array keeps its size, and the rest of the interface is not offered.
    EXPECT_EQ(stream->SetSize(At(2)), S_OK);
    EXPECT_EQ(bytes.size(), 8);
    STATSTG stat;
    EXPECT_EQ(stream->Stat(&stat, STATFLAG_NONAME), E_NOTIMPL);
    IStream* clone = nullptr;
    EXPECT_EQ(stream->Clone(&clone), E_NOTIMPL);
    EXPECT_EQ(stream->Commit(STGC_DEFAULT), E_NOTIMPL);
}

TEST(CBytesIStream, AnswersItsInterfacesOnly)
{
    Owned<CMD5_IStream> stream{new CMD5_IStream()};
    void* answer = nullptr;
    ASSERT_EQ(stream->QueryInterface(IID_IStream, &answer), S_OK);
    // The cast selects the IStream part of the object, the address a caller asking for that
    // interface must receive.
    EXPECT_EQ(answer, static_cast<IStream*>(stream.object));
    // The successful query added a reference, which has to be given back here; the remaining one
    // belongs to Owned.
    EXPECT_EQ(stream->Release(), 1u);
    EXPECT_EQ(stream->QueryInterface(IID_ILockBytes, &answer), E_NOINTERFACE);
    // A refused query clears the pointer, which still held the stream's address from the query
    // before.
    EXPECT_EQ(answer, nullptr);
}

TEST(CBytesILockBytes, ReadsAndWritesAtOffsets)
{
    QByteArray bytes = "abc";
    Owned<CBytes_ILockBytes> lockBytes{new CBytes_ILockBytes(&bytes)};
    char buffer[8] = {};
    ULONG count = 99;
    // Offset 3 is just behind the last byte: the read succeeds with a count of 0.
    EXPECT_EQ(lockBytes->ReadAt(At(3), buffer, sizeof buffer, &count), S_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(lockBytes->ReadAt(At(1), buffer, sizeof buffer, &count), S_OK);
    EXPECT_EQ(QByteArray(buffer, static_cast<int>(count)), "bc");

    // A write beyond the end leaves a zero-filled gap.
    EXPECT_EQ(lockBytes->WriteAt(At(5), "xy", 2, &count), S_OK);
    // Only the caller's two bytes are counted, not the two zeros that fill offsets 3 and 4.
    EXPECT_EQ(count, 2u);
    // The length is given because the literal contains zero bytes, at which a plain comparison
    // text would end.
    EXPECT_EQ(bytes, QByteArray("abc\0\0xy", 7));
    EXPECT_EQ(lockBytes->WriteAt(At(1), "B", 1, nullptr), S_OK);
    EXPECT_EQ(bytes, QByteArray("aBc\0\0xy", 7));

    // Unlike the stream's SetSize, this one does resize the array: it cuts at 2, then grows to 4
    // with zero bytes.
    EXPECT_EQ(lockBytes->SetSize(At(2)), S_OK);
    EXPECT_EQ(bytes, "aB");
    EXPECT_EQ(lockBytes->SetSize(At(4)), S_OK);
    EXPECT_EQ(bytes, QByteArray("aB\0\0", 4));

    STATSTG stat;
    // Preset so that the check below shows Stat emptying the name, even though STATFLAG_DEFAULT
    // asks for one.
    stat.pwcsName = u"stale";
    EXPECT_EQ(lockBytes->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(stat.type, STGTY_LOCKBYTES);
    EXPECT_EQ(stat.cbSize.QuadPart, 4u);
    EXPECT_TRUE(stat.pwcsName.empty());
    EXPECT_EQ(lockBytes->Flush(), S_OK);
    EXPECT_EQ(lockBytes->LockRegion(At(0), At(1), LOCK_WRITE), S_OK);
}

TEST(CBytesILockBytes, RefusesAWriteNoArrayCanHold)
{
    QByteArray bytes = "abc";
    Owned<CBytes_ILockBytes> lockBytes{new CBytes_ILockBytes(&bytes)};
    ULONG count = 99;
    // The offset still fits in 32 bits, so this is refused for the size the array would need, with
    // a different code than the wide arguments below get.
    EXPECT_EQ(lockBytes->WriteAt(At(0xFFFFFFF0), "x", 1, &count), E_OUTOFMEMORY);
    EXPECT_EQ(count, 99u);
    EXPECT_EQ(bytes, "abc");
}

// An offset, size or move beyond 32 bits is refused and changes nothing; before, only its
// low 32 bits counted, so 2^32 + 1 wrote over byte 1.
struct WideArgumentCase {
    const char* name;
    // A plain function pointer, so the lambdas in the case list cannot capture anything.
    HRESULT (*call)(CBytes_ILockBytes& lockBytes, CBytes_IStream& stream);
};

class WideArguments : public ::testing::TestWithParam<WideArgumentCase> {};

TEST_P(WideArguments, AreRefusedNotWrapped)
{
    QByteArray bytes = "abc";
    Owned<CBytes_ILockBytes> lockBytes{new CBytes_ILockBytes(&bytes)};
    Owned<CBytes_IStream> stream{new CBytes_IStream(&bytes)};
    // Starting at 1 makes a wrapped move visible: a forward move cut to its low 32 bits would end
    // at 2, and so would the backward one from the end, 3 - 1.
    ASSERT_EQ(stream->Seek(Move(1), STREAM_SEEK_SET, nullptr), S_OK);

    EXPECT_EQ(GetParam().call(*lockBytes.object, *stream.object), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(bytes, "abc");
    ULARGE_INTEGER position = At(99);
    // A move of 0 from the current place changes nothing and reports where the stream stands.
    ASSERT_EQ(stream->Seek(Move(0), STREAM_SEEK_CUR, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 1u);
}

// Its low 32 bits are 1, a valid offset in the three-byte array, so a call that dropped the high
// half would succeed instead of failing unnoticed.
constexpr std::uint64_t kBeyond32 = 0x100000000 + 1;

INSTANTIATE_TEST_SUITE_P(
    Calls, WideArguments,
    ::testing::Values(
        WideArgumentCase{"WriteAt",
                         [](CBytes_ILockBytes& l, CBytes_IStream&) { return l.WriteAt(At(kBeyond32), "B", 1, nullptr); }},
        WideArgumentCase{"ReadAt",
                         [](CBytes_ILockBytes& l, CBytes_IStream&) {
                             char c = 0;
                             return l.ReadAt(At(kBeyond32), &c, 1, nullptr);
                         }},
        WideArgumentCase{"SetSize", [](CBytes_ILockBytes& l, CBytes_IStream&) { return l.SetSize(At(kBeyond32)); }},
        WideArgumentCase{"SeekForward",
                         [](CBytes_ILockBytes&, CBytes_IStream& s) {
                             return s.Seek(Move(static_cast<std::int64_t>(kBeyond32)), STREAM_SEEK_CUR, nullptr);
                         }},
        WideArgumentCase{"SeekBackward", [](CBytes_ILockBytes&, CBytes_IStream& s) {
                             return s.Seek(Move(-static_cast<std::int64_t>(kBeyond32)), STREAM_SEEK_END, nullptr);
                         }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CBytesIStream, SeeksBackFromTheEndIn64BitArithmetic)
{
    QByteArray bytes = "abcdef";
    Owned<CBytes_IStream> stream{new CBytes_IStream(&bytes)};
    ULARGE_INTEGER position;
    ASSERT_EQ(stream->Seek(Move(-2), STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 4u);
    // 6 - 7 = -1 lies before the start; the variable keeps the 4 from the seek above.
    EXPECT_EQ(stream->Seek(Move(-7), STREAM_SEEK_END, &position), STG_E_INVALIDPOINTER);
    EXPECT_EQ(position.QuadPart, 4u);
}

} // namespace
