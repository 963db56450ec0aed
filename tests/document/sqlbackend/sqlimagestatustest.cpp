// The status flags of SQL images, their links to a mask and a background, retouch stamps and
// the job of an image: what the setters store, what they announce and when they run nothing.

#include "document/sqlbackend/sqlimagejob.h"
#include "foundation/text/usernames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// Gives the tests two looks past what the back end itself answers: the raw column in the table,
// and the number of statements a step costs.
class SqlImageStatus : public sqlbackendtest::SqlOneImageJob {
protected:
    // NULL comes back as the text "NULL", so a cleared link can be told from a stored 0 or an
    // empty string. The column name is pasted into the statement unquoted, so pass only literal
    // column names.
    std::string Stored(const std::string& column, const CObjectID& of)
    {
        return Scalar("SELECT IFNULL(" + column + ",'NULL') FROM Images WHERE ImageID=" + of.toStdString());
    }
    // The statements the back end runs while the step does.
    std::int64_t StatementsOf(const std::function<void()>& step)
    {
        // The set-up has already run statements, so only the difference counts. Com_stmt_execute
        // moves for executed prepared statements; a query sent as plain text would go unnoticed
        // here.
        const std::int64_t before = SessionStatus("Com_stmt_execute");
        step();
        return SessionStatus("Com_stmt_execute") - before;
    }
};

// --- Status and on flags ----------------------------------------------------------------

struct FlagCase {
    const char* name;
    const char* column;
    // The bit this column becomes in ImageRecord::Flags.
    std::int32_t flag;
    bool (CTheDocumentSQL::*is)(const CObjectID&);
    void (CTheDocumentSQL::*set)(const CObjectID&, bool);
    // The event differs by flag: off, tagged and in lab announce a status change, while the mask
    // and background switches announce a changed image.
    const char* event;
};

class SqlImageFlag : public SqlImageStatus, public ::testing::WithParamInterface<FlagCase> {};

// A setter has to compare with the current value first: the repeated call costs 0 statements and
// leaves the event count at 1. A setter that wrote blindly would fail on both.
TEST_P(SqlImageFlag, SettingTwiceRunsOneStatementAndAnnouncesOnce)
{
    const FlagCase& c = GetParam();
    sqlbackendtest::OpenedSqlBackEnd& backEnd = BackEnd();
    // Reading the flag here, outside the counted steps, keeps whatever the read loads out of the
    // single statement expected next.
    EXPECT_FALSE((backEnd.*c.is)(image));
    EXPECT_EQ(StatementsOf([&] { (backEnd.*c.set)(image, true); }), 1);
    EXPECT_EQ(StatementsOf([&] { (backEnd.*c.set)(image, true); }), 0);
    EXPECT_EQ(Events(c.event), 1);
    // The whole log holds one entry, so the setter sent no second event of another kind either.
    EXPECT_EQ(static_cast<int>(log.entries.size()), 1);
    EXPECT_TRUE((backEnd.*c.is)(image));
    EXPECT_EQ(Stored(c.column, image), "1");
    // Masking leaves the bit itself, not 1, hence the comparison with the flag and not with true.
    EXPECT_EQ(ReadFresh(image).Flags & c.flag, c.flag);

    (backEnd.*c.set)(image, false);
    EXPECT_EQ(Stored(c.column, image), "0");
    EXPECT_EQ(ReadFresh(image).Flags & c.flag, 0);
    // Clearing is a real change again, so the count goes from 1 to 2.
    EXPECT_EQ(Events(c.event), 2);
}

