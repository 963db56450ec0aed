/*
 * Writes and reads settings by section and name through the profile functions, then looks at the
 * same data through RegKey to pin down where it is kept. Sections are paths below the
 * application's key, with a backslash between levels, and reads fall back to the caller's default.
 */
#include "registry/profile.h"

#include "platform/registry/temporarysettings.h"
#include "registry/regkey.h"
#include "win/win32error.h"

#include <gtest/gtest.h>

namespace {

class ProfileTest : public ::testing::Test {
protected:
    // A failure here keeps the test body from running, so nothing is written without a valid
    // private folder.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    TemporarySettingsFolder folder;
};

TEST_F(ProfileTest, ReadsDefaultsUntilWritten)
{
    EXPECT_EQ(GetProfileInt("Settings", "Port", 3306), 3306);
    EXPECT_EQ(GetProfileString("Settings", "Server", "localhost"), "localhost");
    // Stale content shows that a failed binary read empties the caller's buffer instead of leaving
    // it as it was.
    QByteArray bytes = "stale";
    EXPECT_FALSE(GetProfileBinary("Window State", "MainPlacement", bytes));
    EXPECT_TRUE(bytes.isEmpty());

    ASSERT_TRUE(WriteProfileInt("Settings", "Port", -5));
    ASSERT_TRUE(WriteProfileString("Settings", "Server", "db.local"));
    ASSERT_TRUE(WriteProfileBinary("Window State", "MainPlacement", QByteArray(44, '\x07')));
    // Sections and names are matched without regard to case, and the number keeps its sign.
    EXPECT_EQ(GetProfileInt("settings", "port", 0), -5);
    EXPECT_EQ(GetProfileString("Settings", "Server"), "db.local");
    EXPECT_TRUE(GetProfileBinary("Window State", "MainPlacement", bytes));
    EXPECT_EQ(bytes, QByteArray(44, '\x07'));
}

// Nothing is converted between kinds: the text "3306" does not read as the number 3306, so the
// default 7 comes back.
TEST_F(ProfileTest, AValueOfAnotherKindReadsAsTheDefault)
{
    ASSERT_TRUE(WriteProfileString("Settings", "Port", "3306"));
    ASSERT_TRUE(WriteProfileInt("Settings", "Server", 1));
    EXPECT_EQ(GetProfileInt("Settings", "Port", 7), 7);
    EXPECT_EQ(GetProfileString("Settings", "Server", "none"), "none");
}

TEST_F(ProfileTest, LivesUnderTheApplicationsKey)
{
    ASSERT_TRUE(WriteProfileInt("Paths\\Images", "Count", 2));
    RegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, "Software\\Vellacord\\Brevanto\\Paths\\Images"), ERROR_SUCCESS);
    DWORD count = 0;
    EXPECT_EQ(key.QueryDWORD("Count", count), ERROR_SUCCESS);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(registry::GetProfileKeyPath(), "Software\\Vellacord\\Brevanto");
}

TEST_F(ProfileTest, DeletesValuesAndSections)
{
    ASSERT_TRUE(WriteProfileString("Paths\\Images", "Path1", "a"));
    ASSERT_TRUE(WriteProfileString("Paths\\Images", "Path2", "b"));
    ASSERT_TRUE(WriteProfileString("Paths", "Image Masks", "m"));

    // Deleting what is already gone counts as success, for values here and for whole sections
    // below.
    EXPECT_TRUE(DeleteProfileValue("Paths\\Images", "Path2"));
    EXPECT_TRUE(DeleteProfileValue("Paths\\Images", "Path2"));
    EXPECT_EQ(GetProfileString("Paths\\Images", "Path2", "gone"), "gone");
    EXPECT_EQ(GetProfileString("Paths\\Images", "Path1"), "a");

    // Deleting a section takes its sub-sections along, so Path1 under Paths\Images goes with
    // Paths.
    EXPECT_TRUE(DeleteProfileSection("Paths"));
    EXPECT_EQ(GetProfileString("Paths\\Images", "Path1", "gone"), "gone");
    EXPECT_EQ(GetProfileString("Paths", "Image Masks", "gone"), "gone");
    EXPECT_TRUE(DeleteProfileSection("Paths"));
}

} // namespace
