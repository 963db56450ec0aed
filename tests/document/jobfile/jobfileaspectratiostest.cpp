// The aspect ratios of a job file: one set for the job, changed through the group images'
// type only, announced, and kept in "@AspectRatios" by the save.
#include "jobfiletest.h"

#include "document/documentevents.h"
#include "document/images/aspectratios.h"
#include "../images/aspectratiosuser.h"
#include "shell/modalrunner.h"

namespace {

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
        events.types.clear();
    }

    // The job saved, closed and opened again.
    const AspectRatioSet& Reopened()
    {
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

    EXPECT_EQ(StreamOf(path, QStringLiteral("@AspectRatios")), QByteArray::fromHex("0001000100000000"));
}

TEST_F(JobFileAspectRatios, HeadGuidesSwitchedOnAreStoredWithTheTrimBlockBeforeThem)
{
    AspectRatioSet set;
    set.HeadGuideOn = true;
    backEnd.SetAspectRatios(kGroupImages, set);
    ASSERT_TRUE(backEnd.Save());
    ASSERT_TRUE(backEnd.CloseJob());

    // Stream and set schema, no presets; the trim block at its defaults; the head guides on
    // with 0.5, 0.08, 0.82 and 2:3.
    EXPECT_EQ(StreamOf(path, QStringLiteral("@AspectRatios")).toHex(), QByteArray("0001"
                                                                               "000300000000"
                                                                               "0001"
                                                                               "00"
                                                                               "0100000001000000"
                                                                               "0001"
                                                                               "01"
                                                                               "0000003f0ad7a33d85eb513f"
                                                                               "0200000003000000"));
    ASSERT_TRUE(backEnd.OpenJob(path, 0));
    EXPECT_EQ(backEnd.GetAspectRatios(kGroupImages), set);
}

} // namespace
