// The page contexts: the paper picker's choice over paper lists, the custom sizer's clamping,
// and the kinds on the test queue.
#include "printertestsupport.h"

#include "print/output/pgcontext.h"
#include "printing/printerdc.h"

#include <gtest/gtest.h>

namespace printtest {
namespace {

using namespace printing;

// Width and height in inches, then the paper's id. Ids from 256 up are a driver's own papers, the
// lower ones here are standard sizes.
const PaperEntry kLetter{8.5f, 11.0f, 1};
// A4 in tenths of a millimetre, 254 to the inch: about 8.27 by 11.69 inches. With some 96.7 square
// inches it is larger than Letter with 93.5, which the oversize cases count on.
const PaperEntry kA4{2100 / 254.0f, 2970 / 254.0f, 9};
const PaperEntry k4x6{4.0f, 6.0f, 256};

// A page size in inches with the papers on offer and the expected choice. The orientation is
// compared only when a paper is expected.
struct ChoiceCase {
    const char* name;
    float width;
    float height;
    std::vector<PaperEntry> papers;
    bool customSizesOnly;
    std::int32_t cutKind;
    // The papers the driver refuses the cut on; none refused without a cut kind.
    std::vector<std::int16_t> refused;
    // 0: none chosen.
    std::int16_t paper;
    std::int16_t orientation;
};

class PaperChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PaperChoice, PicksTheSmallestPaperThatHoldsThePage)
{
    const ChoiceCase& c = GetParam();
    DevMode devMode;
    // Starts with all these fields marked as set and Letter selected, so that the checks can tell
    // fields that were cleared from fields that were never there.
    devMode.fields = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME | DM_ORIENTATION;
    devMode.paperSize = 1;
    const std::optional<PaperEntry> chosen =
        ChoosePaper(c.width, c.height, devMode, c.cutKind, c.papers, c.customSizesOnly, [&](const DevMode& tried) {
            // Stands in for the driver: true means that it accepts the cut on the paper being
            // tried.
            return std::find(c.refused.begin(), c.refused.end(), tried.paperSize) == c.refused.end();
        });
    // Holds whether or not a paper was chosen: a size or a form name must not remain beside the
    // paper id.
    EXPECT_FALSE(devMode.fields & (DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME));
    if (c.paper == 0) {
        EXPECT_FALSE(chosen);
        EXPECT_FALSE(devMode.fields & (DM_PAPERSIZE | DM_ORIENTATION));
        EXPECT_EQ(devMode.orientation, 0);
        return;
    }
    // Has to stop the test here, since the next line reads the chosen paper.
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->id, c.paper);
    EXPECT_EQ(devMode.paperSize, c.paper);
    EXPECT_EQ(devMode.orientation, c.orientation);
    EXPECT_TRUE(devMode.fields & DM_PAPERSIZE);
    EXPECT_TRUE(devMode.fields & DM_ORIENTATION);
}

