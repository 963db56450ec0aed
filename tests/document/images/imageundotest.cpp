// The chroma-key undo history over the real back ends, a job file and an SQL job: what is
// recorded, what Undo and Redo restore and in which order, and the document's image commands
// each kind enables.

#include "document/images/imagesets.h"
#include "document/jobfile/jobfileimagefixture.h"
#include "document/sqlbackend/sqlimagejob.h"
#include "jobkindnames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Settings told apart by n.
ImageChromaKey Keyed(int n)
{
    ImageChromaKey key;
    key.isOn = true;
    key.keyColor = 1;
    key.angleA = static_cast<std::int16_t>(n);
    return key;
}

// An open job file whose document works through the fixture's back end.
class JobFileUndoJob : public JobFileImages {
public:
    static constexpr bool kIsSql = false;

protected:
    JobFileUndoJob()
    {
        sqlbackendtest::EnsureApplication();
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
    }
    ~JobFileUndoJob() override { document.SetImpl(nullptr); }

    CTheDocument& Doc() { return document; }
    CObjectID NewImage() { return Insert(kGroupImages); }
};

// An open SQL job on the test server.
class SqlUndoJob : public sqlbackendtest::SqlImageJob {
public:
    static constexpr bool kIsSql = true;

protected:
    CTheDocument& Doc() { return Document(); }
    CObjectID NewImage() { return AddImageRow(",Type,Number", ",-1," + std::to_string(++m_number)); }

private:
    int m_number = 0;
};

template <class Job>
class ImageUndo : public Job {
protected:
    void SetUp() override
    {
        Job::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        for (int i = 0; i < 3; ++i)
            images.push_back(this->NewImage());
        for (const CObjectID& image : images)
            original.push_back(this->Doc().GetImageChromaKey(image));
    }

    // One user action: the changes in order, then the step closed.
    void Act(const std::vector<std::pair<int, int>>& changes)
    {
        for (const auto& [image, n] : changes)
            this->Doc().SetImageChromaKey(images[image], Keyed(n));
        this->Doc().PushUndoEntry();
    }
    bool Holds(int image, const ImageChromaKey& key) { return this->Doc().GetImageChromaKey(images[image]) == key; }

    std::vector<CObjectID> images;
    std::vector<ImageChromaKey> original;
};

using Jobs = ::testing::Types<JobFileUndoJob, SqlUndoJob>;

TYPED_TEST_SUITE(ImageUndo, Jobs, JobKindNames);

TYPED_TEST(ImageUndo, AFreshDocumentNeitherUndoesNorRedoes)
{
    EXPECT_FALSE(this->Doc().CanUndo());
    EXPECT_FALSE(this->Doc().CanRedo());
    this->Doc().Undo();
    this->Doc().Redo();
    EXPECT_TRUE(this->Holds(0, this->original[0]));
    EXPECT_FALSE(this->Doc().CanUndo());
}

TYPED_TEST(ImageUndo, TheCurrentSettingsRecordNothingAndTheStepStaysOpen)
{
    this->Doc().SetImageChromaKey(this->images[0], this->original[0]);
    this->Doc().PushUndoEntry();
    EXPECT_FALSE(this->Doc().CanUndo());
    // The step is still the first: one real action is the only one to undo.
    this->Act({{0, 1}});
    this->Doc().Undo();
    EXPECT_TRUE(this->Holds(0, this->original[0]));
    EXPECT_FALSE(this->Doc().CanUndo());
}

TYPED_TEST(ImageUndo, OneActionIsUndoneInReverseAndRedoneInOrder)
{
    // The first image changes twice: only the reverse order brings back its first settings,
    // only the order of the changes its last ones.
    this->Act({{0, 1}, {1, 2}, {2, 3}, {0, 4}});
    this->Doc().Undo();
    for (int image = 0; image < 3; ++image)
        EXPECT_TRUE(this->Holds(image, this->original[image])) << image;
    EXPECT_FALSE(this->Doc().CanUndo());
    ASSERT_TRUE(this->Doc().CanRedo());
    this->Doc().Redo();
    EXPECT_TRUE(this->Holds(0, Keyed(4)));
    EXPECT_TRUE(this->Holds(1, Keyed(2)));
    EXPECT_TRUE(this->Holds(2, Keyed(3)));
    EXPECT_FALSE(this->Doc().CanRedo());
    EXPECT_FALSE(this->Doc().IsReplayingUndo());
}

TYPED_TEST(ImageUndo, UndoAndRedoRecordNothingThemselves)
{
    this->Act({{0, 1}});
    this->Act({{0, 2}});
    this->Doc().Undo();
    // A recorded restore would have dropped the step to redo.
    EXPECT_TRUE(this->Doc().CanRedo());
    this->Doc().Undo();
    this->Doc().Redo();
    this->Doc().Redo();
    EXPECT_TRUE(this->Holds(0, Keyed(2)));
    EXPECT_FALSE(this->Doc().CanRedo());
    this->Doc().Undo();
    this->Doc().Undo();
    EXPECT_TRUE(this->Holds(0, this->original[0]));
    EXPECT_FALSE(this->Doc().CanUndo());
}

TYPED_TEST(ImageUndo, ANewChangeAfterAnUndoDropsTheRedoOnceItsStepCloses)
{
    this->Act({{0, 1}});
    this->Act({{1, 2}});
    this->Doc().Undo();
    this->Act({{2, 3}});
    EXPECT_FALSE(this->Doc().CanRedo());
    this->Doc().Undo();
    this->Doc().Undo();
    EXPECT_TRUE(this->Holds(1, this->original[1]));
    EXPECT_TRUE(this->Holds(2, this->original[2]));
    EXPECT_TRUE(this->Holds(0, this->original[0]));
    EXPECT_FALSE(this->Doc().CanUndo());
}

TYPED_TEST(ImageUndo, OfSixteenActionsFifteenUndo)
{
    for (int n = 1; n <= 16; ++n)
        this->Act({{0, n}});
    int undone = 0;
    for (; this->Doc().CanUndo(); ++undone)
        this->Doc().Undo();
    EXPECT_EQ(undone, 15);
    EXPECT_TRUE(this->Holds(0, Keyed(1)));
}

TYPED_TEST(ImageUndo, ClosingTheJobEmptiesTheRing)
{
    this->Act({{0, 1}});
    this->Act({{0, 2}});
    this->Doc().Undo();
    ASSERT_TRUE(this->Doc().CloseJob());
    EXPECT_FALSE(this->Doc().CanUndo());
    EXPECT_FALSE(this->Doc().CanRedo());
}

TYPED_TEST(ImageUndo, TheLookupAndPreviewsAreAnSqlJobsAndTheExportAnOpenJobs)
{
    for (const unsigned int id : {35401u, 32835u, 32880u, 32881u})
        EXPECT_EQ(this->Doc().UpdateCommand(id), std::optional<bool>(TypeParam::kIsSql)) << id;
    EXPECT_EQ(this->Doc().UpdateCommand(33002), std::optional<bool>(true));
    ASSERT_TRUE(this->Doc().CloseJob());
    EXPECT_EQ(this->Doc().UpdateCommand(33002), std::optional<bool>(false));
}

} // namespace
