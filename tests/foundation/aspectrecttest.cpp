/*
 * Checks the centred placing of rectangles by aspect ratio and the ArrangeSettings that choose a
 * grid of cells. The settings tests that touch the profile run in a fixture with a temporary
 * settings folder; the layout test needs no stored values. GetLayout both returns the grid and
 * changes the settings it is called on, so the order of calls in that test matters.
 */
#include "foundation/graphics/aspectrect.h"

#include "foundation/files/arrangesettings.h"
#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

namespace {

TEST(AspectRect, FitsAndFillsCentred)
{
    const QRect wide(0, 0, 100, 50);
    // Fitting a square into 100 x 50 takes the smaller side: 50 wide, starting at (100 - 50) / 2 =
    // 25. Filling takes 100 and starts at (50 - 100) / 2 = -25, outside the rectangle.
    EXPECT_EQ(FitAspectRect(wide, 1, 1), QRect(25, 0, 50, 50));
    EXPECT_EQ(FillAspectRect(wide, 1, 1), QRect(0, -25, 100, 100));
    // A ratio with a zero side can't be scaled to, so the rectangle comes back unchanged.
    EXPECT_EQ(FitAspectRect(wide, 0, 1), wide);
    EXPECT_EQ(FillAspectRect(wide, 1, 0), wide);
    // An odd difference leaves the extra pixel before the rectangle.
    EXPECT_EQ(CenterScaledRect(QRect(10, 20, 15, 10), 1.0f, 10, 7), QRect(13, 22, 10, 7));
    EXPECT_EQ(FitAspectRect(QRect(0, 0, 300, 200), 4, 5), QRect(70, 0, 160, 200));
}

class ArrangeSettingsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a usable folder.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    TemporarySettingsFolder folder;
};

TEST_F(ArrangeSettingsTest, LoadsAStoredZeroLockedSizeAsUnlocked)
{
    WriteProfileInt("Images", "ThumbIsLocked", 1);
    // One zero side is enough to drop the lock, and both sides then become 1, even though the
    // stored height is 120.
    WriteProfileInt("Images", "ThumbLockedX", 0);
    WriteProfileInt("Images", "ThumbLockedY", 120);
    WriteProfileInt("Images", "ThumbArrange", 2); // only 1 reads as on
    ArrangeSettings settings;
    LoadArrangeSettings(settings, "Images", "Thumb");
    EXPECT_FALSE(settings.locked);
    EXPECT_EQ(settings.lockedWidth, 1);
    EXPECT_EQ(settings.lockedHeight, 1);
    EXPECT_FALSE(settings.arrange);
    // No value for across was stored, so this is what loading gives without one.
    EXPECT_EQ(settings.across, 2);
}

TEST_F(ArrangeSettingsTest, SavesAndLoadsTheSixValues)
{
    ArrangeSettings saved;
    saved.arrange = true;
    saved.across = 5;
    saved.down = 3;
    saved.locked = true;
    saved.lockedWidth = 160;
    saved.lockedHeight = 120;
    SaveArrangeSettings(saved, "Images", "Thumb");
    ArrangeSettings loaded;
    LoadArrangeSettings(loaded, "Images", "Thumb");
    EXPECT_TRUE(loaded.locked);
    EXPECT_EQ(loaded.across, 5);
    EXPECT_EQ(loaded.down, 3);
    EXPECT_EQ(loaded.lockedWidth, 160);
    EXPECT_EQ(loaded.lockedHeight, 120);
}

TEST(ArrangeSettingsLayout, FitsLockedCellsWithinTheLimits)
{
    ArrangeSettings settings;
    settings.locked = true;
    settings.lockedWidth = 100;
    settings.lockedHeight = 100;
    // 450 / 100 gives 4 columns, cut to the limit of 3. 90 / 100 gives 0 rows, raised to 1.
    EXPECT_EQ(settings.GetLayout(QRect(0, 0, 450, 90), 3, 10), std::pair(3, 1));
    // The result is also written back into the settings.
    EXPECT_EQ(settings.across, 3);
    EXPECT_EQ(settings.down, 1);

    settings.locked = false;
    settings.across = 8;
    settings.down = 0;
    // Unlocked, the stored numbers are used: 8 is cut to 6 and 0 is raised to 1.
    EXPECT_EQ(settings.GetLayout(QRect(0, 0, 10, 10), 6, 6), std::pair(6, 1));
    settings.arrange = false;
    EXPECT_EQ(settings.GetLayout(QRect(0, 0, 10, 10), 6, 6), std::pair(1, 1));
    // With arrange off the layout is a single cell, but the stored number of columns is kept.
    EXPECT_EQ(settings.across, 6);
}

} // namespace
