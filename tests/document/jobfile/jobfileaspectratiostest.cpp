// The aspect ratios of a job file: one set for the job, changed through the group images'
// type only, announced, and kept in "@AspectRatios" by the save.
#include "jobfiletest.h"

#include "document/documentevents.h"
#include "document/images/aspectratios.h"
#include "../images/aspectratiosuser.h"
#include "shell/modalrunner.h"

namespace {

// Checks that a job file holds a single set of aspect ratios: storing through the group images'
// type changes it, storing through the individual images' type is ignored, and reading through
// either type gives the same set. The fixture hands each test a saved, unmodified job and an
// emptied event list, so a modified flag or an event comes from the test's own step. What the save
// keeps is checked in two ways, by reading the set from a reopened job and by comparing the raw
// stream's bytes once the job is closed.
constexpr std::int32_t kIndividualImages = -2;
constexpr std::int32_t kGroupImages = -1;

AspectRatioSet OneGuide()
{
    AspectRatioSet set;
    AspectRatio guide;
    guide.Description = QStringLiteral("8:10");
    guide.X = 8;
    guide.Y = 10;
    guide.Color = 0x00FF00;
    set.Presets.push_back(guide);
    set.TrimOn = true;
    set.TrimX = 8;
    set.TrimY = 10;
    return set;
}

class JobFileAspectRatios : public JobFileTest {
protected:
    void SetUp() override
    {
        path = PathOf(QStringLiteral("guides.qzh"));
        ASSERT_TRUE(backEnd.NewJob(path, 0, {}, false));
        ASSERT_TRUE(backEnd.Save());
        ASSERT_FALSE(backEnd.IsModified());
        // Creating and saving the job may announce events of its own; with the list emptied here,
        // the tests can expect exact counts.
        events.types.clear();
    }

    // The job saved, closed and opened again.
    const AspectRatioSet& Reopened()
    {
        // EXPECT is used because ASSERT leaves with a plain return, which does not compile in a
        // method that returns a value.
        EXPECT_TRUE(backEnd.Save());
        EXPECT_TRUE(backEnd.CloseJob());
        EXPECT_TRUE(backEnd.OpenJob(path, 0));
        return backEnd.GetAspectRatios(kGroupImages);
    }

    QString path;
};

TEST_F(JobFileAspectRatios, TheGroupImagesSetIsStoredAnnouncedOnceAndKeptByTheSave)
{
    backEnd.SetAspectRatios(kGroupImages, OneGuide());

    EXPECT_EQ(events.Count<AspectRatiosChangeEvent>(), 1);
    EXPECT_TRUE(backEnd.IsModified());
    EXPECT_EQ(backEnd.GetAspectRatios(kIndividualImages), OneGuide()) << "one set answers for every type";
    EXPECT_EQ(Reopened(), OneGuide());
}

TEST_F(JobFileAspectRatios, TheIndividualImagesTypeChangesNothing)
{
    // Held as a copy: a reference into the job would follow any change, and the comparison below
    // could not fail.
    const AspectRatioSet before = backEnd.GetAspectRatios(kGroupImages);
    backEnd.SetAspectRatios(kIndividualImages, OneGuide());

    EXPECT_EQ(backEnd.GetAspectRatios(kGroupImages), before);
    EXPECT_EQ(events.Count<AspectRatiosChangeEvent>(), 0);
    EXPECT_FALSE(backEnd.IsModified());
}

TEST_F(JobFileAspectRatios, AConfirmedEditIsStoredAnnouncedAndKeptByTheSave)
{
    const std::size_t before = backEnd.GetAspectRatios(kGroupImages).Presets.size();
    bool solidLines = false;
    // The runner must be in place before the edit is started, since it answers the dialog while
    // the edit call is still running.
    const ScopedModalRunner user(AddGuideInSolidLines);

    EXPECT_TRUE(backEnd.EditAspectRatios(nullptr, solidLines));

    EXPECT_TRUE(solidLines);
    EXPECT_EQ(events.Count<AspectRatiosChangeEvent>(), 1);
    EXPECT_TRUE(backEnd.IsModified());
    EXPECT_EQ(Reopened().Presets.size(), before + 1);
}

TEST_F(JobFileAspectRatios, ACancelledEditChangesNothing)
{
    const AspectRatioSet before = backEnd.GetAspectRatios(kGroupImages);
    bool solidLines = false;
    const ScopedModalRunner user(ChangeAndCancel);

    EXPECT_FALSE(backEnd.EditAspectRatios(nullptr, solidLines));

    EXPECT_FALSE(solidLines);
    EXPECT_EQ(backEnd.GetAspectRatios(kGroupImages), before);
    EXPECT_EQ(events.Count<AspectRatiosChangeEvent>(), 0);
    EXPECT_FALSE(backEnd.IsModified());
}

TEST_F(JobFileAspectRatios, AnEmptySetIsStoredAsTheShortestForm)
{
    backEnd.SetAspectRatios(kGroupImages, AspectRatioSet());
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());

    // Read with the layout of the next test: the stream's schema 0001, the set's schema 0001 and
    // four zero bytes for no presets. No trim or head guide block follows.
    EXPECT_EQ(StreamOf(path, QStringLiteral("@AspectRatios")), QByteArray::fromHex("0001000100000000"));
}

TEST_F(JobFileAspectRatios, HeadGuidesSwitchedOnAreStoredWithTheTrimBlockBeforeThem)
{
    AspectRatioSet set;
    set.HeadGuideOn = true;
    backEnd.SetAspectRatios(kGroupImages, set);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());

    // The schemas are stored high byte first, the other numbers low byte first: 02000000 is 2, and
    // 0000003f is the float 0x3F000000, which is 0.5. The trim block is present although trim is
    // off, because the head guide block comes after it.
    const QByteArray expected = QByteArray("0001")         // the stream's schema
                                + "0003" + "00000000"       // the set's schema, no presets
                                + "0001" + "00" + "01000000" + "01000000" // trim off, 1:1
                                + "0001" + "01"             // head guides on
                                + "0000003f" + "0ad7a33d" + "85eb513f" // centre 0.5, top 0.08, bottom 0.82
                                + "02000000" + "03000000";  // frame 2:3
    EXPECT_EQ(StreamOf(path, QStringLiteral("@AspectRatios")).toHex(), expected);
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(backEnd.GetAspectRatios(kGroupImages), set);
}

} // namespace
