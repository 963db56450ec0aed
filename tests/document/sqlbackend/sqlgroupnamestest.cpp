/*
 * Stores the names of a group page through the document and checks what reaches three tables: the
 * rows, the names in them and the faces of the names. Several tests save a CGroupNames, refresh so
 * that the next read comes from the tables, and load it again; others write table rows directly to
 * see how loading treats them. The fixture adds a page without names and empties the event log, so
 * a test sees just its own events. The tables count rows and positions from 1 and CGroupNames from
 * 0, so names outside the rows are at index -1 in memory and RowNumber 0 in the tables.
 */
#include "document/sqlbackend/sqlgroupstest.h"

#include "document/thedocument.h"
#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using sqlgroupstest::SqlGroupsTest;

// Type 1 is a name kept as text. Type 0 is an empty place, which is also what loading puts into a
// gap.
CGroupNames::NAME Text(const char* text)
{
    CGroupNames::NAME name;
    name.Type = 1;
    name.Text = QString::fromUtf8(text);
    return name;
}

// Works on its own copy of the name. The template value must not be empty, since a face without
// one is stored with its template columns NULL.
CGroupNames::NAME WithFace(CGroupNames::NAME name, const char* faceId)
{
    name.FaceData.FaceID = QString::fromUtf8(faceId);
    name.FaceData.FaceRecord.captureX = 0.5;
    name.FaceData.FaceRecord.captureCY = 0.1;
    name.FaceData.FaceRecord.templateType = 2460234;
    name.FaceData.FaceRecord.templateValue = QByteArray("tpl");
    return name;
}

// Rows of the given lengths; every name has a face.
CGroupNames Rows(std::initializer_list<int> lengths)
{
    CGroupNames names;
    for (const int length : lengths) {
        // The count is taken before the row is added, so the descriptions run from "Row 1".
        // Rows({2, 1}) gives index 0 "Row 1" with two names and index 1 "Row 2" with one.
        const std::int32_t row = names.AddRow(QStringLiteral("Row %1").arg(names.GetRowCount() + 1), 0);
        for (int i = 0; i < length; ++i)
            names.AddName(row, WithFace(Text("Name"), "face"));
    }
    return names;
}

class SqlGroupNames : public SqlGroupsTest {
protected:
    void SetUp() override
    {
        SqlGroupsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        group = Document().AddGroup(innerFolder, GroupInfo(), CGroupVersions(), CGroupCopies(), CGroupImages());
        page = group.toStdString();
        // Adding the group may log events of its own, and the tests compare the whole log.
        events.entries.clear();
    }

    // Works for tables that have a GroupPageID column. The faces have none and need the join in
    // FaceCount.
    int PageCount(const char* table) { return Count(std::string("SELECT COUNT(*) FROM ") + table + " WHERE GroupPageID=" + page); }
    int FaceCount()
    {
        // The join finds faces by way of their names, so a face whose name is gone is not counted.
        // To notice such a leftover the whole table has to be counted.
        return Count("SELECT COUNT(*) FROM GroupPageRowNameFaces JOIN GroupPageRowNames USING (GroupPageRowNameID) "
                     "WHERE GroupPageID=" + page);
    }

    CObjectID group;
    std::string page;
};

TEST_F(SqlGroupNames, EqualNamesRunNoStatementAndFireNothingAlsoWhenAFaceMoved)
{
    CGroupNames names = Rows({2});
    Document().SetGroupNames(group, names);
    EXPECT_EQ(events.entries, (std::vector<std::string>{"names", "changed"}));
    events.entries.clear();
    // Changed behind the back end's back: a statement would write it back.
    Run("UPDATE GroupPageRows SET Description='outside' WHERE GroupPageID=" + page);

    // The face record changes, with captureX going from 0.5 to 0.9 and another template, while the
    // FaceID stays. The names still count as equal, so a change to the record alone is not
    // written.
    CGroupNames::NAME moved = names.GetName(0, 1);
    moved.FaceData.FaceRecord.captureX = 0.9;
    moved.FaceData.FaceRecord.templateValue = QByteArray("other");
    names.SetName(0, 1, moved);
    Document().SetGroupNames(group, names);
    EXPECT_TRUE(events.entries.empty());
    // The description set from outside is still there, which shows that the second call did not
    // write the row again.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageRows WHERE Description='outside' AND GroupPageID=" + page), 1);
}

TEST_F(SqlGroupNames, APageThatNeverHadNamesTakesEmptyNamesWithoutAStatement)
{
    // Empty names equal what the page already has, so this counts as no change.
    Document().SetGroupNames(group, CGroupNames());
    EXPECT_TRUE(events.entries.empty());
}

