/*
 * Checks when changes to a compound file reach the disk, in transacted and in direct mode. The
 * Transaction tests start from a file holding the Committed tree, change it through a root
 * storage, then commit, revert or just release that root. The outcome is judged in two ways: by
 * the raw bytes of the file against before_, and by the tree read after reopening. Root storages
 * are released before the file is opened again.
 */
#include "storagetestsupport.h"

#include <gtest/gtest.h>

namespace storagetest {
namespace {

// Storages are listed by themselves, parents included, because ReadTree records them and the
// comparison covers both sets. Two streams are below and two above 4096 bytes, the size under
// which compound files usually keep streams in the mini stream.
Tree Committed()
{
    Tree tree;
    tree.storages = {u"@Images-Individual", u"@Images-Individual/0001"};
    tree.streams[u"@Header"] = Pattern(60, 1);
    tree.streams[u"@Notes"] = Pattern(20000, 2);
    tree.streams[u"@Images-Individual/@List"] = Pattern(3000, 3);
    tree.streams[u"@Images-Individual/0001/Draft"] = Pattern(150000, 4);
    return tree;
}

// Changes of every kind, none of them committed by this function.
void ChangeEverything(IStorage* root)
{
    PutStream(root, u"@Header", Pattern(80, 9));
    PutStream(root, u"@Added", Pattern(1000000, 9));
    ASSERT_EQ(root->DestroyElement(u"@Notes"), S_OK);
    ASSERT_EQ(root->RenameElement(u"@Images-Individual", u"@Images-Group"), S_OK);
    // Opening by the new name also shows that the rename is visible inside the transaction at
    // once.
    ComPtr<IStorage> images = OpenChild(root, u"@Images-Group");
    ComPtr<IStream> list;
    ASSERT_EQ(images->OpenStream(u"@List", kElementWrite, list.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(list->SetSize(ULARGE_INTEGER{10}), S_OK);
    // A Tree does not hold class ids, so a test that cares about this change has to ask Stat for
    // it.
    ASSERT_EQ(images->SetClass(IID_IStorage), S_OK);
}

class Transaction : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = temp_.path("job.qzh");
        // Direct mode, so the tree is in the file without a Commit.
        ComPtr<IStorage> root = CreateDocfile(path_, kCreateDirect);
        WriteTree(root.Get(), Committed());
        // Closes the file first, so that before_ holds its final bytes.
        root.Reset();
        before_ = FileBytes(path_);
    }

    TempFolder temp_;
    std::u16string path_;
    QByteArray before_;
};

TEST_F(Transaction, NothingReachesTheFileBeforeCommit)
{
    ComPtr<IStorage> root = OpenDocfile(path_, kOpenForWriting);
    ChangeEverything(root.Get());
    // New sectors may already lie past the file's end, where no committed byte is; the
    // committed bytes are as they were, and what lies past them goes with the transaction.
    EXPECT_EQ(FileBytes(path_).left(before_.size()), before_);
    root.Reset();
    // Compares the whole file this time, so its length must be back as well.
    EXPECT_EQ(FileBytes(path_), before_);
    EXPECT_TRUE(ReadTree(OpenDocfile(path_, kOpenReadOnly).Get()) == Committed());
}

TEST_F(Transaction, RevertGoesBackToTheCommittedState)
{
    ComPtr<IStorage> root = OpenDocfile(path_, kOpenForWriting);
    ChangeEverything(root.Get());
    ASSERT_EQ(root->Revert(), S_OK);
    EXPECT_TRUE(ReadTree(root.Get()) == Committed());
    EXPECT_EQ(FileBytes(path_), before_);
    // The storage goes on working after the revert.
    PutStream(root.Get(), u"@Later", Pattern(5, 5));
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    root.Reset();
    // Built from the old tree plus the one late stream: a reverted change that slipped into the
    // later commit would show up here.
    Tree expected = Committed();
    expected.streams[u"@Later"] = Pattern(5, 5);
    EXPECT_TRUE(ReadTree(OpenDocfile(path_, kOpenReadOnly).Get()) == expected);
}

TEST_F(Transaction, CommitWritesEveryChange)
{
    Tree expected;
    {
        ComPtr<IStorage> root = OpenDocfile(path_, kOpenForWriting);
        ChangeEverything(root.Get());
        // Taken through the open transaction, so the reopened file is compared with what the
        // writer itself saw before committing.
        expected = ReadTree(root.Get());
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    EXPECT_NE(FileBytes(path_), before_);
    ComPtr<IStorage> reopened = OpenDocfile(path_, kOpenReadOnly);
    EXPECT_TRUE(ReadTree(reopened.Get()) == expected);
    STATSTG stat;
    ASSERT_EQ(OpenChild(reopened.Get(), u"@Images-Group", kElementRead)->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.clsid, IID_IStorage);
}

TEST_F(Transaction, OpenElementsKeepWorkingAcrossCommits)
{
    ComPtr<IStorage> root = OpenDocfile(path_, kOpenForWriting);
    ComPtr<IStream> notes;
    ASSERT_EQ(root->OpenStream(u"@Notes", kElementWrite, notes.ReleaseAndGetAddressOf()), S_OK);
    WriteAll(notes.Get(), Pattern(100, 7));
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    // Neither the stream nor its pointer is reset by the commit, so these bytes land at 100 to
    // 199, behind the first hundred.
    WriteAll(notes.Get(), Pattern(100, 8));
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    notes.Reset();
    root.Reset();
    // The rest of the 20000 bytes must survive, since writing into an open stream does not cut it.
    Bytes expected = Committed().streams[u"@Notes"];
    std::copy_n(Pattern(100, 7).begin(), 100, expected.begin());
    std::copy_n(Pattern(100, 8).begin(), 100, expected.begin() + 100);
    EXPECT_EQ(GetStream(OpenDocfile(path_, kOpenReadOnly).Get(), u"@Notes"), expected);
}

TEST_F(Transaction, RevertEndsElementsOpenedBefore)
{
    ComPtr<IStorage> root = OpenDocfile(path_, kOpenForWriting);
    ComPtr<IStorage> images = OpenChild(root.Get(), u"@Images-Individual");
    ComPtr<IStream> header;
    ASSERT_EQ(root->OpenStream(u"@Header", kElementWrite, header.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(root->Revert(), S_OK);
    char byte = 0;
    ULONG read = 0;
    // header and images are still referenced here; the revert alone has to make them unusable, for
    // streams and storages alike.
    EXPECT_EQ(header->Read(&byte, 1, &read), STG_E_REVERTED);
    STATSTG stat;
    EXPECT_EQ(images->Stat(&stat, STATFLAG_NONAME), STG_E_REVERTED);
    // What the reverted objects held is free to be opened again.
    EXPECT_EQ(GetStream(root.Get(), u"@Header"), Committed().streams[u"@Header"]);
    EXPECT_TRUE(OpenChild(root.Get(), u"@Images-Individual"));
}

TEST(NewTransactedFile, IsAnEmptyCompoundFileUntilCommitted)
{
    TempFolder temp;
    const std::u16string path = temp.path("new.qzh");
    {
        ComPtr<IStorage> root = CreateDocfile(path, kCreateTransacted);
        // Without a Commit, leaving the block drops this tree, yet the file must still open as a
        // valid storage.
        WriteTree(root.Get(), Committed());
    }
    ComPtr<IStorage> reopened = OpenDocfile(path, kOpenReadOnly);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(ElementNames(reopened.Get()).empty());
}

TEST(DirectMode, ChangesReachTheFileWithoutCommitAndRevertKeepsThem)
{
    TempFolder temp;
    const std::u16string path = temp.path("direct.qzh");
    {
        ComPtr<IStorage> root = CreateDocfile(path, kCreateDirect);
        WriteTree(root.Get(), Committed());
        // In direct mode Revert succeeds but has nothing to undo, so the tree is the same through
        // the open root and after reopening.
        EXPECT_EQ(root->Revert(), S_OK);
        EXPECT_TRUE(ReadTree(root.Get()) == Committed());
    }
    EXPECT_TRUE(ReadTree(OpenDocfile(path, kOpenReadOnly).Get()) == Committed());
}

} // namespace
} // namespace storagetest
