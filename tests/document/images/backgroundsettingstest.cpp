/*
 * Checks loading and saving of the one shared settings object inside a temporary settings folder:
 * defaults replace what memory held, and saved values come back.
 */
#include "document/images/backgroundsettings.h"

#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

namespace {

TEST(BackgroundSettings, StartFromTheDefaultsAndKeepWhatWasSaved)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    BackgroundSettings& settings = TheBackgroundSettings();
    // Each field differs from the default expected below, so a load that skipped one would leave
    // its old value to be seen.
    settings = BackgroundSettings{QStringLiteral("stale"), false, false, QStringLiteral("stale")};
    LoadBackgroundSettings();
    EXPECT_TRUE(settings.Path.isEmpty());
    EXPECT_TRUE(settings.Reference);
    EXPECT_TRUE(settings.KeepPath);
    EXPECT_TRUE(settings.FromField.isEmpty());

    settings = BackgroundSettings{QStringLiteral("/backgrounds"), true, false, QStringLiteral("Backdrop")};
    SaveBackgroundSettings();
    EXPECT_EQ(GetProfileInt(QStringLiteral("Backgrounds"), QStringLiteral("Reference"), -1), 1);
    EXPECT_EQ(GetProfileInt(QStringLiteral("Backgrounds"), QStringLiteral("KeepPath"), -1), 0);
    EXPECT_EQ(GetProfileString(QStringLiteral("Backgrounds"), QStringLiteral("FromField")), "Backdrop");
    settings = BackgroundSettings();
    // The 5 must load as true, like a 1. The reset above means that the other values can only come
    // from the profile.
    WriteProfileInt(QStringLiteral("Backgrounds"), QStringLiteral("Reference"), 5);
    LoadBackgroundSettings();
    EXPECT_EQ(settings.Path, "/backgrounds");
    EXPECT_TRUE(settings.Reference);
    EXPECT_FALSE(settings.KeepPath);
    EXPECT_EQ(settings.FromField, "Backdrop");
}

} // namespace
