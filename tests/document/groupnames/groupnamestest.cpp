#include "document/groupnames/groupnames.h"

#include "foundation/archive/archive.h"
#include "foundation/archive/archivememory.h"
#include "foundation/archivebytes.h"
#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using testbytes::Blob;
using testbytes::Bytes;

Bytes Written(const CGroupNames& names)
{
    return testbytes::Stored(WriteGroupNames, names);
}

CGroupNames ReadBack(const Bytes& bytes)
{
    return testbytes::ReadBack(ReadGroupNames, bytes);
}

std::uint16_t WordAt(const Bytes& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

// One row (empty title) holding the one name: the name place starts after the record word,
// the row count, the row word, the empty title, the row type and the name count.
constexpr std::size_t kFirstNameOffset = 2 + 4 + 2 + 1 + 4 + 4;

CGroupNames OneName(const CGroupNames::NAME& name)
{
    CGroupNames names;
    names.AddName(names.AddRow(QString(), 0), name);
    return names;
}

CGroupNames::NAME TextName(const char* text)
{
    CGroupNames::NAME name;
    name.Type = 1;
    name.Text = QString::fromUtf8(text);
    return name;
}

CGroupNames::NAME NameWithFace()
{
    CGroupNames::NAME name(CObjectID("17"), QString(), QString());
    name.FaceData.FaceID = QStringLiteral("face-1");
    name.FaceData.FaceRecord.captureX = 0.25;
    name.FaceData.FaceRecord.captureY = 0.5;
    name.FaceData.FaceRecord.captureCX = 0.125;
    name.FaceData.FaceRecord.captureCY = 0.0625;
    name.FaceData.FaceRecord.templateType = 2460234;
    name.FaceData.FaceRecord.templateValue = QByteArray("\x01\x02\x03", 3);
    name.FaceData.FaceRecord.landmarks.c = QPointF(0.1, 0.2);
    name.FaceData.FaceRecord.pitch = 0.1;
    name.FaceData.SubjectID = CObjectID("18");
    return name;
}

struct NameSchemaCase {
    const char* name;
    CGroupNames::NAME place;
    std::uint16_t schema;
};

class NamePlaceSchema : public ::testing::TestWithParam<NameSchemaCase> {};

TEST_P(NamePlaceSchema, IsTheLowestThatHoldsThePlaceAndReadsBack)
{
    const Bytes bytes = Written(OneName(GetParam().place));
    EXPECT_EQ(WordAt(bytes, kFirstNameOffset), GetParam().schema);
    const CGroupNames::NAME read = ReadBack(bytes).GetName(0, 0);
    EXPECT_EQ(read.Type, GetParam().place.Type);
    EXPECT_EQ(read.Prefix, GetParam().place.Prefix);
    EXPECT_EQ(read.Suffix, GetParam().place.Suffix);
    EXPECT_EQ(read.FaceData.FaceID, GetParam().place.FaceData.FaceID);
    EXPECT_EQ(Written(ReadBack(bytes)), bytes);
}

CGroupNames::NAME Affixed()
{
    return CGroupNames::NAME(CObjectID("5"), QStringLiteral("Dr."), QString());
}

INSTANTIATE_TEST_SUITE_P(
    GroupNames, NamePlaceSchema,
    ::testing::Values(NameSchemaCase{"EmptyPlace", CGroupNames::NAME(), 0x0100},
                      NameSchemaCase{"TextWithoutAffixes", TextName("Ann"), 0x0100},
                      NameSchemaCase{"SubjectWithPrefix", Affixed(), 0x0200},
                      NameSchemaCase{"WithFace", NameWithFace(), 0x0300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GroupNamesRecord, NewHandleIsEmptyAndWritesTheBareRecord)
{
    const CGroupNames names;
    EXPECT_EQ(names.GetRowCount(), 0);
    EXPECT_TRUE(names.IsEmpty());
    EXPECT_EQ(names.GetNameCount(-1), 0);
    EXPECT_EQ(Written(names), (Bytes{0x00, 0x01, 0, 0, 0, 0}));
}

TEST(GroupNamesRecord, UnplacedNamesAloneLeaveItEmptyButAreWrittenUnderTheSecondWord)
{
    CGroupNames names;
    EXPECT_EQ(names.AddName(-1, TextName("Guest")), 0);
    EXPECT_TRUE(names.IsEmpty());
    const Bytes bytes = Written(names);
    EXPECT_EQ(WordAt(bytes, 0), 0x0200);
    const CGroupNames read = ReadBack(bytes);
    ASSERT_EQ(read.GetNameCount(-1), 1);
    EXPECT_EQ(read.GetName(-1, 0).Text, "Guest");
}

TEST(GroupNamesRecord, FaceReadsBackWithItsBoxTemplateIdsAndUnsetLandmarks)
{
    const CGroupNames read = ReadBack(Written(OneName(NameWithFace())));
    const CGroupNames::FACE& face = read.GetName(0, 0).FaceData;
    EXPECT_EQ(face.FaceID, "face-1");
    EXPECT_EQ(face.SubjectID, "18");
    EXPECT_EQ(read.GetName(0, 0).SubjectID, "17");
    EXPECT_EQ(face.FaceRecord.captureX, 0.25);
    EXPECT_EQ(face.FaceRecord.captureY, 0.5);
    EXPECT_EQ(face.FaceRecord.captureCX, 0.125);
    EXPECT_EQ(face.FaceRecord.captureCY, 0.0625);
    EXPECT_EQ(face.FaceRecord.templateType, 2460234);
    EXPECT_EQ(face.FaceRecord.templateValue, QByteArray("\x01\x02\x03", 3));
    EXPECT_TRUE(std::isnan(face.FaceRecord.landmarks.c.x()));
    EXPECT_EQ(face.FaceRecord.pitch, 0.0);
}

TEST(GroupNamesRecord, RowsKeepTitlesTypesAndOrder)
{
    CGroupNames names;
    names.AddRow(QStringLiteral("Front"), 1);
    names.AddRow(QStringLiteral("Back"), 7);
    names.AddName(1, TextName("B1"));
    names.AddName(1, TextName("B2"));
    names.AddName(0, TextName("F1"));
    const CGroupNames read = ReadBack(Written(names));
    ASSERT_EQ(read.GetRowCount(), 2);
    EXPECT_EQ(read.GetRow(1).Description, "Back");
    EXPECT_EQ(read.GetRow(1).Type, 7);
    EXPECT_EQ(read.GetName(1, 1).Text, "B2");
    EXPECT_EQ(read.GetName(0, 0).Text, "F1");
}

struct BadSchemaCase {
    const char* name;
    Bytes bytes;
    const char* place;
};

class GroupNamesBadSchema : public ::testing::TestWithParam<BadSchemaCase> {};

TEST_P(GroupNamesBadSchema, IsRejectedAtItsLine)
{
    Blob blob(GetParam().bytes);
    CGroupNames names;
    try {
        ReadGroupNames(blob.archive, names);
        FAIL() << "no exception";
    } catch (const Archive::BadSchema& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().place), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    GroupNames, GroupNamesBadSchema,
    ::testing::Values(BadSchemaCase{"Record0300", {0x00, 0x03, 0, 0, 0, 0}, "groupnames(287)"},
                      BadSchemaCase{"Row0200", {0x00, 0x01, 1, 0, 0, 0, 0x00, 0x02}, "groupnames(148)"},
                      BadSchemaCase{"NamePlace0400",
                                    {0x00, 0x01, 1, 0, 0, 0, 0x00, 0x01, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0x00, 0x04},
                                    "groupnames(187)"},
                      BadSchemaCase{"Face0200",
                                    {0x00, 0x01, 1, 0, 0, 0, 0x00, 0x01, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0x00, 0x03,
                                     0, 0, 0, 0, 0, 0, 0x00, 0x02},
                                    "groupnames(230)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GroupNamesRecord, ShortDataRaisesEndOfFile)
{
    Bytes bytes = Written(OneName(NameWithFace()));
    bytes.resize(bytes.size() - 3);
    Blob blob(bytes);
    CGroupNames names;
    EXPECT_THROW(ReadGroupNames(blob.archive, names), Archive::EndOfFile);
}

TEST(GroupNamesRecord, AChangedCopyNeverChangesTheOriginal)
{
    CGroupNames original;
    original.AddRow(QStringLiteral("Row"), 0);
    original.AddName(0, TextName("Ann"));
    const Bytes before = Written(original);

    const std::function<void(CGroupNames&)> changes[] = {
        [](CGroupNames& c) { c.AddRow(QStringLiteral("New"), 0); },
        [](CGroupNames& c) { c.InsertRow(0, QStringLiteral("New"), 0); },
        [](CGroupNames& c) { c.AddName(0, TextName("Bob")); },
        [](CGroupNames& c) { c.AddName(-1, TextName("Bob")); },
        [](CGroupNames& c) { c.ResizeRow(0, 3); },
        [](CGroupNames& c) { c.SetName(0, 0, TextName("Bob")); },
        [](CGroupNames& c) { c.SetRow(0, QStringLiteral("Other"), 1); },
        [](CGroupNames& c) { c.SetRowTitle(0, QStringLiteral("Other")); },
    };
    for (const auto& change : changes) {
        CGroupNames copy = original;
        EXPECT_TRUE(copy.SharesDataWith(original));
        change(copy);
        EXPECT_FALSE(copy.SharesDataWith(original));
        EXPECT_NE(Written(copy), before);
        EXPECT_EQ(Written(original), before);
    }
}

struct IndexCase {
    const char* name;
    std::function<void(CGroupNames&)> call;
    int line;
};

class GroupNamesBadIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(GroupNamesBadIndex, RaisesInvalidArgumentAtTheOperationsLineAndChangesNothing)
{
    CGroupNames names;
    names.AddRow(QStringLiteral("Row"), 0);
    names.AddName(0, TextName("Ann"));
    const Bytes before = Written(names);
    try {
        GetParam().call(names);
        FAIL() << "no exception";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), E_INVALIDARG);
        const std::string place = "groupnames(" + std::to_string(GetParam().line) + ")";
        EXPECT_NE(std::string(e.what()).find(place), std::string::npos) << e.what();
    }
    EXPECT_EQ(Written(names), before);
}

INSTANTIATE_TEST_SUITE_P(
    GroupNames, GroupNamesBadIndex,
    ::testing::Values(
        IndexCase{"InsertRowPastTheEnd", [](CGroupNames& n) { n.InsertRow(2, QString(), 0); }, 51},
        IndexCase{"AddNameToRowCount", [](CGroupNames& n) { n.AddName(1, CGroupNames::NAME()); }, 59},
        IndexCase{"SetRowOfUnplaced", [](CGroupNames& n) { n.SetRow(-1, QString(), 0); }, 78},
        IndexCase{"SetRowTitleOfUnplaced", [](CGroupNames& n) { n.SetRowTitle(-1, QString()); }, 86},
        IndexCase{"SetNameOfUnplaced", [](CGroupNames& n) { n.SetName(-1, 0, CGroupNames::NAME()); }, 94},
        IndexCase{"SetNamePastTheRow", [](CGroupNames& n) { n.SetName(0, 1, CGroupNames::NAME()); }, 96},
        IndexCase{"GetRowPastTheEnd", [](CGroupNames& n) { n.GetRow(1); }, 125},
        IndexCase{"GetNamePastTheRow", [](CGroupNames& n) { n.GetName(0, 1); }, 133}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GroupNamesRecord, InsertRowAtTheCountAppendsAndResizeRowPadsWithEmptyPlaces)
{
    CGroupNames names;
    names.AddRow(QStringLiteral("First"), 0);
    names.InsertRow(1, QStringLiteral("Last"), 0);
    names.InsertRow(0, QStringLiteral("Before"), 0);
    EXPECT_EQ(names.GetRow(0).Description, "Before");
    EXPECT_EQ(names.GetRow(2).Description, "Last");
    names.ResizeRow(1, 2);
    EXPECT_EQ(names.GetNameCount(1), 2);
    EXPECT_EQ(names.GetName(1, 1).Type, 0);
    names.ResizeRow(1, 1);
    EXPECT_EQ(names.GetNameCount(1), 1);
}

} // namespace