// A 4 by 6 page fits on all three papers and gets 256, the smallest. With the cut refused there,
// Letter is next, ahead of A4. With the cut refused everywhere, the choice falls back to 256. A 20
// by 30 page fits on none and gets A4, the largest.
INSTANTIATE_TEST_SUITE_P(
    PgContext, PaperChoice,
    ::testing::Values(
        ChoiceCase{"FourBySixPage", 4, 6, {kLetter, kA4, k4x6}, false, 0, {}, 256, DMORIENT_PORTRAIT},
        ChoiceCase{"SixByFourPageTurnsTheFourBySix", 6, 4, {kLetter, kA4, k4x6}, false, 0, {}, 256, DMORIENT_LANDSCAPE},
        ChoiceCase{"OversizePageTakesTheLargestPaper", 20, 30, {kLetter, kA4, k4x6}, false, 0, {}, 9, DMORIENT_PORTRAIT},
        ChoiceCase{"OversizeLandscapePageTurnsTheLargest", 30, 20, {kLetter, kA4}, false, 0, {}, 9, DMORIENT_LANDSCAPE},
        ChoiceCase{"CustomSizesOnlyWithoutCustomPapersPicksNothing", 4, 6, {kLetter, kA4}, true, 0, {}, 0, 0},
        ChoiceCase{"CustomSizesOnlySkipsTheStandardPapers", 4, 6, {kLetter, k4x6, kA4}, true, 0, {}, 256,
                   DMORIENT_PORTRAIT},
        ChoiceCase{"ARefusedCutTakesTheNextPaper", 4, 6, {kLetter, kA4, k4x6}, false, 1, {256}, 1, DMORIENT_PORTRAIT},
        ChoiceCase{"EveryCutRefusedKeepsTheFirstChoice", 4, 6, {kLetter, kA4, k4x6}, false, 2, {1, 9, 256}, 256,
                   DMORIENT_PORTRAIT},
        ChoiceCase{"NoPapersPickNothing", 4, 6, {}, false, 0, {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PgContext, ACustomSizeIsClampedToTheMaximumExtent)
{
    // Least width and length, then greatest width and length, in tenths of a millimetre: 3.5 by 5
    // inches up to 12 by 20 inches. So 5 by 7 inches become 1270 by 1778 unchanged, while 14 by 22
    // would be 3556 by 5588 and are cut to the upper limits.
    const PaperExtents extents{889, 1270, 3048, 5080};
    const DevmodeSize within = ToDevmodeSize(5.0f, 7.0f, extents);
    EXPECT_EQ(within.width, 1270);
    EXPECT_EQ(within.length, 1778);
    EXPECT_TRUE(within.fits);
    const DevmodeSize over = ToDevmodeSize(14.0f, 22.0f, extents);
    EXPECT_EQ(over.width, 3048);
    EXPECT_EQ(over.length, 5080);
    EXPECT_FALSE(over.fits);
    // No side is ever told longer than 129 inches, whatever the driver takes.
    const DevmodeSize endless = ToDevmodeSize(130.0f, 1.0f, {0, 0, 32767, 32767});
    // The DEVMODE sides are 16-bit signed numbers. 129 inches make 32766, just below their limit
    // of 32767, while 130 inches would make 33020.
    EXPECT_EQ(endless.width, 129 * 254);
    EXPECT_FALSE(endless.fits);
}

TEST(PgContext, AnUnknownQueueCannotBeOpened)
{
    PrinterSettingsScope scope(QStringLiteral("no such queue"));
    MessageCapture messages;
    // Creating the context succeeds even for a queue that does not exist. The failure appears only
    // on opening, with one message, and leaves the context without a device.
    const std::unique_ptr<CPgContext> context = CPgContext::Create(0);
    EXPECT_FALSE(context->OpenPrinterDC());
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Cannot open printer")});
    EXPECT_EQ(context->GetDC(), nullptr);
}

// The kinds on the test queue, whose sheets are A4 by default.
class QueueContexts : public QueueTest {
protected:
    // The choice selects the kind: 0 the default, 1 the paper picker, 2 the custom sizer. The
    // check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    std::unique_ptr<CPgContext> Open(std::int32_t paperChoice)
    {
        std::unique_ptr<CPgContext> context = CPgContext::Create(paperChoice);
        EXPECT_TRUE(context->OpenPrinterDC());
        return context;
    }
};

TEST_F(QueueContexts, TheDefaultKindKeepsThePaperAndTurnsALandscapePage)
{
    const std::unique_ptr<CPgContext> context = Open(0);
    // Read before the page is prepared, so that the comparison shows that turning the sheet leaves
    // the paper alone.
    const std::int16_t paper = context->GetDevMode().paperSize;
    PrinterDC* dc = context->PreparePage(10.0f, 8.0f, 1, nullptr);
    ASSERT_TRUE(dc);
    EXPECT_EQ(context->GetDevMode().orientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(context->GetDevMode().paperSize, paper);
    EXPECT_GT(dc->GetPhysicalWidth(), dc->GetPhysicalHeight());
    // A portrait page turns the sheet back.
    dc = context->PreparePage(4.0f, 6.0f, 1, nullptr);
    ASSERT_TRUE(dc);
    EXPECT_EQ(context->GetDevMode().orientation, DMORIENT_PORTRAIT);
    EXPECT_LT(dc->GetPhysicalWidth(), dc->GetPhysicalHeight());
}

TEST_F(QueueContexts, TheCustomSizerAsksForThePagesSizeWithinTheQueuesExtents)
{
    const std::unique_ptr<CPgContext> context = Open(2);
    PrinterDC* dc = context->PreparePage(5.0f, 7.0f, 1, nullptr);
    ASSERT_TRUE(dc);
    // Both ways fit; the queue feeds sheets, so the one shorter in length is asked for.
    EXPECT_EQ(context->GetDevMode().paperWidth, 1778);
    // The form is 7 inches wide and 5 long, the page lying on its side: 7 times 254 is 1778 and 5
    // times 254 is 1270.
    EXPECT_EQ(context->GetDevMode().paperLength, 1270);
    // The device still measures the page upright, 5 wide and 7 high, although the form is asked
    // for turned.
    EXPECT_EQ(dc->GetPhysicalWidth(), 5 * dc->GetLogPixels());
    EXPECT_EQ(dc->GetPhysicalHeight(), 7 * dc->GetLogPixels());
    // The queue takes at most 12 × 20 inches.
    ASSERT_TRUE(context->PreparePage(14.0f, 22.0f, 1, nullptr));
    // The width is 3048 whichever way the page is turned, as both 14 and 22 inches exceed the 12
    // allowed. The length does depend on it, so it is only held to its limit.
    EXPECT_EQ(context->GetDevMode().paperWidth, 3048);
    EXPECT_LE(context->GetDevMode().paperLength, 5080);
    // With a paper id marked as set, the id would compete with the width and length asked for.
    EXPECT_FALSE(context->GetDevMode().fields & DM_PAPERSIZE);
}

TEST_F(QueueContexts, ThePaperPickerPicksAmongTheQueuesPapers)
{
    const std::unique_ptr<CPgContext> context = Open(1);
    PrinterDC* dc = context->PreparePage(10.0f, 8.0f, 1, nullptr);
    ASSERT_TRUE(dc);
    // A 10 by 8 page is expected to take one of the queue's own papers and turn it. The device
    // then measures exactly 10 by 8 inches, so the paper fits the page without a margin left over.
    EXPECT_EQ(context->GetDevMode().paperSize, kFirstOwnPaperSize);
    EXPECT_EQ(context->GetDevMode().orientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(dc->GetPhysicalWidth(), 10 * dc->GetLogPixels());
    EXPECT_EQ(dc->GetPhysicalHeight(), 8 * dc->GetLogPixels());
}

} // namespace
} // namespace printtest