TEST_F(SqlGroupNames, ThreeRowsAfterFiveRemoveTheLastTwoWithTheirNamesAndFaces)
{
    // 2+2+2+3+1 makes 10 names in five rows. The next call leaves 1+2+1, so 4 in three rows: two
    // rows go with their names, and the first and third rows lose their second name.
    Document().SetGroupNames(group, Rows({2, 2, 2, 3, 1}));
    EXPECT_EQ(PageCount("GroupPageRowNames"), 10);
    Document().SetGroupNames(group, Rows({1, 2, 1}));
    EXPECT_EQ(PageCount("GroupPageRows"), 3);
    EXPECT_EQ(PageCount("GroupPageRowNames"), 4);
    EXPECT_EQ(FaceCount(), 4);
    // Counted without the join, so that a face left behind by a deleted name would show.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageRowNameFaces"), 4);

    Refresh();
    const CGroupNames loaded = Document().GetGroupNames(group);
    ASSERT_EQ(loaded.GetRowCount(), 3);
    EXPECT_EQ(loaded.GetNameCount(0), 1);
    EXPECT_EQ(loaded.GetNameCount(1), 2);
    EXPECT_EQ(loaded.GetNameCount(2), 1);
}

TEST_F(SqlGroupNames, NamesWithGapsLoadWithEmptyPlacesBetween)
{
    // The page gets row 2 but no row 1, and in it the positions 1 and 3.
    Run("INSERT INTO GroupPageRows (GroupPageID,RowNumber,Type,Description) VALUES (" + page + ",2,5,'Back')");
    Run("INSERT INTO GroupPageRowNames (GroupPageID,RowNumber,RowPosition,Type,Text) VALUES (" + page + ",2,1,1,'Ann'),("
        + page + ",2,3,1,'Bob')");
    Refresh();
    const CGroupNames loaded = Document().GetGroupNames(group);
    // The missing row 1 becomes an empty row at index 0, so that row 2 keeps its place at index 1.
    // The missing position 2 is filled in the same way, with a place of type 0.
    ASSERT_EQ(loaded.GetRowCount(), 2);
    EXPECT_EQ(loaded.GetNameCount(0), 0);
    EXPECT_EQ(loaded.GetRow(1).Type, 5) << "a row's type comes back whole";
    ASSERT_EQ(loaded.GetNameCount(1), 3);
    EXPECT_EQ(loaded.GetName(1, 0).Text, "Ann");
    EXPECT_EQ(loaded.GetName(1, 1).Type, 0);
    EXPECT_EQ(loaded.GetName(1, 2).Text, "Bob");
}

// What a job file keeps of a row or a place comes back from the job database as it was stored.
struct RoundTripCase {
    // Becomes part of the test's name, so it may hold letters, digits and underscores but no
    // spaces.
    const char* name;
    std::int32_t rowType;
    CGroupNames::NAME place;
};

CGroupNames::NAME Place(std::int32_t type, const char* text, const char* prefix, const char* suffix)
{
    CGroupNames::NAME place;
    place.Type = type;
    place.Text = QString::fromUtf8(text);
    place.Prefix = QString::fromUtf8(prefix);
    place.Suffix = QString::fromUtf8(suffix);
    return place;
}

class SqlGroupNamesRoundTrip : public SqlGroupNames, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SqlGroupNamesRoundTrip, KeepsWhatTheJobFileKeeps)
{
    const RoundTripCase& c = GetParam();
    CGroupNames names;
    // AddRow returns the index of the new row, which AddName takes as its target.
    names.AddName(names.AddRow(QStringLiteral("Front"), c.rowType), c.place);
    Document().SetGroupNames(group, names);
    Refresh();
    const CGroupNames loaded = Document().GetGroupNames(group);
    ASSERT_EQ(loaded.GetRowCount(), 1);
    EXPECT_EQ(loaded.GetRow(0).Description, QStringLiteral("Front"));
    EXPECT_EQ(loaded.GetRow(0).Type, c.rowType);
    ASSERT_EQ(loaded.GetNameCount(0), 1);
    const CGroupNames::NAME& place = loaded.GetName(0, 0);
    EXPECT_EQ(place.Type, c.place.Type);
    // QString compares null and empty as equal, so a text stored as NULL passes as an empty one.
    EXPECT_EQ(place.Text, c.place.Text);
    EXPECT_EQ(place.Prefix, c.place.Prefix);
    EXPECT_EQ(place.Suffix, c.place.Suffix);
}

