#include "foundation/graphics/colorprofilepath.h"
#include "foundation/graphics/colorspacenames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ResolveColorProfilePath, LeavesAFullPathAsItIsAndRefusesAPathInAName)
{
    QString path = QStringLiteral("stale");
    ASSERT_TRUE(ResolveColorProfilePath(QStringLiteral("/opt/profiles/none.icc"), path));
    EXPECT_EQ(path, QStringLiteral("/opt/profiles/none.icc"));
    EXPECT_FALSE(ResolveColorProfilePath(QStringLiteral("profiles/../../etc/passwd"), path));
    EXPECT_TRUE(path.isEmpty());
}

struct NameCase {
    std::int32_t space;
    const char* name;
};

class StandardColorSpaceNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(StandardColorSpaceNames, NameTheBuiltInSpacesOnly)
{
    EXPECT_EQ(StandardColorSpaceName(GetParam().space), QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Spaces, StandardColorSpaceNames,
    ::testing::Values(NameCase{1, "sRGB"}, NameCase{2, "Adobe RGB (1998)"}, NameCase{3, "Apple RGB"},
        NameCase{4, "CIE RGB"}, NameCase{5, "ColorMatch RGB"}, NameCase{6, "NTSC (1953)"},
        NameCase{7, "EBU (PAL/SECAM)"}, NameCase{8, "SMPTE-C"}, NameCase{9, "Wide Gamut RGB"}, NameCase{0, ""},
        NameCase{10, ""}, NameCase{-1, ""}, NameCase{-2, ""}),
    [](const auto& info) {
        const std::int32_t space = info.param.space;
        return space < 0 ? "Minus" + std::to_string(-space) : "Space" + std::to_string(space);
    });

} // namespace
