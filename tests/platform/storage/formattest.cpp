// The bytes of the files, checked against the format (MS-CFB) rather than against this
// layer's own reader.
#include "storagetestsupport.h"

#include "storage/cfbformat.h"
#include "storage/directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace storagetest {
namespace {

namespace cfb = storage::cfb;

// The offset counts bytes, not words, and is not checked against the size of the array, so callers
// must keep it in range.
std::uint32_t Word(const QByteArray& bytes, int at)
{
    return cfb::Get32(reinterpret_cast<const std::byte*>(bytes.constData()) + at);
}

std::uint16_t Half(const QByteArray& bytes, int at)
{
    return cfb::Get16(reinterpret_cast<const std::byte*>(bytes.constData()) + at);
}

TEST(Layout, EmptyFileIsHeaderFatAndDirectory)
{
    TempFolder temp;
    const std::u16string path = temp.path("empty.qzh");
    CreateDocfile(path, kCreateDirect);
    const QByteArray bytes = FileBytes(path);
    // Header, one FAT sector and one directory sector, 512 bytes each. This is an assertion
    // because the reads below index into all three.
    ASSERT_EQ(bytes.size(), 3 * 512);
    EXPECT_EQ(bytes.left(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    EXPECT_EQ(bytes.mid(8, 16), QByteArray(16, '\0'));
    EXPECT_EQ(Half(bytes, 0x18), 0x003E);
    EXPECT_EQ(Half(bytes, 0x1A), 3);
    EXPECT_EQ(Half(bytes, 0x1C), 0xFFFE);
    // Sector sizes are stored as shifts: 1 << 9 is 512 for regular sectors, and 1 << 6 at 0x20 is
    // 64 for mini sectors.
    EXPECT_EQ(Half(bytes, 0x1E), 9);
    EXPECT_EQ(Half(bytes, 0x20), 6);
    // Version 3 files leave the count of directory sectors at zero, although this file has one;
    // the count after it is that of the FAT sectors.
    EXPECT_EQ(Word(bytes, 0x28), 0u);
    EXPECT_EQ(Word(bytes, 0x2C), 1u);
    EXPECT_EQ(Word(bytes, 0x38), 4096u);
    // With no stream there is no mini FAT, and with one FAT sector no DIFAT sector. Each of these
    // empty chains has ENDOFCHAIN as its first sector and a count of 0.
    EXPECT_EQ(Word(bytes, 0x3C), cfb::ENDOFCHAIN);
    EXPECT_EQ(Word(bytes, 0x40), 0u);
    EXPECT_EQ(Word(bytes, 0x44), cfb::ENDOFCHAIN);
    EXPECT_EQ(Word(bytes, 0x48), 0u);
    // The header lists the first 109 FAT sectors from 0x4C, which ends exactly at byte 512 (76 + 4
    // * 109). Entry 0 names the one FAT sector, so the free ones start at 1.
    for (int i = 1; i < 109; ++i)
        EXPECT_EQ(Word(bytes, 0x4C + 4 * i), cfb::FREESECT);

    const std::uint32_t fatSector = Word(bytes, 0x4C);
    const std::uint32_t directorySector = Word(bytes, 0x30);
    // The format does not say which of the two sectors comes first, so either order passes as long
    // as they are sectors 0 and 1 and differ.
    ASSERT_LT(fatSector, 2u);
    ASSERT_LT(directorySector, 2u);
    ASSERT_NE(fatSector, directorySector);
    // The header takes the place of one sector, so sector n starts at 512 * (n + 1): sector 0 at
    // 512, sector 1 at 1024.
    const int fat = 512 * (fatSector + 1);
    // The FAT describes its own sector with a special mark, while the directory is a chain of one
    // sector and so ends at once. The other 126 of the 128 entries are free.
    EXPECT_EQ(Word(bytes, fat + 4 * fatSector), cfb::FATSECT);
    EXPECT_EQ(Word(bytes, fat + 4 * directorySector), cfb::ENDOFCHAIN);
    for (int i = 2; i < 128; ++i)
        EXPECT_EQ(Word(bytes, fat + 4 * i), cfb::FREESECT);

    const int root = 512 * (directorySector + 1);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + root)), "Root Entry");
    // The length is in bytes and counts the terminator: (10 + 1) * 2 = 22 for "Root Entry".
    EXPECT_EQ(Half(bytes, root + 0x40), 22);
    // Type 5 is the root storage and colour 1 is black. The three links after them are left
    // sibling, right sibling and child, none of which an empty root has.
    EXPECT_EQ(bytes[root + 0x42], '\x05');
    EXPECT_EQ(bytes[root + 0x43], '\x01');
    EXPECT_EQ(Word(bytes, root + 0x44), cfb::NOSTREAM);
    EXPECT_EQ(Word(bytes, root + 0x48), cfb::NOSTREAM);
    EXPECT_EQ(Word(bytes, root + 0x4C), cfb::NOSTREAM);
    EXPECT_EQ(Word(bytes, root + 0x74), cfb::ENDOFCHAIN);
    // A 512-byte sector holds four 128-byte entries, and the root is the first. Unused ones are
    // zero except for their links, which must be NOSTREAM because 0 would point at the root.
    for (int unused = 1; unused < 4; ++unused) {
        const int entry = root + 128 * unused;
        EXPECT_EQ(bytes.mid(entry, 0x44), QByteArray(0x44, '\0'));
        EXPECT_EQ(Word(bytes, entry + 0x44), cfb::NOSTREAM);
        EXPECT_EQ(Word(bytes, entry + 0x4C), cfb::NOSTREAM);
    }
}