// The cases cover an empty place that still has a prefix and a suffix, and row types up to 2 and
// below zero, which would come back changed if the type were stored as a flag or unsigned.
INSTANTIATE_TEST_SUITE_P(
    Names, SqlGroupNamesRoundTrip,
    ::testing::Values(RoundTripCase{"AnEmptyPlaceWithPrefixAndSuffix", 0, Place(0, "", "Dr.", "(absent)")},
                      RoundTripCase{"ATextNameWithPrefixAndSuffix", 1, Place(1, "Ann", "Ms.", "jr.")},
                      RoundTripCase{"ARowOfTypeTwo", 2, Place(1, "Bob", "", "")},
                      RoundTripCase{"ARowOfANegativeType", -3, Place(0, "", "", "")}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST_F(SqlGroupNames, AFaceWithoutTemplateStoresNullTemplateColumns)
{
    CGroupNames::NAME name = WithFace(Text("Ann"), "face");
    // The template type stays set, and still both columns have to be NULL: without a value the
    // type is not stored. The second face keeps its template as a counterexample.
    name.FaceData.FaceRecord.templateValue.clear();
    CGroupNames names;
    names.AddName(names.AddRow(QString(), 0), name);
    names.AddName(0, WithFace(Text("Bob"), "face 2"));
    Document().SetGroupNames(group, names);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageRowNameFaces WHERE TemplateType IS NULL AND TemplateValue IS NULL"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageRowNameFaces WHERE TemplateType=2460234"), 1);
}

TEST_F(SqlGroupNames, UnplacedNamesComeBackOnlyWithAFace)
{
    CGroupNames names = Rows({1});
    names.AddName(-1, Text("No face"));
    names.AddName(-1, WithFace(Text("With face"), "face"));
    Document().SetGroupNames(group, names);
    // Both unplaced names share one row with RowNumber 0.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageRows WHERE RowNumber=0 AND GroupPageID=" + page), 1);
    Refresh();
    // The face keeps its place: the name before it, lost, leaves an empty place.
    const CGroupNames loaded = Document().GetGroupNames(group);
    ASSERT_EQ(loaded.GetNameCount(-1), 2);
    EXPECT_EQ(loaded.GetName(-1, 0).Type, 0);
    EXPECT_TRUE(loaded.GetName(-1, 0).FaceData.FaceID.isEmpty());
    EXPECT_EQ(loaded.GetName(-1, 1).Text, "With face");

    // Without unplaced names their row and names go.
    Document().SetGroupNames(group, Rows({1}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageRowNames WHERE RowNumber=0 AND GroupPageID=" + page), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageRows WHERE RowNumber=0 AND GroupPageID=" + page), 0);
}

TEST_F(SqlGroupNames, ANameTurnedIntoAnotherKindLosesWhatTheKindDoesNotKeep)
{
    CGroupNames names;
    names.AddName(names.AddRow(QString(), 0), WithFace(Text("Ann"), "face"));
    Document().SetGroupNames(group, names);
    CGroupNames changed;
    // The new name stands in the same place but refers to subject 30 and has no text. The old text
    // has to become NULL and the face has to go, or the place would mix both kinds.
    changed.AddName(changed.AddRow(QString(), 0), CGroupNames::NAME(CObjectID("30"), QString(), QStringLiteral("jr.")));
    Document().SetGroupNames(group, changed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM GroupPageRowNames WHERE Text IS NULL AND SubjectID=30 AND Suffix='jr.'"), 1);
    EXPECT_EQ(FaceCount(), 0);
}

TEST_F(SqlGroupNames, ANameOutsideAnyRowFailsThePagesLoadAndCachesNothing)
{
    Run("INSERT INTO GroupPageRowNames (GroupPageID,RowNumber,RowPosition,Type,Text) VALUES (" + page + ",4,1,1,'Ann')");
    Refresh();
    try {
        Document().GetGroupNames(group);
        // FAIL returns from the test without throwing, so the handler below does not swallow it.
        FAIL() << "no exception";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), E_INVALIDARG);
    }
    Run("INSERT INTO GroupPageRows (GroupPageID,RowNumber) VALUES (" + page + ",4)");
    // There is no refresh before this load. It succeeds only if the failed one kept nothing, and
    // the single row 4 gives four rows, the first three empty.
    EXPECT_EQ(Document().GetGroupNames(group).GetRowCount(), 4);
}

} // namespace
