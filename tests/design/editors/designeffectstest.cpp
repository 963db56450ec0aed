// The effects as the editor keeps them: read from an element's effect list, written back in
// a fixed order, and shown on the sheet's pages in the units and ranges of the element.
#include "editorstestsupport.h"

#include "design/editors/designeffectppg.h"
#include "design/editors/designeffects.h"
#include "design/editors/designeffectsdlg.h"

#include "designengine/effects.h"
#include "imaging/units.h"
#include "shell/controls/menulist.h"
#include "shell/controls/sliderbutton.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <vector>

namespace designeditorstest {
namespace {

using qyvImage::kUnitInches;
using qyvImage::kUnitMillimetres;
using qyvImage::kUnitRelative;
using qyvImage::kUnitTwips;

// Registers the engines before a suite's first test. The parameterised suite below inherits this
// and calls it again, so registration has to stand being repeated in one process.
class DesignEffectsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }

    // Gives the effect list of a new fill element. The fill's own values don't matter here, as the
    // tests look at its effects alone. A second call in the same test replaces the element held by
    // the fixture.
    ComPtr<IEffectList> NewList()
    {
        m_element = NewFountain(0.0f, 0, 0, 1.0f);
        return Ask<IEffectList>(m_element.Get(), IID_IEffectList);
    }

    ComPtr<IDesignElement> m_element;
};

PageExtent Extent(std::int32_t unit, double width, double height)
{
    return PageExtent{unit, width, height, 0.0};
}

// Builds an engine drop shadow by way of the editor's own type. CreateEngineEffect is called
// directly, so the "on" flag isn't set here; Load is what turns it on when it finds such an
// effect.
ComPtr<IDesignEffect> Shadow(float opacity, float distance)
{
    CDesignEffects effects(Extent(kUnitRelative, 1, 1));
    effects.dropShadow.opacity = opacity;
    effects.dropShadow.distance = distance;
    return effects.dropShadow.CreateEngineEffect();
}

// Which of ours each effect of the list is, in list order.
std::vector<int> KindsOf(IEffectList* list)
{
    std::vector<int> kinds;
    std::int32_t count = 0;
    list->GetEffectCount(&count);
    for (std::int32_t index = 0; index < count; ++index) {
        ComPtr<IDesignEffect> effect;
        list->GetEffect(index, effect.ReleaseAndGetAddressOf());
        // Reading fills the object that reads, so a new probe is made for each effect and nothing
        // carries over from the one before.
        CDesignEffects probe(Extent(kUnitRelative, 1, 1));
        const auto ours = probe.Effects();
        for (int kind = 0; kind < int(ours.size()); ++kind) {
            if (ours[kind]->ReadEngineEffect(effect.Get())) {
                kinds.push_back(kind);
                break;
            }
        }
    }
    return kinds;
}

TEST_F(DesignEffectsTest, TwoDropShadowsReadAsTheLaterAndWriteBackAsOne)
{
    const ComPtr<IEffectList> list = NewList();
    ASSERT_EQ(list->AddEffect(Shadow(0.3f, 0.05f).Get()), S_OK);
    // Opacity and distance both differ from the first shadow's, so the checks below tell which of
    // the two was kept.
    ASSERT_EQ(list->AddEffect(Shadow(0.7f, 0.02f).Get()), S_OK);
    CDesignEffects effects(Extent(kUnitRelative, 1, 1));
    effects.Load(list.Get());
    EXPECT_TRUE(effects.dropShadow.on);
    EXPECT_FALSE(effects.outline.on);
    EXPECT_FLOAT_EQ(effects.dropShadow.opacity, 0.7f);
    EXPECT_FLOAT_EQ(effects.dropShadow.distance, 0.02f);
    effects.Apply(list.Get());
    // Compares the whole list: a leftover second shadow would give {0, 0}.
    EXPECT_EQ(KindsOf(list.Get()), std::vector<int>({0}));
}

