#include "document/sqlbackend/sqlgroupstest.h"

#include "document/sql/sqlerror.h"
#include "document/thedocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sqlgroupstest::Images;
using sqlgroupstest::SqlGroupsTest;
using sqlgroupstest::Version;
using Strings = std::vector<std::string>;

class SqlGroupPages : public SqlGroupsTest {
protected:
    CObjectID AddPage(const CObjectID& folder, const CGroupVersions& versions = CGroupVersions(),
                      const CGroupImages& images = CGroupImages(), const CGroupCopies& copies = CGroupCopies())
    {
        return Document().AddGroup(folder, GroupInfo(), versions, copies, images);
    }

    std::string PageText(const CObjectID& group) const { return group.toStdString(); }
};

TEST_F(SqlGroupPages, ANewPageAnswersItsServerMadeKeyAtOnce)
{
    const CObjectID group = AddPage(innerFolder);
    const QString key = BackEnd().GetGroupKey(group);
    EXPECT_EQ(key.size(), 8);
    EXPECT_EQ(Connection().Query("SELECT GroupPageKey FROM GroupPages WHERE GroupPageID=" + PageText(group))
                  ->ScalarValue(true).ToQString(),
              key);
    EXPECT_EQ(BackEnd().FindGroupByKey(key), group);
    Refresh();
    EXPECT_EQ(BackEnd().GetGroupKey(group), key);
}

TEST_F(SqlGroupPages, NewVersionsKeepTheirOwnNameFormatsAndTakeTheDefaultWhereTheyHaveNone)
{
    Run("INSERT INTO Settings (KeyName,TextValue) VALUES ('DefaultGroupNameFormat','@last, @first')");
    CGroupVersions versions;
    versions.Default.PageLayout = CObjectID("Class page");
    versions.AddVersion(Version("Large", "@first @last"));
    versions.AddVersion(Version("Small", ""));
    const CObjectID group = AddPage(innerFolder, versions);

    for (int pass = 0; pass < 2; ++pass) {
        const CGroupVersions stored = Document().GetGroupVersions(group);
        EXPECT_EQ(stored.Default.NameFormat, "@last, @first") << pass;
        EXPECT_EQ(stored.GetVersionAt(0).NameFormat, "@first @last") << pass;
        EXPECT_EQ(stored.GetVersionAt(1).NameFormat, "@last, @first") << pass;
        Refresh();
    }
}

TEST_F(SqlGroupPages, AllEmptyVersionsWriteNoRowAndAMainVersionIsSequenceZeroWithoutCode)
{
    const CObjectID empty = AddPage(innerFolder);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageVersions WHERE GroupPageID=" + PageText(empty)), 0);

    CGroupVersions versions;
    versions.Default.ExcludeOnline = true;
    const CObjectID group = AddPage(rootFolder, versions);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageVersions WHERE GroupPageID=" + PageText(group)
                    + " AND Sequence=0 AND Code IS NULL AND Description IS NULL AND ExcludeOnline=1"),
              1);
}

TEST_F(SqlGroupPages, APageReadsBackEqualAfterARefreshLessWhatTheDatabaseDoesNotKeep)
{
    CGroupVersions versions;
    versions.Default.NameFormat = QStringLiteral("@last");
    versions.AddVersion(Version("Large", "@first"));
    versions.AddVersion(Version("", ""));
    CGroupImages images = Images({"40", "41"});
    images.GetAt(0).Description = QStringLiteral("left");
    images.GetAt(1).ExtraID = CObjectID("second id");
    const CGroupCopies copies{3, 12, 2, 7};
    const CObjectID group = Document().AddGroup(innerFolder, {QStringLiteral("Class 4b"), QStringLiteral("Pano")},
                                                versions, copies, images);
    CGroupNames names;
    CGroupNames::NAME name(CObjectID("30"), QStringLiteral("Dr."), QString());
    name.FaceData.FaceID = QStringLiteral("face-1");
    name.FaceData.FaceRecord.captureX = 0.25;
    name.FaceData.FaceRecord.captureCX = 0.125;
    name.FaceData.FaceRecord.templateType = 2460234;
    name.FaceData.FaceRecord.templateValue = QByteArray("\x00\x01\xFF", 3);
    name.FaceData.SubjectID = CObjectID("31");
    names.AddName(names.AddRow(QStringLiteral("Front"), 1), name);
    Document().SetGroupNames(group, names);
    const QString key = BackEnd().GetGroupKey(group);
    Refresh();

    EXPECT_EQ(BackEnd().GetGroupKey(group), key);
    EXPECT_EQ(Document().GetGroupInfo(group), GroupInfo(QStringLiteral("Class 4b"), QStringLiteral("Pano")));
    EXPECT_EQ(Document().GetGroupFolder(group), innerFolder);
    const CGroupVersions read = Document().GetGroupVersions(group);
    EXPECT_EQ(read.Default, versions.Default);
    EXPECT_TRUE(read.EqualVersions(versions));
    images.GetAt(1).ExtraID.clear();
    EXPECT_EQ(Document().GetGroupImages(group), images);
    EXPECT_EQ(Document().GetGroupCopies(group), (CGroupCopies{3, 12, 2, 0}));
    const CGroupNames readNames = Document().GetGroupNames(group);
    ASSERT_EQ(readNames.GetRowCount(), 1);
    EXPECT_EQ(readNames.GetRow(0).Description, "Front");
    EXPECT_EQ(readNames.GetRow(0).Type, 1);
    const CGroupNames::NAME& readName = readNames.GetName(0, 0);
    EXPECT_EQ(readName.SubjectID, "30");
    EXPECT_EQ(readName.Prefix, "Dr.");
    EXPECT_EQ(readName.FaceData.FaceID, "face-1");
    EXPECT_EQ(readName.FaceData.SubjectID, "31");
    EXPECT_EQ(readName.FaceData.FaceRecord.captureX, 0.25);
    EXPECT_EQ(readName.FaceData.FaceRecord.captureCX, 0.125);
    EXPECT_EQ(readName.FaceData.FaceRecord.templateType, 2460234);
    EXPECT_EQ(readName.FaceData.FaceRecord.templateValue, QByteArray("\x00\x01\xFF", 3));
}

