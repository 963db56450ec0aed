/*
 * Checks the stored record of a group, from the choice of its schema word to reading it back. The
 * writer picks the lowest word that can hold what the group contains, so each table case adds a
 * few fields to a common base group and names the word it expects. Further tests cover what the
 * record changes or leaves out, such as version numbers and the default version's texts, and the
 * errors for bad words and short data. The last one checks that copied groups share their names
 * until one is changed.
 */
#include "document/groups/group.h"

#include "foundation/archive/archive.h"
#include "foundation/archive/archivememory.h"
#include "foundation/archivebytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using testbytes::Bytes;

Bytes Written(const CGroup& group)
{
    return testbytes::Stored(WriteGroup, group);
}

CGroup ReadBack(const Bytes& bytes)
{
    return testbytes::ReadBack(ReadGroup, bytes);
}

// The record begins with its schema word, low byte first: 00 03 gives 0x0300. The at() calls raise
// if fewer than two bytes were written.
std::uint16_t SchemaOf(const Bytes& bytes)
{
    return static_cast<std::uint16_t>(bytes.at(0) | bytes.at(1) << 8);
}

// The description is derived from the code, so versions with different codes differ in two fields.
CGroupVersion Version(const char* code, const char* layout = "")
{
    CGroupVersion version;
    version.Code = QString::fromUtf8(code);
    version.Description = version.Code + QStringLiteral(" text");
    version.NameFormat = QStringLiteral("@first @last");
    version.PageLayout = CObjectID(QString::fromUtf8(layout));
    return version;
}

// What every case carries besides the field that decides its schema word.
CGroup Base()
{
    // Nothing set here may call for more than the lowest word, because the Plain case expects
    // 0x0100 for this group unchanged. A field that needs a higher word belongs in a case's fill
    // function.
    CGroup group;
    group.Images.Append(CGroupImages::IMAGE(CObjectID("12"), QStringLiteral("shot"), CObjectID("x")));
    group.GroupNames.AddName(group.GroupNames.AddRow(QStringLiteral("Front"), 0),
                             CGroupNames::NAME(CObjectID("3"), QString(), QString()));
    group.Versions.Default.NameFormat = QStringLiteral("@last");
    group.Versions.Default.PageLayout = CObjectID("Layout A");
    group.Reserved = 9;
    group.Details.SetValue(CObjectID("4"), oleauto::Variant(QStringLiteral("value")));
    return group;
}

// One row of the table: fill changes the base group, and schema is the word the writer must then
// choose.
struct SchemaCase {
    const char* name;
    std::function<void(CGroup&)> fill;
    std::uint16_t schema;
};

class GroupSchema : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(GroupSchema, WriterTakesTheLowestWordThatHoldsTheRecordAndItReadsBackEqual)
{
    CGroup group = Base();
    GetParam().fill(group);
    const Bytes bytes = Written(group);
    EXPECT_EQ(SchemaOf(bytes), GetParam().schema);

    const CGroup read = ReadBack(bytes);
    // Writing the group again must give the same bytes, which also covers stored parts that have
    // no comparison of their own below.
    EXPECT_EQ(Written(read), bytes);
    EXPECT_EQ(read.GroupPageKey, group.GroupPageKey);
    EXPECT_EQ(read.Description, group.Description);
    EXPECT_EQ(read.SubType, group.SubType);
    EXPECT_EQ(read.Images, group.Images);
    EXPECT_EQ(read.Versions.Default, group.Versions.Default);
    EXPECT_TRUE(read.Versions.EqualVersions(group.Versions));
    EXPECT_EQ(read.Copies, group.Copies);
    EXPECT_EQ(read.Reserved, 9u);
    EXPECT_EQ(read.Details.GetCount(), 1u);
    EXPECT_EQ(read.GroupNames.GetName(0, 0).SubjectID, "3");
}

