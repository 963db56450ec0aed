// A commit killed at any moment leaves the file with its old content or its new content.
#include "storagetestsupport.h"

#include "storage/comobject.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace storagetest {
namespace {

// The file's bytes for a child process that dies by SIGKILL at its killAt-th change of the
// file (a write, a resize or a flush), after writing part of that write: every state a
// kill can leave the file in is one of these. A write the kernel cuts short for a kill
// stops at a page boundary of the file, so the part written is cut back to one.
class DyingFile final : public storage::ComObject<ILockBytes, IID_ILockBytes> {
public:
    DyingFile(int fd, int killAt, double writtenPart) : fd_(fd), killAt_(killAt), writtenPart_(writtenPart) {}

    int changes() const { return changes_; }

    HRESULT ReadAt(ULARGE_INTEGER at, void* pv, ULONG cb, ULONG* pcbRead) override
    {
        const ssize_t n = ::pread(fd_, pv, cb, static_cast<off_t>(at.QuadPart));
        if (n < 0)
            return STG_E_READFAULT;
        if (pcbRead)
            *pcbRead = static_cast<ULONG>(n);
        return S_OK;
    }

    HRESULT WriteAt(ULARGE_INTEGER at, const void* pv, ULONG cb, ULONG* pcbWritten) override
    {
        if (changes_++ == killAt_) {
            constexpr std::uint64_t kPage = 4096;
            const std::uint64_t end = (at.QuadPart + static_cast<std::uint64_t>(cb * writtenPart_)) / kPage * kPage;
            if (end > at.QuadPart && ::pwrite(fd_, pv, end - at.QuadPart, static_cast<off_t>(at.QuadPart)) < 0)
                ::_exit(3);
            ::raise(SIGKILL);
        }
        if (::pwrite(fd_, pv, cb, static_cast<off_t>(at.QuadPart)) != static_cast<ssize_t>(cb))
            return STG_E_WRITEFAULT;
        if (pcbWritten)
            *pcbWritten = cb;
        return S_OK;
    }

    HRESULT Flush() override
    {
        dieHere();
        return ::fdatasync(fd_) == 0 ? S_OK : STG_E_WRITEFAULT;
    }

    HRESULT SetSize(ULARGE_INTEGER cb) override
    {
        dieHere();
        return ::ftruncate(fd_, static_cast<off_t>(cb.QuadPart)) == 0 ? S_OK : STG_E_WRITEFAULT;
    }

    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

    HRESULT Stat(STATSTG* stat, DWORD) override
    {
        *stat = STATSTG{};
        stat->type = STGTY_LOCKBYTES;
        stat->cbSize.QuadPart = static_cast<std::uint64_t>(::lseek(fd_, 0, SEEK_END));
        return S_OK;
    }

private:
    ~DyingFile() override { ::close(fd_); }

    void dieHere()
    {
        if (changes_++ == killAt_)
            ::raise(SIGKILL);
    }

    int fd_;
    int killAt_;
    double writtenPart_;
    int changes_ = 0;
};

Tree OldContent()
{
    Tree tree;
    tree.storages = {u"@Images-Individual", u"@Images-Individual/0001", u"@Details"};
    tree.streams[u"@Header"] = Pattern(60, 1);
    tree.streams[u"@Images-Individual/@List"] = Pattern(5000, 2);
    tree.streams[u"@Images-Individual/0001/Draft"] = Pattern(3000000, 3);
    tree.streams[u"@Details/Fields"] = Pattern(70000, 4);
    tree.streams[u"@Details/Tags"] = Pattern(10, 5);
    return tree;
}

// The new content: rewritten, grown, shrunk, added, renamed and removed elements.
void MakeNewContent(IStorage* root)
{
    PutStream(root, u"@Header", Pattern(64, 11));
    ComPtr<IStorage> images = OpenChild(root, u"@Images-Individual");
    ComPtr<IStorage> image = OpenChild(images.Get(), u"0001");
    PutStream(image.Get(), u"Draft", Pattern(3100000, 12));
    PutStream(image.Get(), u"Full", Pattern(1500000, 13));
    image.Reset();
    ASSERT_EQ(images->RenameElement(u"0001", u"0002"), S_OK);
    ComPtr<IStorage> details = OpenChild(root, u"@Details");
    ComPtr<IStream> fields;
    ASSERT_EQ(details->OpenStream(u"Fields", kElementWrite, fields.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(fields->SetSize(ULARGE_INTEGER{100}), S_OK);
    ASSERT_EQ(details->DestroyElement(u"Tags"), S_OK);
}

Tree NewContent()
{
    Tree tree;
    tree.storages = {u"@Images-Individual", u"@Images-Individual/0002", u"@Details"};
    tree.streams[u"@Header"] = Pattern(64, 11);
    tree.streams[u"@Images-Individual/@List"] = Pattern(5000, 2);
    tree.streams[u"@Images-Individual/0002/Draft"] = Pattern(3100000, 12);
    tree.streams[u"@Images-Individual/0002/Full"] = Pattern(1500000, 13);
    tree.streams[u"@Details/Fields"] = Pattern(70000, 4);
    tree.streams[u"@Details/Fields"].resize(100);
    return tree;
}

// Runs the change and its commit in a child process that dies as DyingFile says; returns
// the count of file changes the commit made when it was not killed, -1 when it was.
int CommitInChild(const std::u16string& path, int killAt, double writtenPart)
{
    return CountInChild([&] {
        const int fd = ::open(QFile::encodeName(FromU16(path)).constData(), O_RDWR);
        auto* file = new DyingFile(fd, killAt, writtenPart);
        ComPtr<ILockBytes> bytes;
        bytes.Attach(file);
        ComPtr<IStorage> root;
        if (StgOpenStorageOnILockBytes(bytes.Get(), kOpenForWriting, root.ReleaseAndGetAddressOf()) != S_OK)
            return -2;
        MakeNewContent(root.Get());
        return root->Commit(STGC_DEFAULT) == S_OK ? file->changes() : -2;
    });
}

void WriteFileBytes(const std::u16string& path, const QByteArray& bytes)
{
    QFile file(FromU16(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(KilledCommit, LeavesTheOldOrTheNewContent)
{
    TempFolder temp;
    const std::u16string path = temp.path("job.qzh");
    WriteTree(CreateDocfile(path, kCreateDirect).Get(), OldContent());
    const QByteArray old = FileBytes(path);

    // An undisturbed run counts the commit's changes of the file.
    const int changes = CommitInChild(path, -1, 0);
    ASSERT_GT(changes, 5);
    EXPECT_TRUE(ReadTree(OpenDocfile(path, kOpenReadOnly).Get()) == NewContent());

    // Sixty runs in all.
    ExpectOldOrNewAfterEachKill(
        path, changes, 60, 20240501, [&] { WriteFileBytes(path, old); },
        [&](int killAt, double part) { return CommitInChild(path, killAt, part); }, OldContent(), NewContent());
}

} // namespace
} // namespace storagetest
