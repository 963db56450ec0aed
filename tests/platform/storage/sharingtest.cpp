#include "storagetestsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace storagetest {
namespace {

// Runs call in a child process and returns its result.
HRESULT InChildProcess(const std::function<HRESULT()>& call)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return E_FAIL;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const HRESULT hr = call();
        const ssize_t sent = ::write(channel[1], &hr, sizeof hr);
        ::_exit(sent == sizeof hr ? 0 : 1);
    }
    ::close(channel[1]);
    HRESULT hr = E_FAIL;
    if (::read(channel[0], &hr, sizeof hr) != sizeof hr)
        hr = E_FAIL;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return hr;
}

HRESULT Open(const std::u16string& path, DWORD mode, bool create, ComPtr<IStorage>* storage)
{
    return create ? StgCreateDocfile(path.c_str(), mode, storage->ReleaseAndGetAddressOf())
                  : StgOpenStorage(path.c_str(), mode, storage->ReleaseAndGetAddressOf());
}

struct SharingCase {
    const char* name;
    DWORD firstMode;
    bool firstCreates;
    DWORD secondMode;
    bool secondCreates;
    HRESULT expected;
};

constexpr DWORD kReadExclusive = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kTransactedReader = STGM_TRANSACTED | STGM_SHARE_DENY_WRITE;

const SharingCase kSharingCases[] = {
    {"WriterThenWriter", kOpenForWriting, false, kOpenForWriting, false, STG_E_LOCKVIOLATION},
    {"WriterThenReader", kOpenForWriting, false, kOpenReadOnly, false, STG_E_LOCKVIOLATION},
    {"ReaderThenWriter", kOpenReadOnly, false, kOpenForWriting, false, STG_E_LOCKVIOLATION},
    {"ReaderThenReader", kOpenReadOnly, false, kOpenReadOnly, false, S_OK},
    {"ReaderThenTransactedReader", kOpenReadOnly, false, kTransactedReader, false, S_OK},
    {"ExclusiveReaderThenReader", kReadExclusive, false, kOpenReadOnly, false, STG_E_LOCKVIOLATION},
    {"ReaderThenExclusiveReader", kOpenReadOnly, false, kReadExclusive, false, STG_E_LOCKVIOLATION},
    {"NewFileThenReader", kCreateTransacted, true, kOpenReadOnly, false, STG_E_LOCKVIOLATION},
    {"ReaderThenReplacingCreate", kOpenReadOnly, false, kCreateDirect, true, STG_E_LOCKVIOLATION},
};

class Sharing : public ::testing::TestWithParam<SharingCase> {
protected:
    void SetUp() override
    {
        path_ = temp_.path("shared.qzh");
        ComPtr<IStorage> root = CreateDocfile(path_, kCreateDirect);
        PutStream(root.Get(), u"@Header", Pattern(100, 3));
    }

    void ExpectContentKept()
    {
        ComPtr<IStorage> root = OpenDocfile(path_, kOpenReadOnly);
        ASSERT_TRUE(root);
        EXPECT_EQ(GetStream(root.Get(), u"@Header"), Pattern(100, 3));
    }

    TempFolder temp_;
    std::u16string path_;
};

TEST_P(Sharing, HoldsBetweenTwoOpensInOneProcess)
{
    const SharingCase& c = GetParam();
    ComPtr<IStorage> first;
    ASSERT_EQ(Open(path_, c.firstMode, c.firstCreates, &first), S_OK);
    if (c.firstCreates) {
        PutStream(first.Get(), u"@Header", Pattern(100, 3));
        ASSERT_EQ(first->Commit(STGC_DEFAULT), S_OK);
    }
    ComPtr<IStorage> second;
    EXPECT_EQ(Open(path_, c.secondMode, c.secondCreates, &second), c.expected);
    second.Reset();
    first.Reset();
    ExpectContentKept();
}

