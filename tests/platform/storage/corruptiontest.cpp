// Damaged files give a storage error or whatever content is still readable; they never
// crash the reader or make it loop.
#include "storagetestsupport.h"

#include "storage/cfbformat.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace storagetest {
namespace {

namespace cfb = storage::cfb;

// Opens everything below storage, ignoring failures, and reads every stream to its end.
void WalkTolerantly(IStorage* storage, int depth)
{
    ComPtr<IEnumSTATSTG> elements;
    // Damage can link a storage back to one of its ancestors, so the recursion stops by depth: the
    // root counts as 0, and a call at depth 9 returns at once.
    if (depth > 8 || FAILED(storage->EnumElements(elements.ReleaseAndGetAddressOf())))
        return;
    STATSTG stat;
    while (elements->Next(1, &stat, nullptr) == S_OK) {
        if (stat.type == STGTY_STORAGE) {
            ComPtr<IStorage> child;
            if (SUCCEEDED(storage->OpenStorage(stat.pwcsName.c_str(), kElementRead, child.ReleaseAndGetAddressOf())))
                WalkTolerantly(child.Get(), depth + 1);
            continue;
        }
        ComPtr<IStream> stream;
        if (FAILED(storage->OpenStream(stat.pwcsName.c_str(), kElementRead, stream.ReleaseAndGetAddressOf())))
            continue;
        std::vector<char> buffer(65536);
        std::uint64_t total = 0;
        ULONG read = 0;
        while (SUCCEEDED(stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &read)) && read > 0)
            total += read;
        // A read that fails part way leaves the total below the listed size, which is allowed. A
        // total above it would mean the reader had followed a chain beyond the stream's length.
        EXPECT_LE(total, stat.cbSize.QuadPart);
    }
}

TEST(DamagedFiles, GiveAnErrorOrTheirReadableContent)
{
    TempFolder temp;
    const std::u16string path = temp.path("damaged.qzh");
    Tree tree;
    tree.storages = {u"A", u"A/B"};
    tree.streams = {{u"small", Pattern(300, 1)}, {u"A/mid", Pattern(9000, 2)}, {u"A/B/tiny", Pattern(20, 3)},
                    {u"big", Pattern(60000, 4)}, {u"A/B/more", Pattern(1000, 5)}};
    // The created storage is a temporary, released at the end of this statement, before the next
    // one reads the file's bytes.
    WriteTree(CreateDocfile(path, kCreateDirect).Get(), tree);
    const QByteArray original = FileBytes(path);

    // The bytes that steer a reader: the header and the FAT, directory and mini FAT sectors.
    const auto word = [&](int at) { return cfb::Get32(reinterpret_cast<const std::byte*>(original.constData()) + at); };
    // The header fills the first 512 bytes, so sector n starts at 512 * (n + 1): sector 0 at 512,
    // sector 2 at 1536.
    const std::vector<int> targets = {0, 512 * (int(word(0x4C)) + 1), 512 * (int(word(0x30)) + 1),
                                      512 * (int(word(0x3C)) + 1)};
    // The seed is fixed so that a failing round can be met again by running the same test.
    std::mt19937 random(99);
    const std::uint8_t specials[] = {0x00, 0xFF, 0xFE, 0xFD, 0xFC, 0x01, 0x7F};
    for (int round = 0; round < 400; ++round) {
        QByteArray damaged = original;
        // One to four bytes change: round 0 changes one, round 3 four and round 4 one again.
        const int changes = 1 + round % 4;
        for (int i = 0; i < changes; ++i) {
            const int at = targets[random() % targets.size()] + int(random() % 512);
            damaged[at] = static_cast<char>(random() % 2 ? specials[random() % std::size(specials)] : random() % 256);
        }
        QFile file(FromU16(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();
        // Declared inside the loop, so the file is closed again before the next round overwrites
        // it.
        ComPtr<IStorage> root;
        const HRESULT hr = StgOpenStorage(path.c_str(), kOpenReadOnly, root.ReleaseAndGetAddressOf());
        if (FAILED(hr)) {
            EXPECT_TRUE(hr == STG_E_DOCFILECORRUPT || hr == STG_E_INVALIDHEADER || hr == STG_E_FILEALREADYEXISTS)
                << std::hex << hr << " in round " << std::dec << round;
            continue;
        }
        WalkTolerantly(root.Get(), 0);
    }
}

} // namespace
} // namespace storagetest
