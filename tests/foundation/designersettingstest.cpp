/*
 * Checks that the designer settings survive a round trip through the profile. LoadDesignOptions
 * reads the section into the one object that TheDesignerSettings returns, and SaveDesignOptions
 * writes that object back. The tests come at this from both ends: some store raw profile values
 * and load them, others set fields, save and look at the stored text. Since the object is shared
 * by the whole process, the fixture resets it before and after each test.
 */
#include "foundation/graphics/designersettings.h"
#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

namespace {

// The tests read and write profile values directly, so this has to be the same section name that
// loading and saving use.
const QString kSection = QStringLiteral("Designer Settings");

class DesignerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        TheDesignerSettings() = DesignerSettings();
    }
    void TearDown() override { TheDesignerSettings() = DesignerSettings(); }

    TemporarySettingsFolder folder;
};

TEST_F(DesignerSettingsTest, AnEmptySectionGivesTheDefaults)
{
    LoadDesignOptions();
    const DesignerSettings& settings = TheDesignerSettings();
    EXPECT_FALSE(settings.ShowGrid);
    EXPECT_TRUE(settings.ShowRulers);
    EXPECT_TRUE(settings.ShowCutMarks);
    EXPECT_TRUE(settings.SnapToGrid);
    EXPECT_TRUE(settings.GridAbstractAuto);
    EXPECT_TRUE(settings.GridAbsoluteAuto);
    EXPECT_EQ(settings.GridAbstractUnits, 0);
    EXPECT_EQ(settings.GridAbsoluteUnits, 0);
    EXPECT_EQ(settings.GridAbsoluteSubdivisions, 4);
    EXPECT_EQ(settings.GridAbstractSubdivisions, 2);
    EXPECT_FLOAT_EQ(settings.GridAbstractSpacing, 1.0f);
    EXPECT_FLOAT_EQ(settings.GridAbsoluteSpacing, 1.0f);
    for (double step : {settings.NudgeAbstractX, settings.NudgeAbstractY, settings.NudgeAbsoluteX, settings.NudgeAbsoluteY})
        EXPECT_DOUBLE_EQ(step, 0.1);
    EXPECT_EQ(settings.NudgeAbsoluteUnits, 0);
}

// One row of the units table: stored goes into the profile under value, member picks the field
// that must then hold index, and written is the number expected after saving. For
// GridAbsoluteUnits a stored 7 loads as index 0 and is saved as 1.
struct UnitsCase {
    const char* name;
    const char* value;
    int stored;
    int DesignerSettings::*member;
    int index;
    int written;
};

class StoredUnits : public DesignerSettingsTest, public ::testing::WithParamInterface<UnitsCase> {};

// Stored units are 1-based and read back leniently; what is written is always a valid code.
TEST_P(StoredUnits, ReadAsTheirIndexAndWriteBackItsCode)
{
    const UnitsCase& c = GetParam();
    WriteProfileInt(kSection, QLatin1String(c.value), c.stored);
    LoadDesignOptions();
    EXPECT_EQ(TheDesignerSettings().*c.member, c.index);
    SaveDesignOptions();
    // Only the rows where written differs from stored, 7 to 1 and 0 to 2, prove that the save
    // replaced the value.
    EXPECT_EQ(GetProfileInt(kSection, QLatin1String(c.value), -1), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredUnits,
    ::testing::Values(UnitsCase{"AbsoluteSevenIsInches", "GridAbsoluteUnits", 7, &DesignerSettings::GridAbsoluteUnits, 0, 1},
                      UnitsCase{"AbsoluteTwoIsCm", "GridAbsoluteUnits", 2, &DesignerSettings::GridAbsoluteUnits, 1, 2},
                      UnitsCase{"AbsoluteThreeIsPercent", "GridAbsoluteUnits", 3, &DesignerSettings::GridAbsoluteUnits, 2, 3},
                      UnitsCase{"AbstractOneIsUnits", "GridAbstractUnits", 1, &DesignerSettings::GridAbstractUnits, 0, 1},
                      UnitsCase{"AbstractZeroIsPercent", "GridAbstractUnits", 0, &DesignerSettings::GridAbstractUnits, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignerSettingsTest, SpacingsAndStepsKeepOneDecimalAcrossARestart)
{
    DesignerSettings& settings = TheDesignerSettings();
    // At one decimal 0.26 goes up to 0.3 while 0.54 below goes down to 0.5, so the pair tells
    // rounding from cutting off.
    settings.GridAbsoluteSpacing = 0.26f;
    settings.GridAbstractSpacing = 2.0f;
    settings.NudgeAbsoluteY = 0.54;
    settings.ShowGrid = true;
    settings.GridAbstractSubdivisions = 5;
    SaveDesignOptions();
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("GridAbstractSpacing")), QStringLiteral("2.0"));
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("NudgeAbsoluteY")), QStringLiteral("0.5"));
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("ShowGrid"), -1), 1);

    // settings refers to the shared object, so this wipes the values in place and whatever appears
    // after loading can only come from the profile.
    settings = DesignerSettings();
    LoadDesignOptions();
    EXPECT_FLOAT_EQ(settings.GridAbsoluteSpacing, 0.3f);
    EXPECT_DOUBLE_EQ(settings.NudgeAbsoluteY, 0.5);
    EXPECT_TRUE(settings.ShowGrid);
    EXPECT_EQ(settings.GridAbstractSubdivisions, 5);
}

} // namespace
