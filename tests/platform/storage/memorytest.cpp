// Memory blocks under streams and compound files.
#include "storagetestsupport.h"

#include "storage/hglobal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace storagetest {
namespace {

// The bytes are copied out while the block is locked, so the result stays usable after the block
// is unlocked, grown or freed.
Bytes BlockBytes(HGLOBAL block)
{
    const auto* data = static_cast<const std::byte*>(GlobalLock(block));
    Bytes bytes(data, data + GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

TEST(HGlobalStream, ReadsTheBlockItIsGivenAndGrowsIt)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(block, nullptr);
    // The allocation flags do not ask for cleared memory, yet the four bytes are expected to be
    // zero: the allocator has to clear new blocks itself.
    EXPECT_EQ(BlockBytes(block), Bytes(4));
    std::memcpy(GlobalLock(block), "LUT!", 4);
    // GlobalUnlock answers FALSE when the lock count falls to zero, so FALSE is the good result
    // here. It also shows that BlockBytes gave back its own lock.
    EXPECT_FALSE(GlobalUnlock(block));
    {
        ComPtr<IStream> stream;
        // With false the stream does not free the block on its release, which is why the test can
        // look at it after the scope and must free it at the end.
        ASSERT_EQ(CreateStreamOnHGlobal(block, false, stream.ReleaseAndGetAddressOf()), S_OK);
        char text[4] = {};
        ULONG read = 0;
        ASSERT_EQ(stream->Read(text, 4, &read), S_OK);
        EXPECT_EQ(std::string(text, read), "LUT!");
        // The read left the position at 4, so these six bytes go to offsets 4 to 9 and the block
        // grows from 4 to 10 bytes.
        WriteAll(stream.Get(), Pattern(6, 1));
        HGLOBAL under = nullptr;
        ASSERT_EQ(GetHGlobalFromStream(stream.Get(), &under), S_OK);
        // Growing must keep the handle, since the caller still holds the old value.
        EXPECT_EQ(under, block);
    }
    // Not freed with the stream: the caller still owns it, with what was written.
    ASSERT_EQ(GlobalSize(block), 10u);
    const Bytes written = BlockBytes(block);
    EXPECT_EQ(Bytes(written.begin() + 4, written.end()), Pattern(6, 1));
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(HGlobalStream, GetHGlobalRefusesOtherStreams)
{
    TempFolder temp;
    ComPtr<IStorage> root = CreateDocfile(temp.path("other.qzh"), kCreateDirect);
    ComPtr<IStream> stream;
    ASSERT_EQ(root->CreateStream(u"s", kElementCreate, stream.ReleaseAndGetAddressOf()), S_OK);
    HGLOBAL block = nullptr;
    // This stream lives in a compound file on disk, so there is no memory block to hand out.
    EXPECT_EQ(GetHGlobalFromStream(stream.Get(), &block), E_INVALIDARG);
}

// The end of a write near the top of the 64-bit range would wrap to a small size and the
// copy would land outside the block; such a write is refused instead.
TEST(HGlobalLockBytes, RefusesAWriteWhoseEndPassesThe64BitRange)
{
    ComPtr<ILockBytes> lockBytes;
    ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, true, lockBytes.ReleaseAndGetAddressOf()), S_OK);
    ULARGE_INTEGER offset;
    // This is 2^64 - 2; four bytes more would wrap round to an end of 2.
    offset.QuadPart = ~std::uint64_t{0} - 1;
    // Starts at a value no write of four bytes could report, so the 0 below must come from the
    // call.
    ULONG written = 99;
    EXPECT_EQ(lockBytes->WriteAt(offset, "abcd", 4, &written), E_OUTOFMEMORY);
    EXPECT_EQ(written, 0u);
    STATSTG stat;
    ASSERT_EQ(lockBytes->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 0u);
}

TEST(CompoundFileInMemory, ReopensFromTheSameBlock)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 0);
    Tree tree;
    tree.storages = {u"@Images"};
    // The two sizes lie on either side of the 4096 bytes below which a compound file keeps streams
    // in its small sectors.
    tree.streams = {{u"@Header", Pattern(30, 1)}, {u"@Images/Page0", Pattern(70000, 2)}};
    {
        ComPtr<ILockBytes> bytes;
        ASSERT_EQ(CreateILockBytesOnHGlobal(block, false, bytes.ReleaseAndGetAddressOf()), S_OK);
        ComPtr<IStorage> root;
        // An empty byte array can be created on without STGM_CREATE; one with content not.
        ASSERT_EQ(StgCreateDocfileOnILockBytes(bytes.Get(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                               root.ReleaseAndGetAddressOf()),
                  S_OK);
        WriteTree(root.Get(), tree);
        // The root is released first, so the refusal that follows comes from the content in the
        // byte array, not from a storage still open on it.
        root.Reset();
        EXPECT_EQ(StgCreateDocfileOnILockBytes(bytes.Get(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                               root.ReleaseAndGetAddressOf()),
                  STG_E_FILEALREADYEXISTS);
        STATSTG stat;
        ASSERT_EQ(bytes->Stat(&stat, STATFLAG_NONAME), S_OK);
        EXPECT_EQ(stat.type, STGTY_LOCKBYTES);
        EXPECT_EQ(stat.cbSize.QuadPart, GlobalSize(block));
    }
    // A second byte array over a copy of the bytes, as a template read from a database is.
    const Bytes copy = BlockBytes(block);
    GlobalFree(block);
    HGLOBAL second = GlobalAlloc(GMEM_MOVEABLE, copy.size());
    std::memcpy(GlobalLock(second), copy.data(), copy.size());
    GlobalUnlock(second);
    ComPtr<ILockBytes> bytes;
    // This time the byte array owns the block and frees it, so the test has no GlobalFree for it.
    ASSERT_EQ(CreateILockBytesOnHGlobal(second, true, bytes.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IStorage> root;
    ASSERT_EQ(StgOpenStorageOnILockBytes(bytes.Get(), STGM_SHARE_DENY_WRITE, root.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(ReadTree(root.Get()) == tree);
    STATSTG stat;
    ASSERT_EQ(root->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(stat.type, STGTY_STORAGE);
    // STGM_READ is zero, so read access can only be seen by the absence of the write bits.
    EXPECT_EQ(stat.grfMode & STGM_READWRITE, 0u);
}

TEST(CompoundFileInMemory, BytesThatAreNoCompoundFileAreRefused)
{
    // 600 bytes are more than the 512 of a header, so the refusal is about what the block holds
    // and not about its length.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 600);
    ComPtr<ILockBytes> bytes;
    ASSERT_EQ(CreateILockBytesOnHGlobal(block, true, bytes.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IStorage> root;
    EXPECT_EQ(StgOpenStorageOnILockBytes(bytes.Get(), STGM_SHARE_DENY_WRITE, root.ReleaseAndGetAddressOf()),
              STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(StgOpenStorageOnILockBytes(nullptr, STGM_SHARE_DENY_WRITE, root.ReleaseAndGetAddressOf()),
              STG_E_INVALIDPOINTER);
}

} // namespace
} // namespace storagetest
