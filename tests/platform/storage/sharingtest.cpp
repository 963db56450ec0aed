#include "storagetestsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sys/stat.h>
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

// A read-only file refuses writing and opens for reading, wherever the program was started
// and however it names the file. File permissions bind everybody but the superuser, so as the
// superuser the opens run as the unprivileged user. The file is above/file/readonly.qzh in
// the test's folder; the child enters its working folder first, then closes what the case
// closes, then drops its privileges and opens.
struct ReadOnlyCase {
    const char* name;
    const char* workingFolder;  // below the test's folder; nullptr: where the test runs
    bool closeWorkingFolder;    // nobody may enter the working folder once the child is in it
    bool closeFolderAbove;      // nobody may pass the folder above the file's folder
    bool byName;                // the file is named from its own folder, not by its full path
    HRESULT reading;            // what the opens for reading answer
};

const ReadOnlyCase kReadOnlyCases[] = {
    {"AnyFolder", nullptr, false, false, false, S_OK},
    {"AFolderTheUserMayNotEnter", "/sealed", true, false, false, S_OK},
    {"ByNameFromItsFolder", "/above/file", false, false, true, S_OK},
    // The user may read a file that lies behind a folder closed to the user only through a
    // working folder inside it: its full path leads through the closed folder.
    {"ByNameBehindAFolderTheUserMayNotPass", "/above/file", false, true, true, S_OK},
    {"ByFullPathBehindAFolderTheUserMayNotPass", nullptr, false, true, false, STG_E_ACCESSDENIED},
};

// Names the case alone, so that the test's name is the same in every build.
void PrintTo(const ReadOnlyCase& c, std::ostream* out)
{
    *out << c.name;
}

// What the child answers when the user may not pass the folders above the test's folder (a
// temporary folder inside one that is closed to others): opens by full path show nothing.
constexpr HRESULT kTestFolderOutOfReach = S_FALSE;

class ReadOnlyFile : public ::testing::TestWithParam<ReadOnlyCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(temp_.folder()).mkpath(QStringLiteral("above/file")));
        ASSERT_TRUE(QDir(temp_.folder()).mkpath(QStringLiteral("sealed")));
        path_ = temp_.path(QStringLiteral("above/file/readonly.qzh"));
        PutStream(CreateDocfile(path_, kCreateDirect).Get(), u"@Header", Pattern(10, 1));
        ASSERT_TRUE(QFile::setPermissions(FromU16(path_), QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                              | QFileDevice::ReadOther));
        for (const QString& folder : {QString(), QStringLiteral("/above"), QStringLiteral("/above/file")})
            ASSERT_EQ(::chmod(Local(folder).constData(), 0755), 0);
    }

    QByteArray Local(const QString& below) const { return QFile::encodeName(temp_.folder() + below); }

    // Opens the file with mode in a child process set up as the case says.
    HRESULT TryOpen(DWORD mode) const
    {
        const ReadOnlyCase& c = GetParam();
        const QByteArray working = c.workingFolder ? Local(QString::fromLatin1(c.workingFolder)) : QByteArray();
        const QByteArray testFolder = Local(QString());
        const QByteArray above = Local(QStringLiteral("/above"));
        const std::u16string name = c.byName ? std::u16string(u"readonly.qzh") : path_;
        const HRESULT hr = InChildProcess([&] {
            if (!working.isEmpty() && ::chdir(working.constData()) != 0)
                return E_FAIL;
            if (c.closeWorkingFolder && ::chmod(working.constData(), 0) != 0)
                return E_FAIL;
            if (c.closeFolderAbove && ::chmod(above.constData(), 0) != 0)
                return E_FAIL;
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                return E_FAIL;
            if (!c.byName && ::access(testFolder.constData(), X_OK) != 0)
                return kTestFolderOutOfReach;
            ComPtr<IStorage> storage;
            return StgOpenStorage(name.c_str(), mode, storage.ReleaseAndGetAddressOf());
        });
        // The next child finds the folders as they were (the superuser could not be kept out).
        for (const QString& folder : {QStringLiteral("/above"), QStringLiteral("/sealed")})
            EXPECT_EQ(::chmod(Local(folder).constData(), 0755), 0) << folder.toStdString();
        return hr;
    }

    TempFolder temp_;
    std::u16string path_;
};

TEST_P(ReadOnlyFile, RefusesWritingAndOpensForReading)
{
    const HRESULT writing = TryOpen(kOpenForWriting);
    if (writing == kTestFolderOutOfReach)
        GTEST_SKIP() << "the unprivileged user may not reach " << temp_.folder().toStdString()
                     << ": a folder above it is closed to others";
    EXPECT_EQ(writing, STG_E_ACCESSDENIED);
    EXPECT_EQ(TryOpen(kTransactedReader), GetParam().reading);
    EXPECT_EQ(TryOpen(kOpenReadOnly), GetParam().reading);
}

INSTANTIATE_TEST_SUITE_P(StartedFrom, ReadOnlyFile, ::testing::ValuesIn(kReadOnlyCases),
                         [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.name); });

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