// The words build on each other: copies need 0x0200, a page key 0x0300, numbered versions or an
// excluded default version 0x0400, and a sub type or description 0x0500. Where a case fills
// several of these, the highest need decides, so a key together with copies gives 0x0300.
INSTANTIATE_TEST_SUITE_P(
    Group, GroupSchema,
    ::testing::Values(
        SchemaCase{"Plain", [](CGroup&) {}, 0x0100},
        SchemaCase{"CopiesOnlyReserved", [](CGroup& g) { g.Copies.Reserved = 1; }, 0x0200},
        SchemaCase{"Copies", [](CGroup& g) { g.Copies = CGroupCopies{3, 12, 2, 0}; }, 0x0200},
        SchemaCase{"Key",
                   [](CGroup& g) {
                       g.GroupPageKey = QStringLiteral("AB12CD34");
                       g.Copies.CopiesFrom = 1;
                   },
                   0x0300},
        SchemaCase{"DefaultExcludedOnline", [](CGroup& g) { g.Versions.Default.ExcludeOnline = true; }, 0x0400},
        SchemaCase{"NumberedVersions",
                   [](CGroup& g) {
                       g.Versions.AddVersion(Version("A", "Layout B"));
                       g.Versions.AddVersion(Version("B"));
                       g.GroupPageKey = QStringLiteral("K");
                   },
                   0x0400},
        SchemaCase{"SubType", [](CGroup& g) { g.SubType = QStringLiteral("Panorama"); }, 0x0500},
        SchemaCase{"DescriptionAndAll",
                   [](CGroup& g) {
                       g.Description = QStringLiteral("Class 4b");
                       g.Versions.AddVersion(Version("A"));
                       // The base group has no numbered versions, so the one just added has number
                       // 1.
                       g.Versions.Versions[1].ExcludeOnline = true;
                       g.GroupPageKey = QStringLiteral("K");
                       g.Copies.ExtraCopies = 2;
                   },
                   0x0500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GroupRecord, VersionsWithGapsReadBackNumberedOneToN)
{
    CGroup group;
    for (const char* code : {"A", "B", "C", "D", "E", "F", "G"})
        group.Versions.AddVersion(Version(code));
    for (const std::int32_t gone : {2, 4, 5, 6})
        group.Versions.RemoveVersion(gone);
    // Removing 2, 4, 5 and 6 from seven versions leaves 1, 3, 7, and the swap turns that round.
    // Numbers are given afresh by position on reading, so 7 (G) becomes 1, 3 (C) becomes 2 and 1
    // (A) becomes 3.
    std::swap(group.Versions.Order[0], group.Versions.Order[2]); // 7, 3, 1
    const CGroup read = ReadBack(Written(group));
    EXPECT_EQ(read.Versions.Order, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(read.Versions.LastNumber, 3);
    EXPECT_EQ(read.Versions.GetVersion(1).Code, "G");
    EXPECT_EQ(read.Versions.GetVersion(2).Code, "C");
    EXPECT_EQ(read.Versions.GetVersion(3).Code, "A");
}

TEST(GroupRecord, DefaultVersionsCodeAndDescriptionAreNotStored)
{
    CGroup group;
    group.Versions.Default.Code = QStringLiteral("main");
    group.Versions.Default.Description = QStringLiteral("main text");
    // This flag of the default version is stored, unlike its code and description, and is what
    // raises the word to 0x0400.
    group.Versions.Default.ExcludeOnline = true;
    const CGroup read = ReadBack(Written(group));
    EXPECT_TRUE(read.Versions.Default.Code.isEmpty());
    EXPECT_TRUE(read.Versions.Default.Description.isEmpty());
    EXPECT_TRUE(read.Versions.Default.ExcludeOnline);
}

class GroupRejectedSchema : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(GroupRejectedSchema, RaisesBadSchemaAtTheRecordsLine)
{
    Bytes bytes = Written(CGroup());
    bytes[0] = static_cast<std::uint8_t>(GetParam() & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(GetParam() >> 8);
    try {
        ReadBack(bytes);
        FAIL() << "no exception";
    } catch (const Archive::BadSchema& e) {
        EXPECT_NE(std::string(e.what()).find("group(149)"), std::string::npos) << e.what();
    }
}

// Here the low byte counts too: 0x0101 and 0x0401 are refused although 0x0100 and 0x0400 are
// valid. 0x0000 and 0x0600 lie below and above the known words.
INSTANTIATE_TEST_SUITE_P(Group, GroupRejectedSchema, ::testing::Values(0x0000, 0x0101, 0x0401, 0x0600),
                         [](const auto& info) { return "Word" + std::to_string(info.param); });

TEST(GroupRecord, ShortDataRaisesEndOfFile)
{
    CGroup group = Base();
    group.GroupPageKey = QStringLiteral("AB12CD34");
    Bytes bytes = Written(group);
    // One missing byte at the very end is enough: the reader must raise instead of returning a
    // group with its last value incomplete.
    bytes.pop_back();
    EXPECT_THROW(ReadBack(bytes), Archive::EndOfFile);
}

TEST(GroupRecord, ACopySharesTheNamesUntilOneSideChangesThem)
{
    CGroup group = Base();
    CGroup copy = group;
    EXPECT_TRUE(copy.GroupNames.SharesDataWith(group.GroupNames));
    // Changing the copy has to detach its names first, otherwise the title of the original would
    // change with it.
    copy.GroupNames.SetRowTitle(0, QStringLiteral("Back"));
    EXPECT_EQ(group.GroupNames.GetRow(0).Description, "Front");
}

} // namespace
