// The remembered page sizes and the group pages' size texts.
#include "platform/registry/temporarysettings.h"

#include "document/settings/options.h"
#include "document/templates/designsizepresets.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

namespace {

// One stored text and the size it must load as. A null stored means that no value is written at
// all, which is not the same as an unreadable one.
struct PresetCase {
    const char* name;
    const char* stored;
    bool metric;
    PageExtent expected;
};

class DesignSizePresetTest : public ::testing::TestWithParam<PresetCase> {};

TEST_P(DesignSizePresetTest, LoadsTheGroupPageSizeInTheUsersUnit)
{
    const PresetCase& c = GetParam();
    TemporarySettingsFolder settings;
    ASSERT_TRUE(settings.isValid());
    if (c.stored) {
        ASSERT_TRUE(WriteProfileString("Design", "Size4", c.stored));
    }
    // The user's unit is switched for both the load and the lookup and put back before the checks,
    // so a failed check cannot leave it changed for other tests.
    const bool metric = GetOptions().UseMetricUnits;
    GetOptions().UseMetricUnits = c.metric;
    LoadDesignSizePresets();
    const PageExtent extent = GetDesignSizePreset(4);
    GetOptions().UseMetricUnits = metric;
    EXPECT_EQ(extent.unit, c.expected.unit);
    // The tolerance covers the rounded numbers in the table: 210 mm / 25.4 is 8.267717 inches, and
    // the table says 8.26772.
    EXPECT_NEAR(extent.width, c.expected.width, 1e-4);
    EXPECT_NEAR(extent.height, c.expected.height, 1e-4);
    EXPECT_EQ(extent.extra, 0.0);
}

// The stored fields are unit, width and height, with 3 for inches and 4 for millimetres. Text that
// cannot be used is dropped as a whole: "4 210" does not keep its width but gives 10 by 8 inches.
INSTANTIATE_TEST_SUITE_P(
    Stored, DesignSizePresetTest,
    ::testing::Values(PresetCase{"InchesAsStored", "3 210 297", false, {3, 210.0, 297.0, 0.0}},
                      PresetCase{"MillimetresInInches", "4 210 297", false, {3, 8.26772, 11.6929, 0.0}},
                      PresetCase{"InchesInMillimetres", "3 10 8", true, {4, 254.0, 203.2, 0.0}},
                      PresetCase{"AbstractFallsBack", "1 1 1", false, {3, 10.0, 8.0, 0.0}},
                      PresetCase{"TwoFieldsFallBack", "4 210", false, {3, 10.0, 8.0, 0.0}},
                      PresetCase{"NoUnitFallsBack", "0 5 5", false, {3, 10.0, 8.0, 0.0}},
                      PresetCase{"NothingStored", nullptr, false, {3, 10.0, 8.0, 0.0}},
                      PresetCase{"NotNumbers", "three by four", false, {3, 10.0, 8.0, 0.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesignSizePresetsTest, ExitWritesEverySizeAsUnitWidthHeight)
{
    TemporarySettingsFolder settings;
    ASSERT_TRUE(settings.isValid());
    // Numbers are written with six significant digits, so 8.26771653 becomes 8.26772 and 1e7
    // becomes 1e+07. The fourth member of the extent is not stored.
    SetDesignSizePreset(4, {3, 8.26771653, 11.6929, 0.0});
    SetDesignSizePreset(13, {1, 2.5, 1e7, 0.0});
    SaveDesignSizePresets();
    EXPECT_EQ(GetProfileString("Design", "Size4"), "3 8.26772 11.6929");
    EXPECT_EQ(GetProfileString("Design", "Size13"), "1 2.5 1e+07");
    // An abstract size is handed out as it is, whatever the user's unit.
    EXPECT_EQ(GetDesignSizePreset(13), (PageExtent{1, 2.5, 1e7, 0.0}));
}

struct ExtentTextCase {
    const char* name;
    const char* text;
    PageExtent extent;
    int number;
};

class ExtentTextTest : public ::testing::TestWithParam<ExtentTextCase> {};

TEST_P(ExtentTextTest, ReadsHundredthsOfAMillimetre)
{
    const ExtentTextCase& c = GetParam();
    // No text in the table contains -7, so it shows whether the parser set the number: the empty
    // text leaves it alone, while "12700" sets it to 0.
    int number = -7;
    EXPECT_EQ(ParseExtentText(c.text, number), c.extent);
    EXPECT_EQ(number, c.number);
}

// Lengths are divided by 100, so 21000 becomes 210 mm. A missing or unreadable field counts as 0,
// but an empty text gives 1 by 1 in unit 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExtentTextTest,
    ::testing::Values(ExtentTextCase{"A4", "21000:29700:2", {4, 210.0, 297.0, 0.0}, 2},
                      ExtentTextCase{"Empty", "", {2, 1.0, 1.0, 0.0}, -7},
                      ExtentTextCase{"MissingFields", "12700", {4, 127.0, 0.0, 0.0}, 0},
                      ExtentTextCase{"NotNumbers", "wide:10000:x", {4, 0.0, 100.0, 0.0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
