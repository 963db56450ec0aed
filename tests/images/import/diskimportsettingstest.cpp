// The settings of the import from disk in the profile.
#include "images/import/diskimportsettings.h"
#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

namespace {

// The sharpen values are kept apart from this section, under Sharpen\ImportFromDisk, so a test
// that writes the kernel names that other section in full.
const QString kSection = QStringLiteral("Image From Disk");

TEST(DiskImportSettings, AFreshProfileGivesTheDefaults)
{
    // Made before the settings, so that what the test reads and writes goes to a profile of its
    // own, empty at first.
    TemporarySettingsFolder folder;
    CDiskImportSettings settings;
    settings.Load();
    EXPECT_TRUE(settings.Reference);
    EXPECT_TRUE(settings.KeepPath);
    EXPECT_EQ(settings.FilenameWidth, 1);
    EXPECT_EQ(settings.Order, CDiskImportSettings::kNumericOrder);
    EXPECT_EQ(settings.Rotate, 0);
    EXPECT_FALSE(settings.Sharpen.on);
    EXPECT_EQ(settings.Sharpen.kernel, 3);
    EXPECT_EQ(settings.Sharpen.strength, 50);
}

TEST(DiskImportSettings, ValuesOutOfRangeReadAsTheDefaults)
{
    TemporarySettingsFolder folder;
    // The highest rotation these tests save and get back is 3; a stored 5 is past it, and Load
    // gives 0.
    WriteProfileInt(kSection, QStringLiteral("Rotate"), 5);
    // 4 lies between two kernels that are accepted, 3 and 7, so a check of the lowest and highest
    // value alone would let it through.
    WriteProfileInt(QStringLiteral("Sharpen\\ImportFromDisk"), QStringLiteral("Kernel"), 4);
    CDiskImportSettings settings;
    // Set beforehand so that the 0 expected below must come from Load and can't be what the
    // constructor left.
    settings.Rotate = 2;
    settings.Load();
    EXPECT_EQ(settings.Rotate, 0);
    EXPECT_EQ(settings.Sharpen.kernel, 3);
}

TEST(DiskImportSettings, SavedAndLoadedAgainTheyAreEqualAndFlagsAreZeroOrOne)
{
    TemporarySettingsFolder folder;
    CDiskImportSettings saved;
    saved.Path = QStringLiteral("/photos/");
    saved.FromNumber = 10;
    saved.ToNumber = 20;
    saved.FilenamePre = QStringLiteral("IMG_");
    saved.FilenameWidth = 4;
    saved.FilenamePost = QStringLiteral("_a");
    saved.FilenameExt = QStringLiteral("jpg");
    saved.Rotate = 3;
    saved.FlipVertical = true;
    saved.LUT = QStringLiteral("L1");
    // The table has the id that LUT names, so the choice still points into the list once both are
    // loaded.
    saved.LUTs.Add(LutEntry{CObjectID(QStringLiteral("L1")), QStringLiteral("Warm"), false, QByteArray()});
    saved.Sharpen = SharpenValues{true, 7, 120};
    saved.Reference = false;
    saved.KeepPath = false;
    saved.Order = CDiskImportSettings::kAlphabeticOrder;
    saved.Save();
    // The fallback of -1 tells an entry that is missing from one stored as 0 or 1.
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("FlipVertical"), -1), 1);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("FlipHorizontal"), -1), 0);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("Reference"), -1), 0);
    // The number limits are for this run of the program only.
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("FromNumber"), -1), -1);

    CDiskImportSettings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.Path, saved.Path);
    // The 10 and 20 stay behind in the first object; the second starts at 0 and Load leaves it
    // there.
    EXPECT_EQ(loaded.FromNumber, 0);
    EXPECT_EQ(loaded.ToNumber, 0);
    EXPECT_EQ(loaded.FilenamePre, saved.FilenamePre);
    EXPECT_EQ(loaded.FilenameWidth, saved.FilenameWidth);
    EXPECT_EQ(loaded.FilenamePost, saved.FilenamePost);
    EXPECT_EQ(loaded.FilenameExt, saved.FilenameExt);
    EXPECT_EQ(loaded.Rotate, saved.Rotate);
    EXPECT_EQ(loaded.FlipVertical, saved.FlipVertical);
    EXPECT_EQ(loaded.FlipHorizontal, saved.FlipHorizontal);
    EXPECT_EQ(loaded.LUT, saved.LUT);
    // Ends the test when the list came back empty, since GetAt(0) below needs an entry.
    ASSERT_EQ(loaded.LUTs.GetCount(), 1u);
    EXPECT_EQ(loaded.LUTs.GetAt(0).name, "Warm");
    EXPECT_EQ(loaded.Sharpen.on, saved.Sharpen.on);
    EXPECT_EQ(loaded.Sharpen.kernel, saved.Sharpen.kernel);
    EXPECT_EQ(loaded.Sharpen.strength, saved.Sharpen.strength);
    EXPECT_EQ(loaded.Reference, saved.Reference);
    EXPECT_EQ(loaded.KeepPath, saved.KeepPath);
    EXPECT_EQ(loaded.Order, saved.Order);
}

} // namespace
