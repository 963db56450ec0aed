// What every stream of the layer does alike, whether it lives in a compound file or in a
// memory block.
#include "storagetestsupport.h"

#include "storage/hglobal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

namespace storagetest {
namespace {

// Keeps what a stream under test needs alive.
struct StreamHome {
    // Members are destroyed in reverse order: the storage goes before the bytes it lies on, and
    // both before the folder with the file.
    TempFolder temp;
    ComPtr<ILockBytes> bytes;
    ComPtr<IStorage> root;
};

// The name becomes part of a test's name, so it must be unique and hold nothing but letters,
// digits and underscores. make stores in home whatever the stream depends on and returns the
// stream itself.
struct StreamKind {
    const char* name;
    std::function<ComPtr<IStream>(StreamHome& home)> make;
};

ComPtr<IStream> NewElementStream(IStorage* root)
{
    ComPtr<IStream> stream;
    EXPECT_EQ(root->CreateStream(u"stream", kElementCreate, stream.ReleaseAndGetAddressOf()), S_OK);
    return stream;
}

const StreamKind kStreamKinds[] = {
    {"InAFile",
     [](StreamHome& home) {
         // Transacted and never committed here, so the tests on this kind see uncommitted data.
         home.root = CreateDocfile(home.temp.path("streams.qzh"), kCreateTransacted);
         return NewElementStream(home.root.Get());
     }},
    {"InACompoundFileInMemory",
     [](StreamHome& home) {
         EXPECT_EQ(CreateILockBytesOnHGlobal(nullptr, true, home.bytes.ReleaseAndGetAddressOf()), S_OK);
         EXPECT_EQ(StgCreateDocfileOnILockBytes(home.bytes.Get(), kCreateDirect, home.root.ReleaseAndGetAddressOf()), S_OK);
         return NewElementStream(home.root.Get());
     }},
    {"OnAMemoryBlock",
     [](StreamHome&) {
         ComPtr<IStream> stream;
         EXPECT_EQ(CreateStreamOnHGlobal(nullptr, true, stream.ReleaseAndGetAddressOf()), S_OK);
         return stream;
     }},
};

std::string KindName(const StreamKind& kind)
{
    return kind.name;
}

// Has no GoogleTest base of its own, so that suites with different parameter types can mix it in.
// GoogleTest builds a new object for each test, and with it a new home_.
class StreamFixture {
protected:
    // A stream of 100 bytes whose seek pointer is at 40.
    ComPtr<IStream> prepared(const StreamKind& kind)
    {
        ComPtr<IStream> stream = kind.make(home_);
        WriteAll(stream.Get(), Pattern(100, 1));
        // Writing left the pointer at 100. At 40 the start, the pointer and the end are three
        // different places, so a mix-up of origins shows; 60 bytes remain to be read.
        EXPECT_EQ(stream->Seek(LARGE_INTEGER{40}, STREAM_SEEK_SET, nullptr), S_OK);
        return stream;
    }

    std::uint64_t position(IStream* stream)
    {
        // A move by zero from the current place reports the pointer without changing it.
        ULARGE_INTEGER at;
        EXPECT_EQ(stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_CUR, &at), S_OK);
        return at.QuadPart;
    }