INSTANTIATE_TEST_SUITE_P(Flags, SqlImageFlag,
    ::testing::Values(
        FlagCase{"Off", "IsOff", ImageRecord::kIsOff, &CTheDocumentSQL::IsImageOff, &CTheDocumentSQL::SetImageOff,
                 "ImageStatusEvent"},
        FlagCase{"Tagged", "IsTagged", ImageRecord::kIsTagged, &CTheDocumentSQL::IsImageTagged,
                 &CTheDocumentSQL::SetImageTagged, "ImageStatusEvent"},
        FlagCase{"InLab", "IsInLab", ImageRecord::kIsInLab, &CTheDocumentSQL::IsImageInLab,
                 &CTheDocumentSQL::SetImageInLab, "ImageStatusEvent"},
        FlagCase{"MaskOn", "MaskOn", ImageRecord::kMaskOn, &CTheDocumentSQL::IsImageMaskOn,
                 &CTheDocumentSQL::SetImageMaskOn, "ImageChangedEvent"},
        FlagCase{"BackgroundOn", "BackgroundOn", ImageRecord::kBackgroundOn, &CTheDocumentSQL::IsImageBackgroundOn,
                 &CTheDocumentSQL::SetImageBackgroundOn, "ImageChangedEvent"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PreferenceCase {
    const char* name;
    // The preference written to the row before the setter runs; expected is the one it must hold
    // afterwards.
    int stored;
    void (ImageBackEnd::*set)(const CObjectID&);
    int expected;
};

class SqlImagePreference : public SqlImageStatus, public ::testing::WithParamInterface<PreferenceCase> {};

// The four preferences exclude one another. Going from 1 to 2 must clear the old bit as well as
// set the new one; merely adding bits would give 3.
TEST_P(SqlImagePreference, ReplacesThePreferenceBitsAndOnlyItsTestAnswersTrue)
{
    const PreferenceCase& c = GetParam();
    // Written straight to the table before this test first asks the back end, because a value it
    // had already read could be kept.
    Run("UPDATE Images SET Preference=" + std::to_string(c.stored) + " WHERE ImageID=" + image.toStdString());
    (BackEnd().*c.set)(image);
    // In Flags the preference sits four bits up, so 2 reads as 32 and 3 as 48, while the column
    // keeps the plain 0 to 3.
    EXPECT_EQ(BackEnd().GetImageRecord(image).Flags & ImageRecord::kPreference, c.expected << 4);
    EXPECT_EQ(BackEnd().IsImagePreference0(image), c.expected == 0);
    EXPECT_EQ(BackEnd().IsImagePreference1(image), c.expected == 1);
    EXPECT_EQ(BackEnd().IsImagePreference2(image), c.expected == 2);
    EXPECT_EQ(BackEnd().IsImagePreference3(image), c.expected == 3);
    EXPECT_EQ(Stored("Preference", image), std::to_string(c.expected));
    // Setting 1 over a stored 1 announces nothing, as with the on flags.
    EXPECT_EQ(Events("ImageStatusEvent"), c.stored == c.expected ? 0 : 1);
    EXPECT_EQ(ReadFresh(image).Flags & ImageRecord::kPreference, c.expected << 4);
}

INSTANTIATE_TEST_SUITE_P(Preferences, SqlImagePreference,
    ::testing::Values(PreferenceCase{"OneToTwo", 1, &ImageBackEnd::SetImagePreference2, 2},
                      PreferenceCase{"ThreeToNone", 3, &ImageBackEnd::SetImagePreference0, 0},
                      PreferenceCase{"NoneToThree", 0, &ImageBackEnd::SetImagePreference3, 3},
                      PreferenceCase{"TheSameOneChangesNothing", 1, &ImageBackEnd::SetImagePreference1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Mask and background links ----------------------------------------------------------

struct LinkCase {
    const char* name;
    const char* column;
    // The switch that goes with the link. It is a column of its own, so a link can be stored while
    // it is off.
    const char* onColumn;
    CObjectID (CTheDocumentSQL::*get)(const CObjectID&);
    void (CTheDocumentSQL::*set)(const CObjectID&, const CObjectID&);
    void (CTheDocumentSQL::*remove)(const CObjectID&);
};

class SqlImageLink : public SqlImageStatus, public ::testing::WithParamInterface<LinkCase> {};

// Links differ from the flags: the setter does not skip an equal value, so storing 17 twice gives
// two events.
TEST_P(SqlImageLink, TheSameIdAgainIsStoredAndAnnouncedAgain)
{
    const LinkCase& c = GetParam();
    (BackEnd().*c.set)(image, CObjectID("17"));
    (BackEnd().*c.set)(image, CObjectID("17"));
    EXPECT_EQ(Events("ImageChangedEvent"), 2);
    EXPECT_EQ(Stored(c.column, image), "17");
    EXPECT_EQ((BackEnd().*c.get)(image), CObjectID("17"));
    // A second back end on the same job has not seen the setter calls, so its 17 must come from
    // the table and not from a value kept in memory.
    auto fresh = MakeBackEnd();
    fresh->OpenAs(job, QStringLiteral("Spring"));
    EXPECT_EQ(((*fresh).*c.get)(image), CObjectID("17"));
}

// No link is NULL in the table and an empty id in the answer. The 4 stored first makes sure the
// setter really clears something.
TEST_P(SqlImageLink, AnEmptyIdStoresNull)
{
    const LinkCase& c = GetParam();
    Run(std::string("UPDATE Images SET ") + c.column + "=4 WHERE ImageID=" + image.toStdString());
    (BackEnd().*c.set)(image, CObjectID());
    EXPECT_EQ(Stored(c.column, image), "NULL");
    EXPECT_TRUE((BackEnd().*c.get)(image).isEmpty());
    EXPECT_EQ(Events("ImageChangedEvent"), 1);
}

// Removing the link and switching it off are separate steps: the column becomes NULL and the
// switch stays 1.
TEST_P(SqlImageLink, RemovingTheLinkLeavesItsOnFlag)
{
    const LinkCase& c = GetParam();
    Run(std::string("UPDATE Images SET ") + c.column + "=4," + c.onColumn + "=1 WHERE ImageID=" + image.toStdString());
    EXPECT_EQ((BackEnd().*c.get)(image), CObjectID("4"));
    (BackEnd().*c.remove)(image);
    EXPECT_EQ(Stored(c.column, image), "NULL");
    EXPECT_EQ(Stored(c.onColumn, image), "1");
    EXPECT_TRUE((BackEnd().*c.get)(image).isEmpty());
    EXPECT_EQ(Events("ImageChangedEvent"), 1);
}

TEST_P(SqlImageLink, IsReadOnceAndKeptUntilTheCachesAreReset)
{
    const LinkCase& c = GetParam();
    Run(std::string("UPDATE Images SET ") + c.column + "=4 WHERE ImageID=" + image.toStdString());
    EXPECT_EQ((BackEnd().*c.get)(image), CObjectID("4"));
    // Changes the row behind the back end's back, so table and cache now disagree: 5 against 4.
    Run(std::string("UPDATE Images SET ") + c.column + "=5 WHERE ImageID=" + image.toStdString());
    // The value check runs inside the counted step, so one line proves both that the old 4 is
    // answered and that no statement was run for it.
    EXPECT_EQ(StatementsOf([&] { EXPECT_EQ((BackEnd().*c.get)(image), CObjectID("4")); }), 0);
    // Drops what was kept, which makes the next read see the 5.
    BackEnd().RefreshJob();
    EXPECT_EQ((BackEnd().*c.get)(image), CObjectID("5"));
    EXPECT_TRUE((BackEnd().*c.get)(CObjectID("999999")).isEmpty()) << "an id without a row";
}

// The new link may enter the cache only once the row has taken it; otherwise the getter would
// answer 5 while the table still holds 4.
TEST_P(SqlImageLink, AFailedWriteKeepsTheLinkAndAnnouncesNothing)
{
    const LinkCase& c = GetParam();
    (BackEnd().*c.set)(image, CObjectID("4"));
    // The successful call above logged its own event, which would spoil the check for an empty
    // log.
    log.entries.clear();
    // Refuses every later update of Images, so it has to come after the first link is stored.
    Run("CREATE TRIGGER Failing BEFORE UPDATE ON Images FOR EACH ROW SIGNAL SQLSTATE '45000'");
    EXPECT_ANY_THROW((BackEnd().*c.set)(image, CObjectID("5")));
    EXPECT_EQ((BackEnd().*c.get)(image), CObjectID("4"));
    EXPECT_TRUE(log.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Links, SqlImageLink,
    ::testing::Values(LinkCase{"Mask", "MaskID", "MaskOn", &CTheDocumentSQL::GetImageMask,
                               &CTheDocumentSQL::SetImageMask, &CTheDocumentSQL::RemoveImageMask},
                      LinkCase{"Background", "BackgroundID", "BackgroundOn", &CTheDocumentSQL::GetImageBackground,
                               &CTheDocumentSQL::SetImageBackground, &CTheDocumentSQL::RemoveImageBackground}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy takes a link only while it is on; the on flag itself is copied either way.
struct CopiedLinkCase {
    const char* name;
    const char* column;
    const char* onColumn;
    int on;
    // The text Stored gives for the copy's link column: "8" when taken over, "NULL" when left
    // behind.
    const char* copied;
};

class SqlImageCopiedLink : public SqlImageStatus, public ::testing::WithParamInterface<CopiedLinkCase> {};

TEST_P(SqlImageCopiedLink, ADuplicateTakesTheLinkOnlyWhenItIsOn)
{
    const CopiedLinkCase& c = GetParam();
    // The source holds link 8 in the off cases too, so a NULL in the copy shows that copying
    // dropped it.
    Run(std::string("UPDATE Images SET ") + c.column + "=8," + c.onColumn + "=" + std::to_string(c.on)
        + " WHERE ImageID=" + image.toStdString());
    const CObjectID copy = BackEnd().DuplicateImage(image, 0);
    // A failed duplicate answers an empty id, and the queries below need a real one.
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(Stored(c.column, copy), c.copied);
    EXPECT_EQ(Stored(c.onColumn, copy), std::to_string(c.on));
}

INSTANTIATE_TEST_SUITE_P(Copies, SqlImageCopiedLink,
    ::testing::Values(CopiedLinkCase{"MaskOn", "MaskID", "MaskOn", 1, "8"},
                      CopiedLinkCase{"MaskOff", "MaskID", "MaskOn", 0, "NULL"},
                      CopiedLinkCase{"BackgroundOn", "BackgroundID", "BackgroundOn", 1, "8"},
                      CopiedLinkCase{"BackgroundOff", "BackgroundID", "BackgroundOn", 0, "NULL"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Retouch stamps and the job of an image ----------------------------------------------

TEST_F(SqlImageStatus, ARetouchIsStampedWithTheUserAndAnnounced)
{
    EXPECT_FALSE(BackEnd().IsImageRetouched(image));
    BackEnd().AddImageRetouch(image);
    EXPECT_TRUE(BackEnd().IsImageRetouched(image));
    EXPECT_EQ(Events("ImageRetouchedEvent"), 1);
    // The time is tested in the WHERE clause: a stamp without one yields no row, and the
    // comparison with the user then fails.
    EXPECT_EQ(QString::fromStdString(Scalar("SELECT RetouchedBy FROM ImageRetouches WHERE RetouchedAt IS NOT NULL AND "
                                            "ImageID=" + image.toStdString())),
              GetUserAtComputer());
    // A second image in the same job stays without a stamp, so the answer belongs to the image and
    // not to the job.
    EXPECT_FALSE(BackEnd().IsImageRetouched(AddImageRow(",Type,Number", ",-1,2")));
}

TEST_F(SqlImageStatus, TheJobOfAnImageIsItsRowsAndNoneWithoutARow)
{
    EXPECT_EQ(BackEnd().GetImageJob(image), job);
    // 0 stands for no job, here for an id without a row.
    EXPECT_EQ(BackEnd().GetImageJob(CObjectID("999999")), 0);
}

} // namespace
