/*
 * Checks the texts that two functions make from a folder's bit masks, with one table of masks and
 * expected texts for each function. Both tables share the case type and the naming function, so a
 * new mask needs a new row and no new test body.
 */
#include "document/details/folderonline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct MaskCase {
    const char* name;
    std::uint32_t mask;
    const char* text;
};

std::string CaseName(const ::testing::TestParamInfo<MaskCase>& info)
{
    return info.param.name;
}

class ExcludeOnlineText : public ::testing::TestWithParam<MaskCase> {};

TEST_P(ExcludeOnlineText, NamesTheExcludedParts)
{
    EXPECT_EQ(FormatFolderExcludeOnline(GetParam().mask), QString::fromUtf8(GetParam().text));
}

// 0x15 is 0x01 + 0x04 + 0x10, which name the subject list, the folder list and the images in that
// order. 0xFF gives the single word for everything, while 0x17, the four named bits, still lists
// its parts. 0x100 adds the star with a space before it, even when no part precedes it.
INSTANTIATE_TEST_SUITE_P(
    Masks, ExcludeOnlineText,
    ::testing::Values(MaskCase{"EverythingWithSubfolders", 0x1FF, "-Everything *"},
                      MaskCase{"EverythingAlone", 0xFF, "-Everything"},
                      MaskCase{"ThreePartsInOrder", 0x15, "-I/Subject -I/Folder -Images"},
                      MaskCase{"FamilyListOnly", 0x02, "-I/Family"},
                      MaskCase{"AllFourPartsAreNotEverything", 0x17, "-I/Subject -I/Family -I/Folder -Images"},
                      MaskCase{"SubfoldersAlone", 0x100, " *"},
                      MaskCase{"UnnamedBitsAreSilent", 0x08, ""},
                      MaskCase{"Nothing", 0, ""}),
    CaseName);

class PresentOnlineText : public ::testing::TestWithParam<MaskCase> {};

TEST_P(PresentOnlineText, NamesTheSwitchesOn)
{
    EXPECT_EQ(FormatFolderPresentOnline(GetParam().mask), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Masks, PresentOnlineText,
                         ::testing::Values(MaskCase{"Both", 3, "+Self +Contents"}, MaskCase{"Self", 1, "+Self"},
                                           MaskCase{"Contents", 2, "+Contents"}, MaskCase{"Nothing", 0, ""}),
                         CaseName);

} // namespace