TEST_F(DesignEffectsTest, ApplyWritesTheFixedOrderAndKeepsTheBevel)
{
    CDesignEffects source(Extent(kUnitMillimetres, 50, 70));
    // A reference into source, so the values set here are the ones the engine effects below are
    // made from. The two words, the two colours and the three lengths differ among themselves, so
    // that swapped fields would show.
    auto& bevel = source.bevelEmboss;
    bevel.firstWord = 3;
    bevel.opacity = 0.4f;
    bevel.highlightColour = 0x00F0E0;
    bevel.shadowColour = 0x102030;
    bevel.secondWord = 7;
    bevel.unit = kUnitMillimetres;
    bevel.firstLength = 2.5f;
    bevel.secondLength = 1.5f;
    bevel.thirdLength = 0.5f;
    const ComPtr<IEffectList> list = NewList();
    // Added in the reverse order of ours.
    const auto ours = source.Effects();
    for (auto it = ours.rbegin(); it != ours.rend(); ++it)
        ASSERT_EQ(list->AddEffect((*it)->CreateEngineEffect().Get()), S_OK);

    // Loads the reversed list and writes it back to the same list, which has to end in the order
    // of Effects() without duplicates.
    CDesignEffects effects(Extent(kUnitMillimetres, 50, 70));
    effects.Load(list.Get());
    effects.Apply(list.Get());
    EXPECT_EQ(KindsOf(list.Get()), std::vector<int>({0, 1, 2, 3, 4}));
    // A third object reads the list again, so the checks see what was really stored in the engine
    // effects and not values left in memory.
    CDesignEffects reread(Extent(kUnitMillimetres, 50, 70));
    reread.Load(list.Get());
    const auto& kept = reread.bevelEmboss;
    EXPECT_EQ(kept.firstWord, 3);
    EXPECT_FLOAT_EQ(kept.opacity, 0.4f);
    EXPECT_EQ(kept.highlightColour, 0x00F0E0u);
    EXPECT_EQ(kept.shadowColour, 0x102030u);
    EXPECT_EQ(kept.secondWord, 7);
    EXPECT_EQ(kept.unit, kUnitMillimetres);
    EXPECT_FLOAT_EQ(kept.firstLength, 2.5f);
    EXPECT_FLOAT_EQ(kept.secondLength, 1.5f);
    EXPECT_FLOAT_EQ(kept.thirdLength, 0.5f);
}

// Clearing "On" greys the page and leaves the effect out of the element.
TEST_F(DesignEffectsTest, EffectSwitchedOffIsLeftOut)
{
    CDesignEffects effects(Extent(kUnitInches, 4, 6));
    effects.dropShadow.on = true;
    effects.outline.on = true;
    int changes = 0;
    // The sheet edits the effects object it is given, without a copy, and calls the function after
    // a change. The object must therefore outlive the sheet.
    CDesignEffectsDlg sheet(effects, [&changes] { ++changes; });
    CDesignEffectPpg& page = sheet.Page(0);
    EXPECT_TRUE(page.OpacityEdit().isEnabled());
    page.OnBox().click();
    EXPECT_FALSE(page.OpacityEdit().isEnabled());
    EXPECT_FALSE(page.AngleEdit()->isEnabled());
    EXPECT_FALSE(page.UnitList().isEnabled());
    // One click must report one change, even though it also disables several controls.
    EXPECT_EQ(changes, 1);
    const ComPtr<IEffectList> list = NewList();
    effects.Apply(list.Get());
    // The drop shadow, kind 0, is gone and the outline, kind 3, remains.
    EXPECT_EQ(KindsOf(list.Get()), std::vector<int>({3}));
}

TEST_F(DesignEffectsTest, SheetShowsFourPagesUnderItsCaption)
{
    CDesignEffects effects(Extent(kUnitRelative, 1, 1));
    CDesignEffectsDlg sheet(effects, {});
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Effects"));
    // Five kinds of effect are kept but four have a page. The count is asserted because Page(3) is
    // taken below.
    ASSERT_EQ(sheet.PageCount(), 4);
    EXPECT_EQ(sheet.Page(0).Caption(), QStringLiteral("Drop shadow"));
    EXPECT_EQ(sheet.Page(3).Caption(), QStringLiteral("Outine"));
    sheet.SetActivePage(2);
    EXPECT_EQ(sheet.ActivePage(), 2);
}

// The drop shadow's angle shows in degrees and goes back in turns.
TEST_F(DesignEffectsTest, AngleShowsDegreesAndStoresTurns)
{
    CDesignEffects effects(Extent(kUnitRelative, 1, 1));
    effects.dropShadow.on = true;
    effects.dropShadow.angle = 0.5f;
    CDesignEffectsDlg sheet(effects, {});
    wcSliderButton_Degrees& angle = *sheet.Page(0).AngleEdit();
    // Half a turn is 180 degrees and shows as -180, so angles from half a turn upwards appear as
    // negative.
    EXPECT_EQ(angle.text(), QStringLiteral("-180°"));
    angle.setText(QStringLiteral("-45"));
    // -45 degrees is -0.125 turns, which is stored as the same direction within one turn: 1 -
    // 0.125 = 0.875.
    EXPECT_FLOAT_EQ(effects.dropShadow.angle, 0.875f);
    // Emptied while typing, the edits keep what they showed.
    angle.clear();
    sheet.Page(0).OpacityEdit().clear();
    EXPECT_FLOAT_EQ(effects.dropShadow.angle, 0.875f);
    // This test never sets the opacity, so 0.5 is the default, just as the -45 degrees below is
    // the default angle.
    EXPECT_FLOAT_EQ(effects.dropShadow.opacity, 0.5f);
    CDesignEffects defaults(Extent(kUnitRelative, 1, 1));
    CDesignEffectsDlg other(defaults, {});
    EXPECT_EQ(other.Page(0).AngleEdit()->text(), QStringLiteral("-45°"));
}

