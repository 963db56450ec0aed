/*
 * Gives the storage tests their known contents and their checks: it writes byte patterns and whole
 * trees into storages, reads them back as comparable values, and runs code in a child process that
 * may be killed. WriteTree and ReadTree form a round trip, splitting and joining paths at '/' and
 * leaving the bytes to PutStream, GetStream, WriteAll and ReadAll. ExpectOldOrNewAfterEachKill
 * uses ReadTree to judge a file after a kill. A failed ASSERT leaves just the helper it stands in,
 * and helpers with a result use EXPECT, so a calling test runs on after either.
 */
#include "storagetestsupport.h"

#include "support/killschedule.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace storagetest {

// Counts in UTF-16 code units, so a surrogate pair takes two and embedded nulls are kept.
std::u16string U16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

QString FromU16(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<int>(text.size()));
}

// A xorshift generator whose low byte is kept at each step. The same seed gives the same bytes,
// and a shorter pattern is a prefix of a longer one, which tests rely on when they cut streams.
// Zero would stay zero for good; the + 1 turns seed 0 into the state 1, whose first byte is 0x21.
Bytes Pattern(std::size_t size, std::uint32_t seed)
{
    Bytes bytes(size);
    std::uint32_t x = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = static_cast<std::byte>(x);
    }
    return bytes;
}

namespace {

// Fills an out parameter because ASSERT needs a void function. The prefix is empty or ends in '/',
// so "b" under "a/" is stored as "a/b".
void ReadTreeInto(IStorage* storage, const std::u16string& prefix, Tree& tree)
{
    ComPtr<IEnumSTATSTG> elements;
    ASSERT_EQ(storage->EnumElements(elements.ReleaseAndGetAddressOf()), S_OK);
    STATSTG stat;
    while (elements->Next(1, &stat, nullptr) == S_OK) {
        const std::u16string path = prefix + stat.pwcsName;
        if (stat.type == STGTY_STREAM) {
            tree.streams[path] = GetStream(storage, stat.pwcsName);
            EXPECT_EQ(tree.streams[path].size(), stat.cbSize.QuadPart);
        } else {
            // Recorded before going down, so that an empty storage still shows in the tree.
            tree.storages.insert(path);
            ComPtr<IStorage> child = OpenChild(storage, stat.pwcsName, kElementRead);
            ASSERT_TRUE(child);
            ReadTreeInto(child.Get(), path + u"/", tree);
        }
    }
}

} // namespace

Tree ReadTree(IStorage* storage)
{
    Tree tree;
    ReadTreeInto(storage, u"", tree);
    return tree;
}

void WriteTree(IStorage* storage, const Tree& tree)
{
    // Streams alone would bring their folders into being through Descend; this pass is what makes
    // storages that hold no stream.
    for (const std::u16string& path : tree.storages)
        Descend(storage, path);
    for (const auto& [path, data] : tree.streams) {
        const std::size_t slash = path.rfind(u'/');
        const std::u16string folder = slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
        const std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
        PutStream(Descend(storage, folder).Get(), name, data);
    }
}

void WriteAll(IStream* stream, const Bytes& data)
{
    ULONG written = 0;
    ASSERT_EQ(stream->Write(data.data(), static_cast<ULONG>(data.size()), &written), S_OK);
    ASSERT_EQ(written, data.size());
}

Bytes ReadAll(IStream* stream)
{
    STATSTG stat;
    EXPECT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    // One byte more than the reported size: the buffer of an empty stream still has an address,
    // and a stream that yields more than Stat claims comes back too long. For 100 bytes, 101 are
    // asked for and 100 are kept.
    Bytes data(static_cast<std::size_t>(stat.cbSize.QuadPart) + 1);
    ULONG read = 0;
    EXPECT_EQ(stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_SET, nullptr), S_OK);
    EXPECT_EQ(stream->Read(data.data(), static_cast<ULONG>(data.size()), &read), S_OK);
    data.resize(read);
    return data;
}

void PutStream(IStorage* storage, const std::u16string& name, const Bytes& data)
{
    ComPtr<IStream> stream;
    ASSERT_EQ(storage->CreateStream(name.c_str(), kElementCreate, stream.ReleaseAndGetAddressOf()), S_OK);
    WriteAll(stream.Get(), data);
}

// An empty result means an empty stream or a failed open; the second is also recorded as a test
// failure.
Bytes GetStream(IStorage* storage, const std::u16string& name)
{
    ComPtr<IStream> stream;
    const HRESULT hr = storage->OpenStream(name.c_str(), kElementRead, stream.ReleaseAndGetAddressOf());
    EXPECT_EQ(hr, S_OK);
    return SUCCEEDED(hr) ? ReadAll(stream.Get()) : Bytes{};
}

