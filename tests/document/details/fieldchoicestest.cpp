/*
 * Checks that the populate and change-case choices are kept apart for each page kind. The getters
 * and setters are free functions, so what one case stores can outlast it. For that reason the case
 * on first-run values reads a page kind that no case here stores to, and its result does not
 * depend on the order of the cases.
 */
#include "document/details/changecasechoice.h"
#include "document/details/populatesettings.h"

#include <gtest/gtest.h>

namespace {

// No operation of the program stores choices for this kind.
constexpr auto kUntouchedPage = static_cast<DetailsPageKind>(8);

TEST(PageChoices, APageWithNothingStoredReadsAsTheFirstRunOfItsDialog)
{
    const PopulateSettings settings = GetPopulateSettings(kUntouchedPage);
    EXPECT_TRUE(settings.Field.isEmpty());
    EXPECT_EQ(settings.Method, 0);
    EXPECT_EQ(settings.RandomKind, 0);
    EXPECT_TRUE(settings.LeadingZeros);
    EXPECT_FALSE(settings.BothCases);
    EXPECT_EQ(settings.Start, 0);
    EXPECT_EQ(settings.Length, 8);
    EXPECT_FALSE(settings.Overwrite || settings.ThisFolderOnly || settings.SelectedOnly);
    const ChangeCaseChoice choice = GetChangeCaseChoice(kUntouchedPage);
    EXPECT_TRUE(choice.Field.isEmpty());
    EXPECT_EQ(choice.Rule, 0);
}

TEST(PageChoices, EachPageKeepsItsOwn)
{
    PopulateSettings folders;
    folders.Field = QStringLiteral("{tag}");
    PopulateSettings subjects;
    subjects.Field = QStringLiteral("CODE");
    subjects.Start = 7;
    // Both stores come before the first read, so one slot shared by the two pages would give CODE
    // back for the folder page.
    SetPopulateSettings(kFolderPage, folders);
    SetPopulateSettings(kSubjectPage, subjects);
    SetChangeCaseChoice(kFamilyPage, {QStringLiteral("{name}"), 2});
    EXPECT_EQ(GetPopulateSettings(kFolderPage).Field, QStringLiteral("{tag}"));
    EXPECT_EQ(GetPopulateSettings(kSubjectPage).Start, 7);
    EXPECT_EQ(GetChangeCaseChoice(kFamilyPage).Rule, 2);
}

} // namespace