struct NameOrder {
    const char16_t* a;
    const char16_t* b;
    int expected;
};

class NameComparison : public ::testing::TestWithParam<NameOrder> {};

TEST_P(NameComparison, FollowsTheFormatsOrder)
{
    const int result = cfb::CompareNames(GetParam().a, GetParam().b);
    // Reduces the result to -1, 0 or 1, since a comparison promises no more than its sign.
    EXPECT_EQ((result > 0) - (result < 0), GetParam().expected);
}

// The shorter name comes first whatever its letters, so "zz" precedes "aaa". Names of equal length
// compare by upper-case letters: "_" (0x5F) follows "A" (0x41), although it would precede a
// lower-case "a" (0x61).
INSTANTIATE_TEST_SUITE_P(Pairs, NameComparison,
                         ::testing::Values(NameOrder{u"a", u"B", -1}, NameOrder{u"B", u"a", 1},
                                           NameOrder{u"zz", u"aaa", -1}, NameOrder{u"abc", u"ABC", 0},
                                           NameOrder{u"é", u"É", 0}, NameOrder{u"Z", u"é", -1},
                                           NameOrder{u"@Header", u"@Images", -1}, NameOrder{u"ω", u"Ω", 0},
                                           NameOrder{u"_", u"a", 1}));

// Checks one storage's tree in raw directory bytes: sorted, red-black, every child once.
struct TreeCheck {
    // Both vectors are held by reference and must outlive the check.
    const std::vector<cfb::DirectoryEntry>& entries;
    const std::vector<std::byte>& bytes;
    // Filled by walk as it goes, so it is complete only after a walk from the top of the tree, and
    // a second walk would append to it.
    std::vector<std::uint32_t> inOrder;

    std::uint32_t field(std::uint32_t sid, std::size_t at) const { return cfb::Get32(bytes.data() + 128 * sid + at); }
    // The colour byte is 0 for red and 1 for black.
    bool red(std::uint32_t sid) const { return std::to_integer<int>(bytes[128 * sid + 0x43]) == 0; }

    // The black height of the subtree; -1 when a rule is broken.
    int walk(std::uint32_t sid, bool parentRed)
    {
        // An empty subtree counts 1, so a sound tree gives a positive height: a single black node
        // returns 2.
        if (sid == cfb::NOSTREAM)
            return 1;
        if (parentRed && red(sid))
            return -1;
        const int left = walk(field(sid, 0x44), red(sid));
        // Added between the two subtrees, which makes the list come out in the order the tree
        // sorts its names.
        inOrder.push_back(sid);
        const int right = walk(field(sid, 0x48), red(sid));
        // A broken right side needs no test of its own: left is at least 1 here, so a right of -1
        // already differs from it.
        if (left < 0 || left != right)
            return -1;
        return left + (red(sid) ? 0 : 1);
    }
};

class RedBlackLayout : public ::testing::TestWithParam<int> {};

TEST_P(RedBlackLayout, KeepsTheRulesForAnyNumberOfChildren)
{
    std::vector<cfb::DirectoryEntry> entries(1);
    entries[0].type = cfb::EntryType::Root;
    entries[0].name = u"Root Entry";
    // 7919 shares no factor with 1000, so the numbers do not repeat below 1000 children. They also
    // come out of order: n0, n919, n838 and so on.
    for (int i = 0; i < GetParam(); ++i) {
        cfb::DirectoryEntry e;
        e.type = cfb::EntryType::Stream;
        // Names of mixed lengths, so that length and letters both decide the order.
        e.name = U16(QString("n%1").arg((i * 7919) % 1000));
        entries.push_back(e);
        // The root is entry 0, so child i sits at index i + 1.
        entries[0].children.push_back(static_cast<std::uint32_t>(i + 1));
    }
    // The walk's result is compared with this list, so it has to be in the format's order before
    // the directory is serialized.
    std::sort(entries[0].children.begin(), entries[0].children.end(),
              [&](std::uint32_t a, std::uint32_t b) { return cfb::CompareNames(entries[a].name, entries[b].name) < 0; });
    const std::vector<std::byte> bytes = cfb::SerializeDirectory(entries, 512);
    ASSERT_EQ(bytes.size() % 512, 0u);

    TreeCheck check{entries, bytes, {}};
    const std::uint32_t top = check.field(0, 0x4C);
    // Checked apart from the walk, which starts with parentRed false and so would accept a red
    // top.
    EXPECT_FALSE(check.red(top));
    EXPECT_GT(check.walk(top, false), 0);
    EXPECT_EQ(check.inOrder, entries[0].children);
    // And the reader finds the same children in the same order.
    EXPECT_EQ(cfb::ParseDirectory(bytes, 3)[0].children, entries[0].children);
}

