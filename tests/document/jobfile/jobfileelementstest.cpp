// Whether a job file holds an element decides whether its reader runs at all: an element that
// is there but does not open must reach its reader, never pass for absent.
#include "document/jobfile/jobfilestorage.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Each test gets a fresh file whose root stays open and holds one storage, "@Details", and one
// stream, "@Header".
class JobFileElements : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_EQ(jobfile::CreateJobFile(folder.filePath(QStringLiteral("job.qzh")), false, root), S_OK);
        // The two element pointers are local to the set-up, so both elements are closed again when
        // a test begins and can be opened exclusively there.
        ComPtr<IStorage> storage;
        ASSERT_EQ(root->CreateStorage(jobfile::Utf16(QStringLiteral("@Details")), STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                                      storage.ReleaseAndGetAddressOf()),
                  S_OK);
        ComPtr<IStream> stream;
        ASSERT_EQ(root->CreateStream(jobfile::Utf16(QStringLiteral("@Header")), STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                                     stream.ReleaseAndGetAddressOf()),
                  S_OK);
    }

    // Declared before the root, so it is destroyed after it: the file is released before its
    // folder is deleted.
    QTemporaryDir folder;
    ComPtr<IStorage> root;
};

TEST_F(JobFileElements, AreAbsentOnlyWhenTheFileHoldsNoElementOfThatKindAndName)
{
    EXPECT_TRUE(jobfile::StorageExists(root.Get(), QStringLiteral("@Details")));
    EXPECT_TRUE(jobfile::StreamExists(root.Get(), QStringLiteral("@Header")));
    EXPECT_FALSE(jobfile::StorageExists(root.Get(), QStringLiteral("@Images")));
    EXPECT_FALSE(jobfile::StreamExists(root.Get(), QStringLiteral("@Notes")));
    // A stream is no storage, and the other way round.
    EXPECT_FALSE(jobfile::StorageExists(root.Get(), QStringLiteral("@Header")));
    EXPECT_FALSE(jobfile::StreamExists(root.Get(), QStringLiteral("@Details")));
    // Without a root there is nothing to look in, and the answer is false instead of a crash.
    EXPECT_FALSE(jobfile::StorageExists(nullptr, QStringLiteral("@Details")));
    EXPECT_FALSE(jobfile::StreamExists(nullptr, QStringLiteral("@Header")));
}

TEST_F(JobFileElements, ThatAreThereButDoNotOpenCountAsThere)
{
    // While this exclusive handle is held, opening "@Details" a second time fails. A check that
    // tried to open the element would take that for absence, so the answer has to come from
    // somewhere other than an open. Both handles must live until the last check.
    ComPtr<IStorage> held;
    ASSERT_EQ(root->OpenStorage(jobfile::Utf16(QStringLiteral("@Details")), STGM_SHARE_EXCLUSIVE | STGM_READ,
                                held.ReleaseAndGetAddressOf()),
              S_OK);
    ComPtr<IStream> heldStream;
    ASSERT_EQ(root->OpenStream(jobfile::Utf16(QStringLiteral("@Header")), STGM_SHARE_EXCLUSIVE | STGM_READ,
                               heldStream.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_TRUE(jobfile::StorageExists(root.Get(), QStringLiteral("@Details")));
    EXPECT_TRUE(jobfile::StreamExists(root.Get(), QStringLiteral("@Header")));
}

} // namespace