// One combination of page extent and effect unit, with what the drop shadow page must show for it.
// The distance is given in the effect's unit, while the ranges and the shown text count in the
// steps of the unit list, such as hundredths of an inch.
struct UnitCase {
    // Ends up in the test's name, so it must be unique and made of letters and digits.
    const char* name;
    PageExtent extent;
    std::int32_t effectUnit;
    float distance;
    std::vector<QString> entries;
    bool listEnabled;
    // Empty when the effect's unit has no entry in the list.
    QString current;
    int distanceRange;
    int sizeRange;
    QString shownDistance;
};

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in that base a second time.
class EffectUnitTest : public DesignEffectsTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(EffectUnitTest, ShowsLengthsInTheirUnitAndRange)
{
    const UnitCase& c = GetParam();
    CDesignEffects effects(c.extent);
    effects.dropShadow.on = true;
    effects.dropShadow.unit = c.effectUnit;
    effects.dropShadow.distance = c.distance;
    CDesignEffectsDlg sheet(effects, {});
    CDesignEffectPpg& page = sheet.Page(0);
    std::vector<QString> entries;
    for (const auto& item : page.UnitList().Items())
        entries.push_back(item.text);
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(page.UnitList().isEnabled(), c.listEnabled);
    EXPECT_EQ(page.UnitList().CurrentText(), c.current);
    // The distance reaches the longer side of the extent and the size a tenth of that. For 4 by 6
    // inches shown in tenths of a millimetre, 6 inches are 152.4 mm, giving 1524 and 152.
    EXPECT_EQ(page.LengthEdit(kEffectDistanceId).SliderMaximum(), c.distanceRange);
    EXPECT_EQ(page.LengthEdit(kEffectSizeId).SliderMaximum(), c.sizeRange);
    EXPECT_EQ(page.LengthEdit(kEffectDistanceId).text(), c.shownDistance);
}

// The extent's unit and the effect's unit may differ, as in the second case, where 6.35 mm on a
// page in inches shows as 63. Relative lengths show in hundredths, so 0.05 reads 5, with ranges of
// 100 and 10. Twips show unscaled: 144 reads 144 and the longer side of 2880 is the range itself.
INSTANTIATE_TEST_SUITE_P(
    Units, EffectUnitTest,
    ::testing::Values(
        UnitCase{"InchHundredths", Extent(kUnitInches, 4, 6), kUnitInches, 0.25f, {"inch/100", "mm/10"}, true,
                 "inch/100", 600, 60, "25"},
        UnitCase{"MillimetreTenthsOfAnInchExtent", Extent(kUnitInches, 4, 6), kUnitMillimetres, 6.35f,
                 {"inch/100", "mm/10"}, true, "mm/10", 1524, 152, "63"},
        UnitCase{"RelativeIsTheOnlyEntry", Extent(kUnitRelative, 1, 1), kUnitRelative, 0.05f, {"relative"}, false,
                 "relative", 100, 10, "5"},
        UnitCase{"AbstractShowsAsRelative", Extent(qyvImage::kUnitAbstract, 10, 20), qyvImage::kUnitAbstract, 0.1f,
                 {"relative"}, false, "relative", 100, 10, "10"},
        UnitCase{"TwipsHaveScaleOneAndNoEntry", Extent(kUnitTwips, 1440, 2880), kUnitTwips, 144.0f,
                 {"inch/100", "mm/10"}, true, "", 2880, 288, "144"}),
    [](const auto& info) { return std::string(info.param.name); });

// Switching inches to millimetres converts what the lengths show and their ranges.
TEST_F(DesignEffectsTest, InchToMillimetreConvertsTheLengths)
{
    CDesignEffects effects(Extent(kUnitInches, 4, 6));
    effects.dropShadow.on = true;
    effects.dropShadow.unit = kUnitInches;
    effects.dropShadow.distance = 0.25f;
    CDesignEffectsDlg sheet(effects, {});
    CDesignEffectPpg& page = sheet.Page(0);
    page.UnitList().SetValue(kUnitMillimetres);
    // The test sends the notification of a user's choice itself, with the list as sender; the page
    // converts its lengths in answer to it.
    emit page.UnitList().notify(NMHDR{&page.UnitList(), kEffectUnitListId, CMenuList::NotifyChoice});
    EXPECT_EQ(page.LengthEdit(kEffectDistanceId).text(), QStringLiteral("63"));
    EXPECT_EQ(page.LengthEdit(kEffectDistanceId).SliderMaximum(), 1524);
    EXPECT_EQ(page.LengthEdit(kEffectSizeId).SliderMaximum(), 152);
    EXPECT_EQ(effects.dropShadow.unit, kUnitMillimetres);
    // The stored value follows the shown whole number: 0.25 inch is 6.35 mm, shown as 63 tenths,
    // and so goes back as 6.3 and not 6.35.
    EXPECT_FLOAT_EQ(effects.dropShadow.distance, 6.3f);
}

} // namespace
} // namespace designeditorstest
