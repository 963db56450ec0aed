/*
 * Checks that the page defaults, one set shared by the whole program, survive saving and loading
 * through the profile settings.
 */
#include "document/groups/pagedefaults.h"

#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("Page Defaults");

TEST(PageDefaults, MissingValuesKeepTheCurrentOnesAndSavedOnesComeBack)
{
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    PageDefaults() = CGroupCopies{3, 4, 5, 6};
    LoadPageDefaults();
    EXPECT_EQ(PageDefaults(), (CGroupCopies{3, 4, 5, 6}));

    SavePageDefaults();
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("CopiesFrom"), -1), 3);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("CopiesCount"), -1), 4);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("CopiesExtra"), -1), 5);

    // 0x10007 does not fit the 16-bit count; its low 16 bits, 7, are kept.
    WriteProfileInt(kSection, QStringLiteral("CopiesCount"), 0x10007);
    PageDefaults() = CGroupCopies();
    LoadPageDefaults();
    // The fourth field is not saved, so it stays at the 0 set before loading.
    EXPECT_EQ(PageDefaults(), (CGroupCopies{3, 7, 5, 0}));
    // Puts the shared defaults back for later tests.
    PageDefaults() = CGroupCopies();
}

} // namespace
