/*
 * Checks that the shared mask and graphics settings take their defaults from an empty settings
 * store and return as saved. Both tests spoil the shared object, load and compare, then save,
 * reset and load again, so a value that merely stayed in memory cannot pass. A temporary settings
 * folder holds the stored values meanwhile.
 */
#include "foundation/graphics/graphicssettings.h"
#include "foundation/graphics/masksettings.h"

#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

namespace {

TEST(MaskSettings, StartFromTheDefaultsAndKeepWhatWasSaved)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    MaskSettings& settings = TheMaskSettings();
    // Each field differs from its default, so one that the load leaves alone shows up below.
    settings = MaskSettings{QStringLiteral("stale"), false, false, QStringLiteral("stale")};
    LoadMaskSettings();
    EXPECT_TRUE(settings.Path.isEmpty());
    EXPECT_TRUE(settings.Reference);
    EXPECT_TRUE(settings.KeepPath);
    EXPECT_TRUE(settings.FromField.isEmpty());

    settings = MaskSettings{QStringLiteral("/masks"), false, true, QStringLiteral("Mask")};
    SaveMaskSettings();
    EXPECT_EQ(GetProfileInt(QStringLiteral("Masks"), QStringLiteral("Reference"), -1), 0);
    EXPECT_EQ(GetProfileInt(QStringLiteral("Masks"), QStringLiteral("KeepPath"), -1), 1);
    settings = MaskSettings();
    // The flag counts as set for a number other than 1: a stored 7 must load as true.
    WriteProfileInt(QStringLiteral("Masks"), QStringLiteral("KeepPath"), 7);
    LoadMaskSettings();
    EXPECT_EQ(settings.Path, "/masks");
    EXPECT_FALSE(settings.Reference);
    EXPECT_TRUE(settings.KeepPath);
    EXPECT_EQ(settings.FromField, "Mask");
}

TEST(GraphicsSettings, StartFromTheDefaultsAndKeepWhatWasSaved)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    GraphicsSettings& settings = TheGraphicsSettings();
    settings = GraphicsSettings{QStringLiteral("stale"), false, false};
    LoadGraphicsSettings();
    EXPECT_TRUE(settings.Path.isEmpty());
    EXPECT_TRUE(settings.Reference);
    EXPECT_TRUE(settings.KeepPath);

    settings = GraphicsSettings{QStringLiteral("D:\\Graphics\\"), true, false};
    SaveGraphicsSettings();
    EXPECT_EQ(GetProfileString(QStringLiteral("Graphics"), QStringLiteral("Path")), "D:\\Graphics\\");
    // Resetting first means the path and the cleared KeepPath can only come from the store.
    settings = GraphicsSettings();
    LoadGraphicsSettings();
    EXPECT_EQ(settings.Path, "D:\\Graphics\\");
    EXPECT_TRUE(settings.Reference);
    EXPECT_FALSE(settings.KeepPath);
}

} // namespace