INSTANTIATE_TEST_SUITE_P(Counts, RedBlackLayout, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 33, 100, 257));

// The directory stream of a small file (one FAT sector, version 3), followed through the FAT.
std::vector<std::byte> DirectoryBytes(const QByteArray& file)
{
    const auto sector = [&](std::uint32_t n) { return file.constData() + 512 * (n + 1); };
    // Only the first FAT sector is followed, which covers 128 sectors. The 150 one-byte streams of
    // the caller need about 60: 38 for the directory, 19 for the mini stream, 2 for the mini FAT
    // and 1 for the FAT.
    const std::uint32_t fat = Word(file, 0x4C);
    std::vector<std::byte> bytes;
    for (std::uint32_t n = Word(file, 0x30); n != cfb::ENDOFCHAIN;
         n = cfb::Get32(reinterpret_cast<const std::byte*>(sector(fat)) + 4 * n)) {
        const auto* at = reinterpret_cast<const std::byte*>(sector(n));
        bytes.insert(bytes.end(), at, at + 512);
    }
    return bytes;
}

// A storage of many children takes them unsorted and sorts them as the file is written: its
// tree on disk must be in name order like any other.
TEST(RedBlackLayout, AStorageFilledOutOfOrderIsWrittenAsASortedTree)
{
    TempFolder temp;
    const std::u16string path = temp.path("many.qzh");
    {
        // The storage is released at the end of the block, before the bytes of the file are read.
        ComPtr<IStorage> root = CreateDocfile(path, kCreateDirect);
        for (int i = 0; i < 150; ++i)
            PutStream(root.Get(), U16(QString("n%1").arg((i * 7919) % 1000)), Pattern(1, 1));
    }
    const std::vector<std::byte> bytes = DirectoryBytes(FileBytes(path));
    const std::vector<cfb::DirectoryEntry> entries = cfb::ParseDirectory(bytes, 3);
    TreeCheck check{entries, bytes, {}};
    EXPECT_GT(check.walk(check.field(0, 0x4C), false), 0);
    // The sorted check below would also pass on a tree that had lost children, so the count is
    // settled first.
    ASSERT_EQ(check.inOrder.size(), 150u);
    EXPECT_TRUE(std::is_sorted(check.inOrder.begin(), check.inOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
        return cfb::CompareNames(entries[a].name, entries[b].name) < 0;
    }));
}

// A storage of many children read from a file is searched in name order at first and by its
// hashed names once searched often: either way each child is found by its name in any case,
// and a name it lacks is not.
TEST(RedBlackLayout, ManyChildrenAreFoundBeforeAndAfterTheirNamesAreHashed)
{
    TempFolder temp;
    const std::u16string path = temp.path("many.qzh");
    {
        ComPtr<IStorage> root = CreateDocfile(path, kCreateDirect);
        // Each stream gets a pattern seeded with its own number, so a lookup that lands on the
        // wrong child shows in the content.
        for (int i = 0; i < 150; ++i)
            PutStream(root.Get(), U16(QString("n%1").arg(i)), Pattern(3, static_cast<std::uint32_t>(i)));
    }
    ComPtr<IStorage> root = OpenDocfile(path, kOpenReadOnly);
    // The first round asks for the names as written, the second for N0 to N149 in upper case. Each
    // round starts with n150, the first number not used, which must stay unfound in both.
    for (int round = 0; round < 2; ++round) {
        ComPtr<IStream> missing;
        EXPECT_EQ(root->OpenStream(u"n150", kElementRead, missing.ReleaseAndGetAddressOf()), STG_E_FILENOTFOUND);
        for (int i = 0; i < 150; ++i) {
            const QString name = round == 0 ? QString("n%1").arg(i) : QString("N%1").arg(i);
            EXPECT_EQ(GetStream(root.Get(), U16(name)), Pattern(3, static_cast<std::uint32_t>(i))) << name.toStdString();
        }
    }
}