TEST_P(Sharing, HoldsBetweenProcesses)
{
    const SharingCase& c = GetParam();
    ComPtr<IStorage> first;
    ASSERT_EQ(Open(path_, c.firstMode, c.firstCreates, &first), S_OK);
    if (c.firstCreates) {
        PutStream(first.Get(), u"@Header", Pattern(100, 3));
        ASSERT_EQ(first->Commit(STGC_DEFAULT), S_OK);
    }
    const HRESULT hr = InChildProcess([&] {
        ComPtr<IStorage> second;
        return Open(path_, c.secondMode, c.secondCreates, &second);
    });
    EXPECT_EQ(hr, c.expected);
    first.Reset();
    ExpectContentKept();
}

INSTANTIATE_TEST_SUITE_P(Modes, Sharing, ::testing::ValuesIn(kSharingCases),
                         [](const ::testing::TestParamInfo<SharingCase>& info) { return std::string(info.param.name); });

TEST(SharingEnds, WithTheReleaseOfTheRoot)
{
    TempFolder temp;
    const std::u16string path = temp.path("released.qzh");
    ComPtr<IStorage> first = CreateDocfile(path, kCreateTransacted);
    ComPtr<IStream> stream;
    ASSERT_EQ(first->CreateStream(u"@Header", kElementCreate, stream.ReleaseAndGetAddressOf()), S_OK);
    first.Reset();
    // The stream outlives its root but keeps no hold on the file, and no longer works.
    ComPtr<IStorage> second;
    EXPECT_EQ(StgOpenStorage(path.c_str(), kOpenForWriting, second.ReleaseAndGetAddressOf()), S_OK);
    ULONG written = 0;
    EXPECT_EQ(stream->Write("x", 1, &written), STG_E_REVERTED);
}

// Where the program was started must not matter to an open: a file the user may read opens
// for reading, also from a working folder the user may not enter.
class ReadOnlyFile : public ::testing::TestWithParam<bool> {};

TEST_P(ReadOnlyFile, RefusesWritingAndOpensForReading)
{
    const bool sealedWorkingFolder = GetParam();
    TempFolder temp;
    const std::u16string path = temp.path("readonly.qzh");
    PutStream(CreateDocfile(path, kCreateDirect).Get(), u"@Header", Pattern(10, 1));
    ASSERT_TRUE(QFile::setPermissions(FromU16(path), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray sealed = QFile::encodeName(temp.folder() + "/sealed");
    ASSERT_TRUE(QDir().mkdir(QFile::decodeName(sealed)));
    if (::geteuid() == 0) {
        // File permissions do not bind the superuser: the opens run as the unprivileged user.
        ASSERT_TRUE(QFile::setPermissions(temp.folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                             | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                             | QFileDevice::ExeOther));
    }
    const auto tryOpen = [&](DWORD mode) {
        return InChildProcess([&] {
            if (sealedWorkingFolder && (::chdir(sealed.constData()) != 0 || ::chmod(sealed.constData(), 0) != 0))
                return E_FAIL;
            const bool root = ::geteuid() == 0;
            if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                return E_FAIL;
            ComPtr<IStorage> storage;
            const HRESULT hr = StgOpenStorage(path.c_str(), mode, storage.ReleaseAndGetAddressOf());
            // The next child enters the folder again (the superuser enters it in any case).
            if (sealedWorkingFolder && !root && ::chmod(sealed.constData(), 0700) != 0)
                return E_FAIL;
            return hr;
        });
    };
    EXPECT_EQ(tryOpen(kOpenForWriting), STG_E_ACCESSDENIED);
    EXPECT_EQ(tryOpen(kTransactedReader), S_OK);
    EXPECT_EQ(tryOpen(kOpenReadOnly), S_OK);
    // The folder goes away with the test's folder.
    ASSERT_TRUE(QFile::setPermissions(QFile::decodeName(sealed), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                     | QFileDevice::ExeOwner));
}

INSTANTIATE_TEST_SUITE_P(StartedFrom, ReadOnlyFile, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "AFolderTheUserMayNotEnter" : "AnyFolder");
});

