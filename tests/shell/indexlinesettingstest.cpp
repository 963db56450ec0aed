/*
 * Saves and loads the index line settings through the profile and checks what comes back: defaults
 * from an empty section, the same values after a round trip, and 0 for choices out of range.
 * Loading and saving work on one shared object, which the fixture resets before each test. The
 * profile goes to a temporary settings folder held by the fixture.
 */
#include "shell/indexlinesettings.h"

#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("Index Line");

class IndexLineSettingsTest : public testing::Test {
protected:
    void SetUp() override { TheIndexLineSettings() = IndexLineSettings{}; }
    TemporarySettingsFolder m_settings;
};

TEST_F(IndexLineSettingsTest, EmptySectionKeepsDefaultsAndSavesThem)
{
    LoadIndexLineSettings();
    const IndexLineSettings& s = TheIndexLineSettings();
    EXPECT_EQ(s.height, 12);
    EXPECT_EQ(s.gap, 50);
    EXPECT_EQ(s.position, 0);
    EXPECT_EQ(s.alignment, 0);
    EXPECT_EQ(s.text, "@f @D @T @n @q @p");

    SaveIndexLineSettings();
    // The fallback of -1 differs from the default of 12, so a key that was not written would show.
    EXPECT_EQ(GetProfileInt(kSection, "Height", -1), 12);
    EXPECT_EQ(GetProfileString(kSection, "Text"), "@f @D @T @n @q @p");
}

TEST_F(IndexLineSettingsTest, RoundTrip)
{
    TheIndexLineSettings() = IndexLineSettings{0, 75, 2, 1, "@n"};
    SaveIndexLineSettings();
    // Clears the shared object, so the values checked below can come from the profile alone.
    TheIndexLineSettings() = IndexLineSettings{};
    LoadIndexLineSettings();
    const IndexLineSettings& s = TheIndexLineSettings();
    EXPECT_EQ(s.height, 0);
    EXPECT_EQ(s.gap, 75);
    EXPECT_EQ(s.position, 2);
    EXPECT_EQ(s.alignment, 1);
    EXPECT_EQ(s.text, "@n");
}

struct ChoiceCase {
    const char* name;
    int stored;
    int loaded;
};

class IndexLineChoiceTest : public IndexLineSettingsTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(IndexLineChoiceTest, PositionAndAlignOutsideRangeLoadAsZero)
{
    // One number is stored under both keys: 2 is kept, while 3 and -1 each load as 0.
    WriteProfileInt(kSection, "Position", GetParam().stored);
    WriteProfileInt(kSection, "Align", GetParam().stored);
    LoadIndexLineSettings();
    EXPECT_EQ(TheIndexLineSettings().position, GetParam().loaded);
    EXPECT_EQ(TheIndexLineSettings().alignment, GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(Values, IndexLineChoiceTest,
                         testing::Values(ChoiceCase{"Two", 2, 2}, ChoiceCase{"Three", 3, 0},
                                         ChoiceCase{"MinusOne", -1, 0}),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

} // namespace