TEST_F(SqlGroupPages, ASecondPageOfAFolderIsItsPageUntilARefreshThenTheLowestIdIs)
{
    const CObjectID first = AddPage(innerFolder);
    Refresh();
    EXPECT_EQ(Document().GetFolderGroup(innerFolder), first);
    const CObjectID second = AddPage(innerFolder);
    EXPECT_EQ(Document().GetFolderGroup(innerFolder), second);
    EXPECT_TRUE(Document().HasFolderGroup(innerFolder));
    Refresh();
    EXPECT_EQ(Document().GetFolderGroup(innerFolder), first);
    EXPECT_FALSE(Document().HasFolderGroup(rootFolder));
    EXPECT_EQ(Document().GetGroups(), (std::vector<CObjectID>{first, second}));
}

TEST_F(SqlGroupPages, AShorterImageListDeletesTheSurplusSequences)
{
    const CObjectID group = AddPage(innerFolder, CGroupVersions(), Images({"40", "41", "42"}));
    Document().SetGroupImages(group, Images({"43"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageImages WHERE GroupPageID=" + PageText(group)), 1);
    EXPECT_EQ(Count("SELECT ImageID FROM GroupPageImages WHERE Sequence=1 AND GroupPageID=" + PageText(group)), 43);
    EXPECT_EQ(events.entries, (Strings{"add", "changed", "images"}));
    Document().SetGroupImages(group, CGroupImages());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageImages WHERE GroupPageID=" + PageText(group)), 0);
}

TEST_F(SqlGroupPages, AFailedImageListLeavesRowsCacheAndEventsAsTheyWere)
{
    const CObjectID group = AddPage(innerFolder, CGroupVersions(), Images({"40", "41"}));
    events.entries.clear();
    EXPECT_THROW(Document().SetGroupImages(group, Images({"42", "not an image"})), sql::Error);
    EXPECT_EQ(Document().GetGroupImageIds(group), (std::vector<CObjectID>{CObjectID("40"), CObjectID("41")}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageImages WHERE ImageID=42"), 0);
    EXPECT_TRUE(events.entries.empty());
}

TEST_F(SqlGroupPages, AStoredCopiesSourceOutsideTheKnownOnesLoadsAsZero)
{
    const CObjectID group = AddPage(innerFolder, CGroupVersions(), CGroupImages(), CGroupCopies{3, 5, 0, 0});
    Run("UPDATE GroupPages SET CopiesFrom=7 WHERE GroupPageID=" + PageText(group));
    Refresh();
    EXPECT_EQ(Document().GetGroupCopies(group), (CGroupCopies{0, 5, 0, 0}));
}

TEST_F(SqlGroupPages, RenewingTheKeyWritesItAtOnceAndFiresNothing)
{
    const CObjectID group = AddPage(innerFolder);
    const QString old = BackEnd().GetGroupKey(group);
    events.entries.clear();
    const QString renewed = BackEnd().RenewGroupKey(group);
    EXPECT_EQ(renewed.size(), 8);
    EXPECT_NE(renewed, old);
    EXPECT_EQ(BackEnd().GetGroupKey(group), renewed);
    EXPECT_EQ(BackEnd().FindGroupByKey(renewed), group);
    EXPECT_TRUE(events.entries.empty());
}

TEST_F(SqlGroupPages, EachSetterFiresItsEventsAfterStoring)
{
    const CObjectID group = AddPage(innerFolder);
    Document().SetGroupDescription(group, {QStringLiteral("Team"), QString()});
    Document().SetGroupCopies(group, CGroupCopies{1, 0, 0, 0});
    CGroupVersions versions;
    versions.AddVersion(Version("A", "@last"));
    Document().SetGroupVersions(group, versions);
    Document().RemoveGroup(group);
    EXPECT_EQ(events.entries,
              (Strings{"add", "changed", "name", "changed", "changed", "versions", "remove"}));
    EXPECT_TRUE(Document().GetGroups().empty());
    EXPECT_FALSE(Document().HasFolderGroup(innerFolder));
}

TEST_F(SqlGroupPages, ShorterVersionListsDeleteTheirSurplusRows)
{
    CGroupVersions versions;
    versions.AddVersion(Version("A", "@last"));
    versions.AddVersion(Version("B", "@last"));
    const CObjectID group = AddPage(innerFolder, versions);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageVersions WHERE GroupPageID=" + PageText(group)), 3);
    versions.RemoveVersion(1);
    Document().SetGroupVersions(group, versions);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageVersions WHERE GroupPageID=" + PageText(group)), 2);
    Document().SetGroupVersions(group, CGroupVersions());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageVersions WHERE GroupPageID=" + PageText(group)), 0);
    Refresh();
    EXPECT_TRUE(Document().GetGroupVersions(group).IsAbsent());
}

TEST_F(SqlGroupPages, RemovingAnImageListedTwiceTakesOutBothEntries)
{
    const CObjectID group = AddPage(innerFolder, CGroupVersions(), Images({"40", "41", "40"}));
    const CObjectID other = AddPage(rootFolder, CGroupVersions(), Images({"40"}));
    EXPECT_EQ(Document().GetImageGroups(CObjectID("40")), (std::vector<CObjectID>{group, other}));
    BackEnd().RemoveImageFromGroups(CObjectID("40"));
    EXPECT_EQ(Document().GetGroupImageIds(group), (std::vector<CObjectID>{CObjectID("41")}));
    EXPECT_TRUE(Document().GetGroupImageIds(other).empty());
    EXPECT_TRUE(Document().GetImageGroups(CObjectID("40")).empty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageImages WHERE ImageID=40"), 0);
}

TEST_F(SqlGroupPages, ARemovedPageLeavesNoRowOfItsListsBehind)
{
    CGroupVersions versions;
    versions.AddVersion(Version("A", "@last"));
    const CObjectID group = AddPage(innerFolder, versions, Images({"40"}));
    CGroupNames names;
    CGroupNames::NAME name(CObjectID("30"), QString(), QString());
    name.FaceData.FaceID = QStringLiteral("face");
    names.AddName(names.AddRow(QString(), 0), name);
    names.AddName(-1, name);
    Document().SetGroupNames(group, names);
    Document().RemoveGroup(group);
    for (const char* table : {"GroupPages", "GroupPageVersions", "GroupPageImages", "GroupPageRows",
                              "GroupPageRowNames", "GroupPageRowNameFaces"})
        EXPECT_EQ(Count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
}

TEST_F(SqlGroupPages, TheTitleListsTheFolderChainAndTheNameFallsBackOnTheFolder)
{
    const CObjectID inner = AddPage(innerFolder);
    const CObjectID loose = AddPage(CObjectID());
    Document().SetGroupDescription(loose, {QStringLiteral("Staff"), QString()});
    EXPECT_EQ(Document().GetGroupTitle(inner), "A, B");
    EXPECT_EQ(BackEnd().GetGroupTitle(inner), "A, B");
    EXPECT_EQ(Document().GetGroupTitle(loose), "");
    EXPECT_EQ(Document().GetGroupName(inner), "B");
    EXPECT_EQ(Document().GetGroupName(loose), "Staff");
}

TEST_F(SqlGroupPages, ARemovedFolderLeavesItsPageWithoutFolder)
{
    const CObjectID group = AddPage(innerFolder);
    ASSERT_EQ(Document().GetFolderGroup(innerFolder), group);
    ASSERT_EQ(Document().GetGroupFolder(group), innerFolder);
    Document().RemoveFolder(innerFolder);
    EXPECT_TRUE(Document().GetGroupFolder(group).isEmpty());
    EXPECT_FALSE(Document().HasFolderGroup(innerFolder));
    EXPECT_EQ(Document().GetGroups(), (std::vector<CObjectID>{group}));
}

TEST_F(SqlGroupPages, APageTheDatabaseDoesNotHoldAnswersAnEmptyRecord)
{
    EXPECT_EQ(Document().GetGroupInfo(CObjectID("999")), GroupInfo());
    EXPECT_TRUE(Document().GetGroupImages(CObjectID("999")).IsEmpty());
    EXPECT_TRUE(Document().GetGroupFolder(CObjectID("999")).isEmpty());
    EXPECT_TRUE(BackEnd().FindGroupByKey(QStringLiteral("NOSUCHKY")).isEmpty());
}

} // namespace