TEST(Difat, FilesPastHundredAndNineFatSectorsListTheRestInDifatSectors)
{
    TempFolder temp;
    const std::u16string path = temp.path("large.qzh");
    // 12000000 bytes fill 23438 sectors, and at 128 entries per FAT sector that takes at least 184
    // of them: 109 listed in the header, the other 75 or so in one DIFAT sector, which has room
    // for 127.
    const Bytes large = Pattern(12000000, 3);
    {
        ComPtr<IStorage> root = CreateDocfile(path, kCreateTransacted);
        PutStream(root.Get(), u"large", large);
        PutStream(root.Get(), u"small", Pattern(100, 4));
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    QByteArray bytes = FileBytes(path);
    const std::uint32_t fatSectors = Word(bytes, 0x2C);
    EXPECT_GT(fatSectors, 109u);
    EXPECT_EQ(Word(bytes, 0x48), 1u);
    const std::uint32_t difat = Word(bytes, 0x44);
    ASSERT_NE(difat, cfb::ENDOFCHAIN);
    const int difatAt = 512 * (int(difat) + 1);
    // The last word of a DIFAT sector links to the next one, which leaves 127 entries; those after
    // the listed FAT sectors must be free.
    EXPECT_EQ(Word(bytes, difatAt + 508), cfb::ENDOFCHAIN);
    for (std::uint32_t i = fatSectors - 109; i < 127; ++i)
        EXPECT_EQ(Word(bytes, difatAt + 4 * i), cfb::FREESECT);
    {
        ComPtr<IStorage> root = OpenDocfile(path, kOpenForWriting);
        EXPECT_EQ(GetStream(root.Get(), u"large"), large);
        // Shrinking gives the DIFAT up again, and the file its space. The first commit has to
        // place the new tables past all the sectors the old state used, at the end of the
        // file; the next one moves them down into the space the first one freed.
        ComPtr<IStream> stream;
        ASSERT_EQ(root->OpenStream(u"large", kElementWrite, stream.ReleaseAndGetAddressOf()), S_OK);
        // 5000 is above the 4096-byte cutoff, so the stream stays in regular sectors and does not
        // move to the mini stream.
        ASSERT_EQ(stream->SetSize(ULARGE_INTEGER{5000}), S_OK);
        stream.Reset();
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        // Writes the same content again to give the second commit something to do.
        PutStream(root.Get(), u"small", Pattern(100, 4));
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    bytes = FileBytes(path);
    EXPECT_EQ(Word(bytes, 0x48), 0u);
    EXPECT_EQ(Word(bytes, 0x44), cfb::ENDOFCHAIN);
    // What is left needs about 15 sectors with the header, some 7700 bytes, so the limit allows
    // slack but not the 12 MB of before.
    EXPECT_LT(bytes.size(), 20000);
    ComPtr<IStorage> root = OpenDocfile(path, kOpenReadOnly);
    EXPECT_EQ(GetStream(root.Get(), u"large"), Bytes(large.begin(), large.begin() + 5000));
    EXPECT_EQ(GetStream(root.Get(), u"small"), Pattern(100, 4));
}

// The version and shift are compared only when creation succeeds, so the refused size leaves them
// at 0.
struct SectorCase {
    const char* name;
    std::uint32_t sectorSize;
    HRESULT result;
    std::uint16_t majorVersion;
    std::uint16_t sectorShift;
};

class SectorOptions : public ::testing::TestWithParam<SectorCase> {};

// The options choose the file's version; an existing file is never replaced without
// STGM_CREATE.
TEST_P(SectorOptions, ChooseTheVersionOfTheFile)
{
    TempFolder temp;
    const std::u16string path = temp.path("options.zqw");
    const STGOPTIONS options{1, 0, GetParam().sectorSize};
    constexpr DWORD kCreateNew = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    ComPtr<IStorage> root;
    ASSERT_EQ(StgCreateStorageEx(path.c_str(), kCreateNew, options, root.ReleaseAndGetAddressOf()),
              GetParam().result);
    if (FAILED(GetParam().result))
        return;
    // Lets go of the exclusively opened file, so that the second creation is refused because the
    // file exists and not because it is in use.
    root = {};
    const QByteArray bytes = FileBytes(path);
    EXPECT_EQ(Half(bytes, 0x1A), GetParam().majorVersion);
    EXPECT_EQ(Half(bytes, 0x1E), GetParam().sectorShift);
    EXPECT_EQ(StgCreateStorageEx(path.c_str(), kCreateNew, options, root.ReleaseAndGetAddressOf()),
              STG_E_FILEALREADYEXISTS);
    // The refused creation must not have truncated or rewritten the file.
    EXPECT_EQ(FileBytes(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SectorOptions,
                         ::testing::Values(SectorCase{"Small", 512, S_OK, 3, 9}, SectorCase{"Large", 4096, S_OK, 4, 12},
                                           SectorCase{"Other", 1024, STG_E_INVALIDPARAMETER, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace storagetest