std::vector<std::u16string> ElementNames(IStorage* storage)
{
    std::vector<std::u16string> names;
    ComPtr<IEnumSTATSTG> elements;
    EXPECT_EQ(storage->EnumElements(elements.ReleaseAndGetAddressOf()), S_OK);
    STATSTG stat;
    while (elements && elements->Next(1, &stat, nullptr) == S_OK)
        names.push_back(stat.pwcsName);
    return names;
}

ComPtr<IStorage> CreateDocfile(const std::u16string& path, DWORD mode)
{
    ComPtr<IStorage> storage;
    EXPECT_EQ(StgCreateDocfile(path.c_str(), mode, storage.ReleaseAndGetAddressOf()), S_OK);
    return storage;
}

ComPtr<IStorage> OpenDocfile(const std::u16string& path, DWORD mode)
{
    ComPtr<IStorage> storage;
    EXPECT_EQ(StgOpenStorage(path.c_str(), mode, storage.ReleaseAndGetAddressOf()), S_OK);
    return storage;
}

ComPtr<IStorage> CreateChild(IStorage* parent, const std::u16string& name)
{
    ComPtr<IStorage> child;
    EXPECT_EQ(parent->CreateStorage(name.c_str(), kElementCreate, child.ReleaseAndGetAddressOf()), S_OK);
    return child;
}

ComPtr<IStorage> OpenChild(IStorage* parent, const std::u16string& name, DWORD mode)
{
    ComPtr<IStorage> child;
    EXPECT_EQ(parent->OpenStorage(name.c_str(), mode, child.ReleaseAndGetAddressOf()), S_OK);
    return child;
}

ComPtr<IStorage> Descend(IStorage* root, const std::u16string& folder)
{
    ComPtr<IStorage> current(root);
    std::size_t start = 0;
    while (start < folder.size()) {
        // Without a further slash, find gives npos and min turns it into the end. "a/b" yields "a"
        // with start 2, then "b" with start 4, which ends the loop.
        const std::size_t slash = std::min(folder.find(u'/', start), folder.size());
        const std::u16string name = folder.substr(start, slash - start);
        ComPtr<IStorage> child;
        // Opening comes first so that an existing storage keeps its content; kElementCreate
        // carries STGM_CREATE.
        if (FAILED(current->OpenStorage(name.c_str(), kElementWrite, child.ReleaseAndGetAddressOf()))) {
            EXPECT_EQ(current->CreateStorage(name.c_str(), kElementCreate, child.ReleaseAndGetAddressOf()), S_OK);
        }
        current = child;
        start = slash + 1;
    }
    return current;
}

QByteArray FileBytes(const std::u16string& path)
{
    QFile file(FromU16(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The count travels through a pipe, since the child's memory is its own; for the same reason, test
// failures recorded inside body do not reach the parent.
int CountInChild(const std::function<int()>& body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return -2;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // _exit skips the exit handlers and stream buffers inherited from the parent.
        const int count = body();
        ::_exit(::write(channel[1], &count, sizeof count) == sizeof count ? 0 : 1);
    }
    ::close(channel[1]);
    // With the parent's write end closed, a child that dies before writing makes read return 0
    // instead of blocking.
    int count = -2;
    if (::read(channel[0], &count, sizeof count) != sizeof count)
        count = -2;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checked after the read, so death by a signal overrides whatever count arrived.
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGKILL ? -1 : -2;
    return count;
}

void ExpectOldOrNewAfterEachKill(const std::u16string& path, int changes, std::size_t runs, unsigned seed,
                                 const std::function<void()>& restore, const std::function<int(int, double)>& kill,
                                 const Tree& oldTree, const Tree& newTree)
{
    int oldSeen = 0;
    int newSeen = 0;
    for (const auto& [killAt, part] : KillSchedule(changes, runs, seed)) {
        // The previous round may have left the new state in the file, so each round starts from
        // the old one.
        restore();
        ASSERT_EQ(kill(killAt, part), -1) << "change " << killAt;
        ComPtr<IStorage> root;
        ASSERT_EQ(StgOpenStorage(path.c_str(), STGM_SHARE_DENY_WRITE, root.ReleaseAndGetAddressOf()), S_OK)
            << "change " << killAt << ", part " << part;
        const Tree content = ReadTree(root.Get());
        if (content == oldTree)
            ++oldSeen;
        else if (content == newTree)
            ++newSeen;
        else
            ADD_FAILURE() << "neither the old nor the new content after a kill at change " << killAt << ", part "
                          << part;
    }
    // Both counters stay at 0 for an empty schedule, which therefore fails too.
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
}

std::u16string TempFolder::path(const QString& fileName) const
{
    return U16(dir_.filePath(fileName));
}

} // namespace storagetest
