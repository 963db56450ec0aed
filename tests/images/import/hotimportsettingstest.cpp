// The settings of the import from a hot source in the profile.
#include "images/import/hotimportsettings.h"
#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("Images From Hot");

TEST(HotImportSettings, AFreshProfileGivesTheDefaultsAndValuesOutOfRangeReadAsThem)
{
    TemporarySettingsFolder folder;
    CHotImportSettings fresh;
    fresh.Load();
    EXPECT_FALSE(fresh.OnClipboard);
    EXPECT_FALSE(fresh.OnSolvane);
    EXPECT_EQ(fresh.Rotate, 0);
    EXPECT_TRUE(fresh.LUT.isEmpty());
    EXPECT_EQ(fresh.LUTs.GetCount(), 0u);
    EXPECT_FALSE(fresh.Sharpen.on);
    EXPECT_EQ(fresh.Sharpen.kernel, 3);
    EXPECT_EQ(fresh.Sharpen.strength, 50);

    WriteProfileInt(kSection, QStringLiteral("Rotate"), 4);
    WriteProfileInt(QStringLiteral("Sharpen\\ImportFromHot"), QStringLiteral("Kernel"), 9);
    CHotImportSettings odd;
    odd.Rotate = 2;
    odd.Load();
    EXPECT_EQ(odd.Rotate, 0);
    EXPECT_EQ(odd.Sharpen.kernel, 3);
}

TEST(HotImportSettings, SavedAndLoadedAgainTheyAreEqualAndFlagsAreZeroOrOne)
{
    TemporarySettingsFolder folder;
    CHotImportSettings saved;
    saved.OnClipboard = true;
    saved.OnSolvane = false;
    saved.Rotate = 3;
    saved.FlipVertical = false;
    saved.FlipHorizontal = true;
    saved.LUT = QStringLiteral("L2");
    saved.LUTs.Add(LutEntry{CObjectID(QStringLiteral("L2")), QStringLiteral("Cool"), false, QByteArray()});
    saved.Sharpen = SharpenValues{true, 5, 80};
    saved.Save();
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("OnClipboard"), -1), 1);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("OnSolvane"), -1), 0);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("FlipHorizontal"), -1), 1);
    EXPECT_EQ(GetProfileInt(QStringLiteral("Sharpen\\ImportFromHot"), QStringLiteral("Kernel"), -1), 5);
    QByteArray list;
    EXPECT_TRUE(GetProfileBinary(QStringLiteral("LUTs"), QStringLiteral("ImportFromHot"), list));

    CHotImportSettings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.OnClipboard, saved.OnClipboard);
    EXPECT_EQ(loaded.OnSolvane, saved.OnSolvane);
    EXPECT_EQ(loaded.Rotate, saved.Rotate);
    EXPECT_EQ(loaded.FlipVertical, saved.FlipVertical);
    EXPECT_EQ(loaded.FlipHorizontal, saved.FlipHorizontal);
    EXPECT_EQ(loaded.LUT, saved.LUT);
    ASSERT_EQ(loaded.LUTs.GetCount(), 1u);
    EXPECT_EQ(loaded.LUTs.GetAt(0).name, "Cool");
    EXPECT_EQ(loaded.Sharpen.on, saved.Sharpen.on);
    EXPECT_EQ(loaded.Sharpen.kernel, saved.Sharpen.kernel);
    EXPECT_EQ(loaded.Sharpen.strength, saved.Sharpen.strength);
}

} // namespace
