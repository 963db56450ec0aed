// The program-wide guides edited in their dialog: kept for the run and in the profile on OK,
// untouched on Cancel.

#include "aspectratiosuser.h"

#include "document/images/aspectratios.h"
#include "document/images/defaultaspectratiosedit.h"
#include "platform/registry/temporarysettings.h"
#include "shell/modalrunner.h"

#include <gtest/gtest.h>

namespace {

// The program-wide set lives for the whole run: one test walks through both answers.
TEST(DefaultAspectRatiosEdit, OkReplacesAndSavesTheProgramsGuidesAndCancelKeepsThem)
{
    TemporarySettingsFolder settings;
    ASSERT_TRUE(settings.isValid());
    const AspectRatioSet before = GetDefaultAspectRatios();
    bool solidLines = false;
    {
        ScopedModalRunner user(ChangeAndCancel);
        EXPECT_FALSE(EditDefaultAspectRatios(nullptr, solidLines));
    }
    EXPECT_FALSE(solidLines);
    EXPECT_EQ(GetDefaultAspectRatios(), before);

    ScopedModalRunner user(AddGuideInSolidLines);
    EXPECT_TRUE(EditDefaultAspectRatios(nullptr, solidLines));

    EXPECT_TRUE(solidLines);
    const AspectRatioSet& edited = GetDefaultAspectRatios();
    ASSERT_EQ(edited.Presets.size(), before.Presets.size() + 1);
    EXPECT_EQ(edited.Presets.back().X, 1);
    AspectRatioSet stored;
    ASSERT_TRUE(LoadDefaultAspectRatios(stored));
    EXPECT_EQ(stored, edited);
}

} // namespace
