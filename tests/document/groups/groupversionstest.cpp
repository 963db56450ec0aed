/*
 * Checks the versions of a group, which are one default version with number 0 and numbered ones
 * kept in an order list. The cases cover how numbers are given out, what lookups answer when
 * nothing matches, what equality compares and when the whole set counts as absent.
 */
#include "document/groups/groupversions.h"

#include <gtest/gtest.h>

namespace {

CGroupVersion Coded(const char* code)
{
    CGroupVersion version;
    version.Code = QString::fromUtf8(code);
    return version;
}

TEST(GroupVersions, AddingNumbersOnFromTheLastNumberEvenAfterRemovals)
{
    CGroupVersions versions;
    EXPECT_EQ(versions.AddVersion(Coded("A")), 1);
    EXPECT_EQ(versions.AddVersion(Coded("B")), 2);
    versions.RemoveVersion(2);
    // The default version and an unknown number cannot be removed; both calls change nothing.
    versions.RemoveVersion(0);
    versions.RemoveVersion(9);
    EXPECT_EQ(versions.Order, (std::vector<std::int32_t>{1}));
    // Number 2 is not used again, so an old reference to it cannot reach the new version.
    EXPECT_EQ(versions.AddVersion(Coded("C")), 3);
    EXPECT_EQ(versions.GetVersionAt(1).Code, "C");
}

TEST(GroupVersions, LookUpByNumberAndByName)
{
    CGroupVersions versions;
    versions.Default.NameFormat = QStringLiteral("default");
    versions.AddVersion(Coded(""));
    versions.AddVersion(Coded("Large"));
    EXPECT_EQ(versions.GetVersion(0).NameFormat, "default");
    EXPECT_EQ(versions.GetVersion(7), CGroupVersion());
    EXPECT_EQ(versions.FindVersion(QStringLiteral("lARGE")), 2);
    // An empty name gives 0 even though version 1 has an empty code.
    EXPECT_EQ(versions.FindVersion(QString()), 0);
    EXPECT_EQ(versions.FindVersion(QStringLiteral("none")), 0);
    EXPECT_EQ(versions.GetVersionByName(QStringLiteral("none")).NameFormat, "default");
}

TEST(GroupVersions, EqualityComparesTheNumberedVersionsAndTheirOrderOnly)
{
    CGroupVersions left;
    left.AddVersion(Coded("A"));
    CGroupVersions right = left;
    right.Default.Code = QStringLiteral("other");
    right.LastNumber = 5;
    EXPECT_TRUE(left.EqualVersions(right));
    // Lookup ignores case, but equality does not: "A" and "a" differ.
    right.Versions[1].Code = QStringLiteral("a");
    EXPECT_FALSE(left.EqualVersions(right));
}

TEST(GroupVersions, AbsentOnlyWithoutAnyVersionContent)
{
    CGroupVersions versions;
    EXPECT_TRUE(versions.IsAbsent());
    versions.Default.ExcludeOnline = true;
    EXPECT_FALSE(versions.IsAbsent());
    versions.Default.ExcludeOnline = false;
    versions.AddVersion(CGroupVersion());
    EXPECT_FALSE(versions.IsAbsent());
}

} // namespace
