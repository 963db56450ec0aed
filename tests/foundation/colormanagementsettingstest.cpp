/*
 * Checks how the color management settings travel between the shared object that
 * GetColorManagementSettings returns and the entries of one profile section. Each test writes
 * entries or sets fields, loads or saves, and then reads the other side. Stored numbers differ
 * from those in memory: intents are renumbered, and the field BitmapSpace is spread over the
 * entries BitmapSpace and BitmapSpaceStd. Because the object outlives a test, the fixture puts its
 * old contents back.
 */
#include "foundation/graphics/colormanagementsettings.h"

#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

const QString kSection = QStringLiteral("Color Management");

std::optional<int> StoredInt(const char* entry)
{
    // Entries can really hold -1, so the marker for a missing entry has to be a number that no
    // test here stores.
    const int absent = -12345;
    const int value = GetProfileInt(kSection, QString::fromLatin1(entry), absent);
    return value == absent ? std::nullopt : std::optional<int>(value);
}

class ColorManagementSection : public ::testing::Test {
protected:
    // The copy is taken before the test body runs and is assigned back through the returned
    // reference, so values loaded by one test do not reach the next.
    ColorManagementSection() { m_saved = GetColorManagementSettings(); }
    ~ColorManagementSection() override { GetColorManagementSettings() = m_saved; }

    TemporarySettingsFolder folder;

private:
    ColorManagementSettings m_saved;
};

TEST_F(ColorManagementSection, AnEmptySectionLoadsTheDefaultsAndSavesTheirValues)
{
    ColorManagementSettings& settings = GetColorManagementSettings();
    settings = ColorManagementSettings();
    // Saving must delete these three entries. They are planted first, since otherwise the check at
    // the end would pass even if nothing was removed.
    for (const char* gone : {"BitmapSpaceStdCustom", "BitmapSpaceIccLink", "BitmapSpaceIcmBlob"})
        WriteProfileInt(kSection, QString::fromLatin1(gone), 1);
    LoadColorManagementSettings();
    EXPECT_FALSE(settings.Enabled);
    EXPECT_FALSE(settings.SoftProofing);
    EXPECT_EQ(settings.Intent, 0);
    EXPECT_EQ(settings.BitmapSpace, 1);
    EXPECT_TRUE(settings.BitmapSpaceFile.isEmpty());

    SaveColorManagementSettings();
    EXPECT_EQ(StoredInt("Enabled"), 0);
    EXPECT_EQ(StoredInt("SoftProofing"), 0);
    EXPECT_EQ(StoredInt("Intent"), 0);
    EXPECT_EQ(StoredInt("BitmapSpace"), 0);
    EXPECT_EQ(StoredInt("BitmapSpaceStd"), 1);
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("BitmapSpaceIccFile"), QStringLiteral("absent")), "");
    for (const char* gone : {"BitmapSpaceStdCustom", "BitmapSpaceIccLink", "BitmapSpaceIcmBlob"})
        EXPECT_EQ(StoredInt(gone), std::nullopt) << gone;
}

struct StoredCase {
    // Becomes part of the test's name, so it may hold only letters and digits and must be unique
    // within the table.
    const char* name;
    std::optional<int> intent, space, standard; // stored values; none: absent
    std::int32_t loadedIntent, loadedSpace;
    int savedIntent, savedSpace, savedStandard;
};

class StoredColorManagementValues
    : public ColorManagementSection
    , public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredColorManagementValues, LoadAndSaveBack)
{
    const StoredCase& c = GetParam();
    const auto put = [](const char* entry, std::optional<int> value) {
        // An absent value is not written at all, which makes the loader fall back on its own
        // default.
        if (value)
            WriteProfileInt(kSection, QString::fromLatin1(entry), *value);
    };
    put("Intent", c.intent);
    put("BitmapSpace", c.space);
    put("BitmapSpaceStd", c.standard);
    LoadColorManagementSettings();
    EXPECT_EQ(GetColorManagementSettings().Intent, c.loadedIntent);
    EXPECT_EQ(GetColorManagementSettings().BitmapSpace, c.loadedSpace);
    SaveColorManagementSettings();
    EXPECT_EQ(StoredInt("Intent"), c.savedIntent);
    EXPECT_EQ(StoredInt("BitmapSpace"), c.savedSpace);
    EXPECT_EQ(StoredInt("BitmapSpaceStd"), c.savedStandard);
}

constexpr std::nullopt_t kAbsent = std::nullopt;

// Space 2 wins over the standard number: 2 with 5 loads as 1 and is saved as 0 with 1. Space 0
// defers to the standard number, where 9 stays 9 but 10 becomes 1. Space 1 loads as -2 and -1
// stays -1; saving either one resets the stored standard from 4 to 0. Intents 1 and 2 change
// places on loading and change back on saving, while 4 becomes 0 for good.
INSTANTIATE_TEST_SUITE_P(Values, StoredColorManagementValues,
    ::testing::Values(StoredCase{"SpaceTwoIsSrgb", kAbsent, 2, 5, 0, 1, 0, 0, 1},
        StoredCase{"StandardTenIsSrgb", kAbsent, 0, 10, 0, 1, 0, 0, 1},
        StoredCase{"StandardOneIsSrgb", kAbsent, 0, 1, 0, 1, 0, 0, 1},
        StoredCase{"StandardNine", kAbsent, 0, 9, 0, 9, 0, 0, 9},
        StoredCase{"SpaceMinusOneIsNone", kAbsent, -1, 4, 0, -1, 0, -1, 0},
        StoredCase{"SpaceOneIsTheFile", kAbsent, 1, 4, 0, -2, 0, 1, 0},
        StoredCase{"IntentOneIsSaturation", 1, kAbsent, kAbsent, 2, 1, 1, 0, 1},
        StoredCase{"IntentTwoIsRelative", 2, kAbsent, kAbsent, 1, 1, 2, 0, 1},
        StoredCase{"IntentThreeIsAbsolute", 3, kAbsent, kAbsent, 3, 1, 3, 0, 1},
        StoredCase{"IntentFourIsPerceptual", 4, kAbsent, kAbsent, 0, 1, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorManagementSection, WhatIsSetBeforeExitIsThereAfterARestart)
{
    ColorManagementSettings& settings = GetColorManagementSettings();
    settings = ColorManagementSettings{true, true, 3, -2, QString()};
    SaveColorManagementSettings();
    EXPECT_EQ(StoredInt("BitmapSpace"), 1);
    EXPECT_EQ(GetProfileString(kSection, QStringLiteral("BitmapSpaceIccFile"), QStringLiteral("absent")), "");
    // Resetting the object proves that the values checked below come from storage and not from
    // memory.
    settings = ColorManagementSettings();
    LoadColorManagementSettings();
    EXPECT_TRUE(settings.Enabled);
    EXPECT_TRUE(settings.SoftProofing);
    EXPECT_EQ(settings.Intent, 3);
    EXPECT_EQ(settings.BitmapSpace, -2);
    EXPECT_TRUE(settings.BitmapSpaceFile.isEmpty());

    settings.BitmapSpaceFile = QStringLiteral("studio/print.icc");
    settings.Intent = 7; // no intent of the list: stored as none, read back as perceptual
    SaveColorManagementSettings();
    EXPECT_EQ(StoredInt("Intent"), -1);
    settings = ColorManagementSettings();
    LoadColorManagementSettings();
    EXPECT_EQ(settings.BitmapSpaceFile, "studio/print.icc");
    EXPECT_EQ(settings.Intent, 0);
}

} // namespace
