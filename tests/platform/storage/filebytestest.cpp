// The byte array of a file: offsets a file cannot address, and the lock file that keeps
// writers apart where the file system keeps no locks.
#include "storagetestsupport.h"

#include "storage/filelockbytes.h"
#include "storage/writerlockfile.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <limits>

namespace storagetest {
namespace {

// A file offset is a signed 64-bit number and ends at 2^63 - 1, while ULARGE_INTEGER holds
// unsigned values up to 2^64 - 1. The upper half of what a caller can pass is therefore out of a
// file's reach.
constexpr std::uint64_t kLastOffset = std::numeric_limits<std::int64_t>::max();

struct FarAccess {
    const char* name;
    std::function<HRESULT(ILockBytes* bytes)> attempt;
};

// Two kinds of bad range are covered: a start past the last offset, and a start just before it
// whose four bytes run over. The write at 2^64 - 1 is the wrapping case: adding 4 in unsigned
// arithmetic gives 3, so a check of the end alone would take it for a small offset.
const FarAccess kFarAccesses[] = {
    {"ReadPastTheLastOffset",
     [](ILockBytes* b) {
         char buffer[4];
         return b->ReadAt(ULARGE_INTEGER{kLastOffset + 1}, buffer, 4, nullptr);
     }},
    {"ReadRunningOverTheLastOffset",
     [](ILockBytes* b) {
         char buffer[4];
         return b->ReadAt(ULARGE_INTEGER{kLastOffset - 1}, buffer, 4, nullptr);
     }},
    {"WriteAtTheTopOfTheRange",
     [](ILockBytes* b) { return b->WriteAt(ULARGE_INTEGER{~std::uint64_t{0}}, "abcd", 4, nullptr); }},
    {"WriteRunningOverTheLastOffset",
     [](ILockBytes* b) { return b->WriteAt(ULARGE_INTEGER{kLastOffset - 1}, "abcd", 4, nullptr); }},
    {"SizePastTheLastOffset", [](ILockBytes* b) { return b->SetSize(ULARGE_INTEGER{kLastOffset + 1}); }},
};

class FileBytesOffset : public ::testing::TestWithParam<FarAccess> {};

TEST_P(FileBytesOffset, IsRefusedWhenAFileCannotAddressIt)
{
    TempFolder temp;
    const QByteArray path = QFile::encodeName(FromU16(temp.path("bytes.bin")));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ComPtr<ILockBytes> bytes;
    // Attach takes over the reference the new object starts with and adds none, so the ComPtr's
    // release is the last one.
    bytes.Attach(new storage::FileLockBytes(fd));
    ASSERT_EQ(bytes->WriteAt(ULARGE_INTEGER{0}, "kept", 4, nullptr), S_OK);
    EXPECT_EQ(GetParam().attempt(bytes.Get()), STG_E_INVALIDFUNCTION);
    STATSTG stat;
    // STATFLAG_NONAME leaves the name out, so there is no string to free. A size still at 4 shows
    // that the refused call neither grew nor cut the file.
    ASSERT_EQ(bytes->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 4u);
}

INSTANTIATE_TEST_SUITE_P(Offsets, FileBytesOffset, ::testing::ValuesIn(kFarAccesses),
                         [](const ::testing::TestParamInfo<FarAccess>& info) { return std::string(info.param.name); });

TEST(WriterLockFile, KeepsASecondWriterOutUntilTheFirstLetsGo)
{
    TempFolder temp;
    const QByteArray path = QFile::encodeName(FromU16(temp.path("job.qzh")));
    const QString lockPath = QFile::decodeName(storage::WriterLockFile::LockPathOf(path));
    std::unique_ptr<storage::WriterLockFile> first;
    ASSERT_EQ(storage::WriterLockFile::Acquire(path, &first), S_OK);
    EXPECT_TRUE(QFileInfo::exists(lockPath));
    std::unique_ptr<storage::WriterLockFile> second;
    // Both attempts come from this one process while the first lock is alive, so the refusal has
    // to hold within a process too.
    EXPECT_EQ(storage::WriterLockFile::Acquire(path, &second), STG_E_LOCKVIOLATION);
    EXPECT_FALSE(second);
    // Destroying the object is what gives the lock up: the lock file must go with it, or the third
    // attempt would be refused as well.
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(lockPath));
    EXPECT_EQ(storage::WriterLockFile::Acquire(path, &second), S_OK);
}

} // namespace
} // namespace storagetest
