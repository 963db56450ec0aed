/*
 * Writes trees of storages and streams, commits and releases them, then reopens them and expects
 * an equal tree. One suite puts a single stream of a chosen size below four nested storages; the
 * other puts many sizes side by side and varies whether the bytes lie in a file or in memory and
 * whether the storage is direct or transacted. In both, the writing root lives in an inner scope,
 * so the comparison sees what reached the backing and not the state of an open storage.
 */
#include "storagetestsupport.h"

#include "storage/hglobal.h"

#include <gtest/gtest.h>

#include <tuple>

namespace storagetest {
namespace {

const std::u16string kShortName = u"ß";
// 31 UTF-16 units are the most an element name can have: the directory entry has room for 32 with
// the closing null.
const std::u16string kLongName = u"Überlänge des Namens ÄÖÜ äöü ßé";
// Four storages deep, each with letters outside ASCII.
const std::u16string kFolder = u"Ebene 1/Ébène 2/Στάθμη 3/Уровень 4";

using SizeAndName = std::tuple<std::size_t, bool>;

class NestedStreamRoundTrip : public ::testing::TestWithParam<SizeAndName> {};

TEST_P(NestedStreamRoundTrip, ReadsBackWhatWasCommitted)
{
    const auto [size, longName] = GetParam();
    // Guards the literal itself: saved with letters and accents as separate characters, it would
    // be longer and no longer test the limit.
    ASSERT_EQ(kLongName.size(), 31u);
    Tree tree;
    tree.storages = {u"Ebene 1", u"Ebene 1/Ébène 2", u"Ebene 1/Ébène 2/Στάθμη 3", kFolder};
    tree.streams[kFolder + u"/" + (longName ? kLongName : kShortName)] = Pattern(size, 7);
    tree.streams[u"@Header"] = Pattern(10, 1);

    TempFolder temp;
    const std::u16string path = temp.path("nested.qzh");
    {
        // The scope ends this root before the reopen, which an exclusive writer still open would
        // make fail.
        ComPtr<IStorage> root = CreateDocfile(path, kCreateTransacted);
        ASSERT_TRUE(root);
        WriteTree(root.Get(), tree);
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    ComPtr<IStorage> reopened = OpenDocfile(path, kOpenReadOnly);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(ReadTree(reopened.Get()) == tree);
}

// The sizes sit around the format's borders: 64 bytes fill one small sector exactly, and 4096 is
// the first size kept in regular sectors. With 512-byte sectors, ten million bytes need 153 table
// sectors, more than the 109 the header can list.
INSTANTIATE_TEST_SUITE_P(Sizes, NestedStreamRoundTrip,
                         ::testing::Combine(::testing::Values(0, 1, 63, 64, 4095, 4096, 4097, 100000, 10000000),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<SizeAndName>& info) {
                             return "Bytes" + std::to_string(std::get<0>(info.param))
                                 + (std::get<1>(info.param) ? "LongName" : "ShortName");
                         });

// Streams of every size class side by side, through each kind of backing.
Tree MixedTree()
{
    Tree tree;
    tree.storages = {u"A", u"A/B", u"A/B/C", u"A/B/C/D"};
    const std::size_t sizes[] = {0, 1, 63, 64, 4095, 4096, 4097, 100000, 300000};
    std::uint32_t seed = 1;
    // The seed moves on with each stream, so two streams of the same size differ and a mix-up
    // between them shows in the comparison.
    for (std::size_t size : sizes) {
        const std::u16string name = U16(QString("s%1").arg(size));
        tree.streams[name] = Pattern(size, seed++);
        tree.streams[u"A/B/C/D/" + name] = Pattern(size, seed++);
    }
    return tree;
}

struct Backing {
    const char* name;
    DWORD createMode;
    bool inMemory;
};

class BackingRoundTrip : public ::testing::TestWithParam<Backing> {};

TEST_P(BackingRoundTrip, MixedSizesSurviveAReopen)
{
    const Backing& backing = GetParam();
    const Tree tree = MixedTree();
    TempFolder temp;
    const std::u16string path = temp.path("mixed.qzh");
    // Declared outside the scope because it holds the only copy of the bytes between the release
    // of the root and the reopen; a file backing leaves it null.
    ComPtr<ILockBytes> memory;
    {
        ComPtr<IStorage> root;
        if (backing.inMemory) {
            ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, true, memory.ReleaseAndGetAddressOf()), S_OK);
            ASSERT_EQ(StgCreateDocfileOnILockBytes(memory.Get(), backing.createMode, root.ReleaseAndGetAddressOf()), S_OK);
        } else {
            root = CreateDocfile(path, backing.createMode);
        }
        ASSERT_TRUE(root);
        WriteTree(root.Get(), tree);
        // Direct storages are committed too, and the call has to succeed for them as well.
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    ComPtr<IStorage> reopened;
    if (backing.inMemory)
        ASSERT_EQ(StgOpenStorageOnILockBytes(memory.Get(), STGM_SHARE_DENY_WRITE, reopened.ReleaseAndGetAddressOf()), S_OK);
    else
        reopened = OpenDocfile(path, kOpenReadOnly);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(ReadTree(reopened.Get()) == tree);
}

INSTANTIATE_TEST_SUITE_P(Backings, BackingRoundTrip,
                         ::testing::Values(Backing{"FileDirect", kCreateDirect, false},
                                           Backing{"FileTransacted", kCreateTransacted, false},
                                           Backing{"MemoryDirect", kCreateDirect, true},
                                           Backing{"MemoryTransacted", kCreateTransacted, true}),
                         [](const ::testing::TestParamInfo<Backing>& info) { return std::string(info.param.name); });

} // namespace
} // namespace storagetest
