/*
 * Checks that the version block read from the running program agrees with its own build data, that
 * a failed load leaves nothing of an earlier one, and how one entry is picked from a translation
 * table. The loading tests need the test program's file to carry a version block; the table tests
 * pass plain data and touch no file.
 */
#include "document/fileversioninfo.h"

#include "document/fileversioninfo_p.h"
#include "document/programbuild.h"

#include <gtest/gtest.h>

#include <QDir>

#include <ostream>
#include <string>
#include <vector>

namespace {

TEST(FileVersionInfo, ReadsTheRunningProgramsBlock)
{
    const ProgramBuild& build = GetProgramBuild();
    CFileVersionInfo info;
    ASSERT_TRUE(info.Load(GetModuleFileName()));
    EXPECT_EQ(info.GetString(QStringLiteral("ProductName")), build.ProductName);
    EXPECT_EQ(info.GetString(QStringLiteral("ProductVersion")), build.ProductVersion);
    EXPECT_EQ(info.GetString(QStringLiteral("BuildComputer")), build.BuildComputer);
    EXPECT_EQ(info.GetString(QStringLiteral("BuildUser")), build.BuildUser);
    EXPECT_EQ(info.GetString(QStringLiteral("BuildDate")), build.BuildDate);
    EXPECT_EQ((info.GetFileFlags() & VS_FF_PRIVATEBUILD) != 0, build.PrivateBuild);
    EXPECT_EQ(info.GetLanguage(), 0x0409);
    EXPECT_EQ(info.GetCodePage(), 1200);
    EXPECT_FALSE(info.GetString(QStringLiteral("LegalCopyright")).isEmpty());
    // Asking for a string the block has no text for gives an empty string.
    EXPECT_EQ(info.GetString(QStringLiteral("LegalTrademarks")), QString());
}

TEST(FileVersionInfo, AFileWithoutABlockDropsTheOneLoadedBefore)
{
    CFileVersionInfo info;
    ASSERT_TRUE(info.Load(GetModuleFileName()));
    // The root directory exists but has no version block. The object is used again on purpose: a
    // string or flag kept from the first load would show up below.
    EXPECT_FALSE(info.Load(QDir::rootPath()));
    EXPECT_EQ(info.GetString(QStringLiteral("ProductVersion")), QString());
    EXPECT_EQ(info.GetFileFlags(), 0u);
    EXPECT_FALSE(info.Load(QStringLiteral("/no/such/program")));
}

// A program whose file a new build replaced while it runs still reads its own block: the
// system links it as "path (deleted)".
TEST(FileVersionInfo, AProgramReplacedOnDiskIsStillTheRunningOne)
{
    const QString program = GetModuleFileName();
    ASSERT_FALSE(program.isEmpty());
    EXPECT_EQ(ProgramPathFromLink(program + QStringLiteral(" (deleted)")), program);
    EXPECT_EQ(ProgramPathFromLink(program), program);
    CFileVersionInfo info;
    EXPECT_TRUE(info.Load(ProgramPathFromLink(program + QStringLiteral(" (deleted)"))));
}

struct TranslationCase {
    const char* name;
    std::vector<VersionTranslation> table;
    std::uint16_t threadLanguage;
    std::uint16_t language;
    std::uint16_t codePage;
};

void PrintTo(const TranslationCase& c, std::ostream* os) { *os << c.name; }

class VersionTranslationChoice : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(VersionTranslationChoice, PrefersTheThreadsLanguage)
{
    const VersionTranslation chosen = ChooseVersionTranslation(GetParam().table, GetParam().threadLanguage, 1252);
    EXPECT_EQ(chosen.Language, GetParam().language);
    EXPECT_EQ(chosen.CodePage, GetParam().codePage);
}

// The low ten bits of a language id are its primary language, so 0x0807 shares 0x07 with both
// 0x0007 and 0x0407 and can take either. For 0x040C no entry shares 0x0C, and English is taken,
// 0x0009 before 0x0409. The entry {0x0407, 850} is passed over for its code page although its
// language is exact. When nothing fits, the first entry gives its language, but with code page 0
// instead of its 932.
INSTANTIATE_TEST_SUITE_P(
    Tables, VersionTranslationChoice,
    ::testing::Values(
        TranslationCase{"ThreadLanguage", {{0x0409, 1200}, {0x0407, 1252}}, 0x0407, 0x0407, 1252},
        TranslationCase{"OtherCodePagesDoNotCount", {{0x0407, 850}, {0x0409, 1200}}, 0x0407, 0x0409, 1200},
        TranslationCase{"PrimaryLanguage", {{0x0409, 1200}, {0x0007, 1200}}, 0x0807, 0x0007, 1200},
        TranslationCase{"DefaultSublanguage", {{0x0409, 1200}, {0x0407, 1252}}, 0x0807, 0x0407, 1252},
        TranslationCase{"NeutralEnglishBeforeUsEnglish", {{0x0409, 1200}, {0x0009, 1252}}, 0x040C, 0x0009, 1252},
        TranslationCase{"UsEnglish", {{0x0411, 1200}, {0x0409, 1252}}, 0x040C, 0x0409, 1252},
        TranslationCase{"NoFitTakesTheFirstLanguage", {{0x0411, 932}, {0x0412, 949}}, 0x0407, 0x0411, 0},
        TranslationCase{"EmptyTable", {}, 0x0407, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