    StreamHome home_;
};

// origin is a plain DWORD so that a value outside the known origins can be passed. position is
// where the pointer must be afterwards, also when the call fails.
struct SeekCase {
    const char* name;
    DWORD origin;
    std::int64_t move;
    HRESULT expected;
    std::uint64_t position;
};

// Counted from the prepared stream, pointer 40 and size 100: -10 from here gives 30, while -41
// from here and -101 from the end would both give -1 and must leave the pointer at 40. Going past
// the end is allowed.
const SeekCase kSeekCases[] = {
    {"SetToStart", STREAM_SEEK_SET, 0, S_OK, 0},
    {"SetPastTheEnd", STREAM_SEEK_SET, 150, S_OK, 150},
    {"BackFromHere", STREAM_SEEK_CUR, -10, S_OK, 30},
    {"BeforeTheStartFromHere", STREAM_SEEK_CUR, -41, STG_E_INVALIDFUNCTION, 40},
    {"AtTheEnd", STREAM_SEEK_END, 0, S_OK, 100},
    {"BackFromTheEndToTheStart", STREAM_SEEK_END, -100, S_OK, 0},
    {"BeforeTheStartFromTheEnd", STREAM_SEEK_END, -101, STG_E_INVALIDFUNCTION, 40},
    {"UnknownOrigin", 3, 0, STG_E_INVALIDFUNCTION, 40},
};

class StreamSeek : public StreamFixture, public ::testing::TestWithParam<std::tuple<StreamKind, SeekCase>> {};

TEST_P(StreamSeek, MovesThePointerOrKeepsIt)
{
    const auto& [kind, c] = GetParam();
    ComPtr<IStream> stream = prepared(kind);
    // 999 is none of the expected positions, so a successful Seek that reports nothing is noticed.
    // After a failure the reported value is left unchecked.
    ULARGE_INTEGER reported{999};
    EXPECT_EQ(stream->Seek(LARGE_INTEGER{c.move}, c.origin, &reported), c.expected);
    if (SUCCEEDED(c.expected)) {
        EXPECT_EQ(reported.QuadPart, c.position);
    }
    EXPECT_EQ(position(stream.Get()), c.position);
}

// Combine runs each seek case on each kind of stream, under names such as InAFileSetToStart.
INSTANTIATE_TEST_SUITE_P(Cases, StreamSeek, ::testing::Combine(::testing::ValuesIn(kStreamKinds), ::testing::ValuesIn(kSeekCases)),
                         [](const auto& info) {
                             return KindName(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

class StreamBehaviour : public StreamFixture, public ::testing::TestWithParam<StreamKind> {};

TEST_P(StreamBehaviour, ReadsStopAtTheEnd)
{
    ComPtr<IStream> stream = prepared(GetParam());
    Bytes buffer(100);
    ULONG read = 0;
    // A short read is still S_OK; the count alone tells that 60 of the 100 bytes came. At the end
    // the same holds with a count of 0.
    EXPECT_EQ(stream->Read(buffer.data(), 100, &read), S_OK);
    EXPECT_EQ(read, 60u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 60, Pattern(100, 1).begin() + 40));
    EXPECT_EQ(stream->Read(buffer.data(), 100, &read), S_OK);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(position(stream.Get()), 100u);
}

TEST_P(StreamBehaviour, WritingPastTheEndFillsTheGapWithZeros)
{
    ComPtr<IStream> stream = prepared(GetParam());
    ASSERT_EQ(stream->Seek(LARGE_INTEGER{5000}, STREAM_SEEK_SET, nullptr), S_OK);
    WriteAll(stream.Get(), Pattern(10, 2));
    Bytes expected = Pattern(100, 1);
    // resize adds zero bytes, so 100 to 4999 are the expected gap and the whole stream is 5010
    // bytes long.
    expected.resize(5000);
    const Bytes tail = Pattern(10, 2);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(ReadAll(stream.Get()), expected);
}

TEST_P(StreamBehaviour, SetSizeCutsAndGrowsButKeepsThePointer)
{
    ComPtr<IStream> stream = prepared(GetParam());
    ASSERT_EQ(stream->SetSize(ULARGE_INTEGER{10}), S_OK);
    // The pointer now lies 30 bytes past the end and must not be pulled back.
    EXPECT_EQ(position(stream.Get()), 40u);
    ASSERT_EQ(stream->SetSize(ULARGE_INTEGER{20}), S_OK);
    Bytes expected = Pattern(10, 1);
    // Bytes 10 to 19 must be zero after growing again, not the pattern that stood there before the
    // cut.
    expected.resize(20);
    EXPECT_EQ(ReadAll(stream.Get()), expected);
    STATSTG stat;
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.type, STGTY_STREAM);
    EXPECT_EQ(stat.cbSize.QuadPart, 20u);
    // The streams inside a compound file do have a name; STATFLAG_NONAME keeps it out.
    EXPECT_TRUE(stat.pwcsName.empty());
}

TEST_P(StreamBehaviour, CopyToTakesFromThePointerAndAdvancesBoth)
{
    ComPtr<IStream> stream = prepared(GetParam());
    ComPtr<IStream> target;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, true, target.ReleaseAndGetAddressOf()), S_OK);
    // Leaves the target's pointer at 5, so the copy must go in behind these bytes: 5 + 50 = 55.
    WriteAll(target.Get(), Pattern(5, 3));
    ULARGE_INTEGER read{}, written{};
    ASSERT_EQ(stream->CopyTo(target.Get(), ULARGE_INTEGER{50}, &read, &written), S_OK);
    EXPECT_EQ(read.QuadPart, 50u);
    EXPECT_EQ(written.QuadPart, 50u);
    EXPECT_EQ(position(stream.Get()), 90u);
    EXPECT_EQ(position(target.Get()), 55u);
    // Asks for more than is left: the 10 bytes from 90 on are copied and the call still succeeds.
    // The target ends with 5 + 60 bytes.
    ASSERT_EQ(stream->CopyTo(target.Get(), ULARGE_INTEGER{1000}, &read, &written), S_OK);
    EXPECT_EQ(read.QuadPart, 10u);
    Bytes expected = Pattern(5, 3);
    const Bytes source = Pattern(100, 1);
    expected.insert(expected.end(), source.begin() + 40, source.end());
    EXPECT_EQ(ReadAll(target.Get()), expected);
}

TEST_P(StreamBehaviour, ACloneSharesTheBytesButNotThePointer)
{
    ComPtr<IStream> stream = prepared(GetParam());
    ComPtr<IStream> clone;
    ASSERT_EQ(stream->Clone(clone.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(position(clone.Get()), 40u);
    ASSERT_EQ(clone->Seek(LARGE_INTEGER{0}, STREAM_SEEK_END, nullptr), S_OK);
    WriteAll(clone.Get(), Pattern(3, 4));
    // Checked before ReadAll, which moves the pointer of the stream it reads.
    EXPECT_EQ(position(stream.Get()), 40u);
    EXPECT_EQ(ReadAll(stream.Get()).size(), 103u);
}

TEST_P(StreamBehaviour, OffersNoRegionLocks)
{
    ComPtr<IStream> stream = prepared(GetParam());
    EXPECT_EQ(stream->LockRegion(ULARGE_INTEGER{0}, ULARGE_INTEGER{1}, LOCK_WRITE), STG_E_INVALIDFUNCTION);
    // On a stream, Commit and Revert merely have to succeed; their effect on the data is not
    // looked at here.
    EXPECT_EQ(stream->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(stream->Revert(), S_OK);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StreamBehaviour, ::testing::ValuesIn(kStreamKinds),
                         [](const ::testing::TestParamInfo<StreamKind>& info) { return KindName(info.param); });

} // namespace
} // namespace storagetest
