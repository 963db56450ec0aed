/*
 * Checks the lookup of system message texts, the variant that throws on failure, and the round
 * trip of sharpen settings through the profile. The message tests expect exact English wording,
 * and the settings test reads the stored section directly as well as through its loader.
 */
#include "shell/win32api.h"

#include "foundation/myexception.h"
#include "foundation/sharpenvalues.h"
#include "platform/registry/temporarysettings.h"
#include "registry/profile.h"
#include "win/win32error.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatSystemMessageW, TextWithoutTrailingLineBreak)
{
    QString text;
    EXPECT_TRUE(FormatSystemMessageW(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), nullptr, text));
    EXPECT_EQ(text, "The system cannot find the file specified.");
}

TEST(FormatSystemMessageW, InsertsStayWithoutArgumentsAndFillWithThem)
{
    QString text;
    // Without arguments the insert stays as the literal %1; with one, the name takes its place.
    ASSERT_TRUE(FormatSystemMessageW(STG_E_FILENOTFOUND, nullptr, text));
    EXPECT_EQ(text, "%1 could not be found.");
    const QStringList arguments{"Spring.qzh"};
    ASSERT_TRUE(FormatSystemMessageW(STG_E_FILENOTFOUND, &arguments, text));
    EXPECT_EQ(text, "Spring.qzh could not be found.");
}

TEST(FormatSystemMessageW, UnknownCodeLeavesTextUnchanged)
{
    QString text = "before";
    // Starting from success proves that the failing call itself set the error.
    DWORD error = ERROR_SUCCESS;
    EXPECT_FALSE(FormatSystemMessageW(static_cast<HRESULT>(0x8004FFFF), nullptr, text, error));
    EXPECT_EQ(text, "before");
    EXPECT_NE(error, ERROR_SUCCESS);
}

TEST(FormatMessageText, MissingArgumentThrows)
{
    try {
        // This message contains %1, so an empty argument list leaves the insert unfilled and must
        // throw.
        FormatMessageText(STG_E_FILENOTFOUND, {});
        FAIL() << "no exception";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER));
    }
}

TEST(SharpenValuesSubsection, SavedAndLoadedUnderSharpen)
{
    TemporarySettingsFolder settings;
    SharpenValues saved;
    saved.on = true;
    saved.kernel = 5;
    saved.strength = 80;
    SaveSharpenValues("Disk Import", saved);
    // Reading the raw key pins the section name, which a save and load that shared a wrong name
    // would not reveal.
    EXPECT_EQ(GetProfileInt("Disk Import\\Sharpen", "Kernel", 0), 5);

    SharpenValues loaded;
    LoadSharpenValues("Disk Import", loaded);
    EXPECT_TRUE(loaded.on);
    EXPECT_EQ(loaded.kernel, 5);
    EXPECT_EQ(loaded.strength, 80);
}

} // namespace