void WriteBytes(const std::u16string& path, const QByteArray& bytes)
{
    QFile file(FromU16(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct OpenFailure {
    const char* name;
    std::function<void(const std::u16string& path)> prepare;
    DWORD mode;
    bool create;
    HRESULT expected;
};

const OpenFailure kOpenFailures[] = {
    {"MissingFile", [](const std::u16string&) {}, kOpenReadOnly, false, STG_E_FILENOTFOUND},
    {"PlainTextFile", [](const std::u16string& p) { WriteBytes(p, "Just some text, not a compound file."); },
     kOpenReadOnly, false, STG_E_FILEALREADYEXISTS},
    {"EmptyFile", [](const std::u16string& p) { WriteBytes(p, {}); }, kOpenForWriting, false, STG_E_FILEALREADYEXISTS},
    {"UnknownVersion",
     [](const std::u16string& p) {
         CreateDocfile(p, kCreateDirect);
         QByteArray bytes = FileBytes(p);
         bytes[0x1A] = 5;
         WriteBytes(p, bytes);
     },
     kOpenReadOnly, false, STG_E_INVALIDHEADER},
    {"CutShort",
     [](const std::u16string& p) {
         PutStream(CreateDocfile(p, kCreateDirect).Get(), u"big", Pattern(100000, 1));
         WriteBytes(p, FileBytes(p).left(1024));
     },
     kOpenReadOnly, false, STG_E_DOCFILECORRUPT},
    {"FolderInsteadOfFile", [](const std::u16string& p) { QDir().mkpath(FromU16(p)); }, kOpenReadOnly, false,
     STG_E_ACCESSDENIED},
    {"CreateOverExistingWithoutCreateFlag",
     [](const std::u16string& p) { PutStream(CreateDocfile(p, kCreateDirect).Get(), u"kept", Pattern(5, 1)); },
     STGM_READWRITE | STGM_SHARE_EXCLUSIVE, true, STG_E_FILEALREADYEXISTS},
    {"CreateForReading", [](const std::u16string&) {}, STGM_CREATE | STGM_READ | STGM_SHARE_EXCLUSIVE, true,
     STG_E_INVALIDFLAG},
    {"DirectWritingWithoutExclusiveSharing", [](const std::u16string&) {},
     STGM_CREATE | STGM_READWRITE | STGM_SHARE_DENY_WRITE, true, STG_E_INVALIDFLAG},
    {"DirectReadingWhileOthersMayWrite", [](const std::u16string& p) { CreateDocfile(p, kCreateDirect); },
     STGM_READ | STGM_SHARE_DENY_NONE, false, STG_E_INVALIDFLAG},
    {"UnknownFlag", [](const std::u16string& p) { CreateDocfile(p, kCreateDirect); }, kOpenReadOnly | 0x04000000,
     false, STG_E_INVALIDFLAG},
};

class OpenFailures : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(OpenFailures, GiveTheStorageError)
{
    const OpenFailure& c = GetParam();
    TempFolder temp;
    const std::u16string path = temp.path("file.qzh");
    c.prepare(path);
    const QByteArray before = QFileInfo(FromU16(path)).isFile() ? FileBytes(path) : QByteArray();
    ComPtr<IStorage> root;
    EXPECT_EQ(Open(path, c.mode, c.create, &root), c.expected);
    EXPECT_FALSE(root);
    if (!before.isEmpty()) {
        EXPECT_EQ(FileBytes(path), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenFailures, ::testing::ValuesIn(kOpenFailures),
                         [](const ::testing::TestParamInfo<OpenFailure>& info) { return std::string(info.param.name); });

TEST(OpenFailuresOnPaths, MissingFolderIsAPathNotFound)
{
    TempFolder temp;
    const std::u16string path = temp.path("no such folder/file.qzh");
    ComPtr<IStorage> root;
    EXPECT_EQ(StgOpenStorage(path.c_str(), kOpenReadOnly, root.ReleaseAndGetAddressOf()), STG_E_PATHNOTFOUND);
    EXPECT_EQ(StgCreateDocfile(path.c_str(), kCreateDirect, root.ReleaseAndGetAddressOf()), STG_E_PATHNOTFOUND);
}

} // namespace
} // namespace storagetest
