// The groups list over a job file and over an SQL job: its rows, images, fold boxes,
// selection reports and refills.
#include "groups/groupsjobs.h"

#include "document/groupnames/groupnames.h"
#include "groups/list/groupslistctl.h"
#include "groups/list/groupslistctlowner.h"
#include "shell/controls/nmhdr.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace {

// Reports are appended, not overwritten, so a case can check what was reported last through back()
// and, by comparing the size before and after a step, whether that step reported anything at all.
class RecordingOwner : public CGroupsListCtlOwner {
public:
    void OnGroupsSelected(GroupVersionRefs selected) override { selections.push_back(std::move(selected)); }
    void OnGroupDoubleClicked() override { ++doubleClicks; }

    std::vector<GroupVersionRefs> selections;
    int doubleClicks = 0;
};

// A list of the mode, sized as a view would show it.
struct ListOnJob {
    // The list receives the owner's address here and keeps reporting to it, so the two members
    // below depend on their order of declaration.
    explicit ListOnJob(std::int32_t mode = CGroupsListCtl::kModeVersions)
        : list(&owner, mode)
    {
        list.resize(300, 400);
        list.show();
    }

    CGridCtrl& Grid() { return list.Grid(); }
    // Finds the row by what it stands for instead of by number, so cases stay valid when sorting
    // or new versions move rows. Version 0 stands for the group's own title row. The result is -1
    // when no row matches, which a case can also use to check that a page has gone.
    int RowOf(const CObjectID& page, std::int32_t version)
    {
        // Row 0 is the heading, so the search starts at 1. The count includes folded rows, which
        // stay in the grid with height zero; that is why a hidden version can still be found.
        for (int row = 1; row < Grid().GetRowCount(false); ++row) {
            const CGroupsListCtl::RowItem* item = list.GetRowItem(row);
            if (item && item->GroupID == page && item->Version == version)
                return row;
        }
        return -1;
    }
    // Gives the titles and version names in grid order, heading left out, so one comparison checks
    // both the texts and the sorting. Rows of height zero are included too.
    QStringList Texts()
    {
        QStringList texts;
        for (int row = 1; row < Grid().GetRowCount(false); ++row)
            texts.append(Grid().GetItemText(row, 1));
        return texts;
    }

    // Declared before the list because members are built in this order and destroyed in reverse:
    // the list is handed an owner that already exists, and the owner outlives it.
    RecordingOwner owner;
    CGroupsListCtl list;
};

// Each inner vector becomes one row of names. An empty inner vector still adds its row, which is
// how a case builds a group with an unfilled row.
CGroupNames NamesOf(const std::vector<std::vector<CGroupNames::NAME>>& rows)
{
    CGroupNames names;
    for (const auto& places : rows) {
        // AddRow returns the number of the new row, which AddName needs to put the places into it.
        const std::int32_t row = names.AddRow(QStringLiteral("Row"), 0);
        for (const CGroupNames::NAME& place : places)
            names.AddName(row, place);
    }
    return names;
}

// A place that carries its own text and has no subject id set, unlike the places made from
// job.ann.
CGroupNames::NAME Text(const char* text)
{
    CGroupNames::NAME place;
    place.Type = 1;
    place.Text = QString::fromUtf8(text);
    return place;
}

// Every case gets a job and adds the pages it needs itself. The same list runs over both kinds of
// job at the end of the file, so an expectation here has to hold for both.
std::vector<GroupsCase> ListCases()
{
    return {
        {"NoPagesLeaveOnlyTheHeading",
            [](NamingJob& job) {
                ListOnJob view;
                view.list.Fill(job.document);
                // The heading counts as a row, so an empty list has one row, not none.
                EXPECT_EQ(view.Grid().GetRowCount(false), 1);
                EXPECT_EQ(view.Grid().GetItemText(0, 1), QStringLiteral("Group/Version"));
            }},
        {"NamesStatesAndSubTypesShowInTitleOrder",
            [](NamingJob& job) {
                CTheDocument& document = job.document;
                // The page in this folder is added last but must come first in the list, which
                // shows that rows follow the titles and not the order of adding.
                const CObjectID dora = document.CreateFolder(CObjectID(), QStringLiteral("Dora"), DetailValues());
                const CObjectID none = AddPage(document, job.folderA);
                const CObjectID twice = AddPage(document, job.folderB);
                const CObjectID emptyRow = AddPage(document, job.folderC, QStringLiteral("Sports"));
                const CObjectID filled = AddPage(document, dora);
                const CGroupNames::NAME ann(job.ann, QString(), QString());
                // The same subject stands in two rows here, while the next group has a row without
                // places. Both are expected to give image 2.
                document.SetGroupNames(twice, NamesOf({{ann}, {Text("Guest"), ann}}));
                document.SetGroupNames(emptyRow, NamesOf({{ann}, {}}));
                document.SetGroupNames(filled, NamesOf({{ann, Text("Guest")}}));
                ListOnJob view;
                view.list.Fill(document);
                EXPECT_EQ(view.Texts(), (QStringList{"Dora", "Empty - [Sports]", "Hill School", "Hill School, 12b"}));
                // Image 0 is for a group without names, 1 for one whose rows are filled with
                // nobody repeated, and 2 for a repeated subject or an empty row. The rows are
                // looked up by page, since sorting has moved them away from the order used here.
                const std::vector<std::pair<CObjectID, int>> images{
                    {none, 0}, {twice, 2}, {emptyRow, 2}, {filled, 1}};
                for (const auto& [page, image] : images)
                    EXPECT_EQ(view.Grid().GetItemImage(view.RowOf(page, 0), 1), image) << page.toStdString();
                EXPECT_TRUE(view.Grid().IsItemReadOnly(view.RowOf(filled, 0), 1));
                EXPECT_EQ(view.Grid().GetImageList().size(), 3);
            }},
        {"FoldBoxAppearsFoldedWithTheFirstVersionAndOpensToShowNewOnes",
            [](NamingJob& job) {
                CTheDocument& document = job.document;
                const CObjectID page = AddPage(document, job.folderA);
                ListOnJob view;
                view.list.Fill(document);
                EXPECT_EQ(view.Grid().GetItemValue(1, 0).vt(), VT_EMPTY) << "no versions, no fold box";

                const std::int32_t large = AddVersion(document, page, QStringLiteral("Large"));
                // The rows checked from here on are those of a refill: the document has changed
                // since the first Fill.
                view.list.Fill(document);
                const int groupRow = view.RowOf(page, 0);
                EXPECT_EQ(view.Grid().GetItemValue(groupRow, 0).vt(), VT_BOOL);
                // False is the folded state, so a group that gets its first version starts out
                // closed.
                EXPECT_EQ(view.Grid().GetItemValue(groupRow, 0).get().boolVal, VARIANT_FALSE);
                ASSERT_EQ(view.RowOf(page, large), groupRow + 1);
                EXPECT_EQ(view.Grid().GetItemText(groupRow + 1, 1), QStringLiteral("Large"));
                // Folding does not remove the version's row. It stays directly below its group
                // with height zero, and opening gives it the default height again.
                EXPECT_EQ(view.Grid().GetRowHeight(groupRow + 1), 0);

                // Writing to the fold cell acts as a click on the box and toggles it. The same
                // call with the same arguments opens the group here and closes it again at the end
                // of the case.
                view.Grid().EditCell(groupRow, 0, 1);
                EXPECT_EQ(view.Grid().GetRowHeight(groupRow + 1), view.Grid().GetDefaultRowHeight());
                const std::int32_t small = AddVersion(document, page, QStringLiteral("Small"));
                view.list.Fill(document);
                ASSERT_EQ(view.RowOf(page, small), groupRow + 2);
                // The group was open when the list was refilled, so the row of the new version has
                // to be visible at once, without another click.
                EXPECT_GT(view.Grid().GetRowHeight(groupRow + 2), 0);
                view.Grid().EditCell(groupRow, 0, 1);
                EXPECT_EQ(view.Grid().GetRowHeight(groupRow + 1), 0);
                EXPECT_EQ(view.Grid().GetRowHeight(groupRow + 2), 0);
            }},
        {"GroupsOnlyModeHidesHeadingFoldColumnAndVersions",
            [](NamingJob& job) {
                CTheDocument& document = job.document;
                const CObjectID page = AddPage(document, job.folderA);
                const std::int32_t large = AddVersion(document, page, QStringLiteral("Large"));
                // In this mode the heading, the fold column and the version rows are still in the
                // grid and are hidden by a size of zero. Row and column numbers therefore mean the
                // same in both modes.
                ListOnJob view(CGroupsListCtl::kModeGroupsOnly);
                view.list.Fill(document);
                EXPECT_EQ(view.Grid().GetRowHeight(0), 0);
                EXPECT_EQ(view.Grid().GetColumnWidth(0), 0);
                EXPECT_GT(view.Grid().GetRowHeight(view.RowOf(page, 0)), 0);
                // Stops the case if the version has no row: RowOf would give -1, and the height
                // check below would then ask for a row that does not exist.
                ASSERT_GT(view.RowOf(page, large), 0);
                EXPECT_EQ(view.Grid().GetRowHeight(view.RowOf(page, large)), 0);
            }},
        {"ARangeOverHiddenRowsReportsTheVisibleOnes",
            [](NamingJob& job) {
                CTheDocument& document = job.document;
                const CObjectID first = AddPage(document, job.folderA);
                AddVersion(document, first, QStringLiteral("Large"));
                AddVersion(document, first, QStringLiteral("Small"));
                const CObjectID second = AddPage(document, job.folderB);
                ListOnJob view;
                view.list.Fill(document);
                // The range covers the first title, its two versions and the second title, 1 + 2 +
                // 1 = 4 rows. Nothing has been opened, so rows 2 and 3 have height zero and must
                // be missing from the report.
                view.Grid().SelectRows(1, 4);
                // Taking back() of an empty vector is undefined, so the case has to end here if
                // nothing was reported.
                ASSERT_FALSE(view.owner.selections.empty());
                EXPECT_EQ(view.owner.selections.back(), (GroupVersionRefs{{first, 0}, {second, 0}}));
            }},
        {"TitlesEqualButForCaseSortById",
            [](NamingJob& job) {
                CTheDocument& document = job.document;
                const CObjectID upper = document.CreateFolder(CObjectID(), QStringLiteral("CLASS"), DetailValues());
                const CObjectID lower = document.CreateFolder(CObjectID(), QStringLiteral("Class"), DetailValues());
                const CObjectID a = AddPage(document, upper);
                const CObjectID b = AddPage(document, lower);
                ListOnJob view;
                view.list.Fill(document);
                // The two titles differ only in case and count as equal, which leaves the id to
                // decide. The ids come from the job and the case cannot know which is smaller, so
                // it works out the expected order itself.
                const CObjectID& firstId = a < b ? a : b;
                const CObjectID& secondId = a < b ? b : a;
                EXPECT_EQ(view.RowOf(firstId, 0), 1);
                EXPECT_EQ(view.RowOf(secondId, 0), 2);
            }},
        {"ARefillKeepsSelectionAndFoldingAndReportsWhenTheSelectedPageWent",
            [](NamingJob& job) {
                CTheDocument& document = job.document;
                const CObjectID kept = AddPage(document, job.folderA);
                const std::int32_t large = AddVersion(document, kept, QStringLiteral("Large"));
                const CObjectID gone = AddPage(document, job.folderB);
                ListOnJob view;
                view.list.Fill(document);
                // Opened first, because a version row that is folded away would be left out of the
                // selection report.
                view.Grid().EditCell(view.RowOf(kept, 0), 0, 1);
                view.Grid().SelectRows(view.RowOf(kept, large), view.RowOf(kept, large));
                // The base for the counts below: a refill that leaves the selection intact adds 0,
                // and each selection or loss of the selected rows adds 1.
                const std::size_t reports = view.owner.selections.size();

                // A change to the other page gives the refill a new row to insert while the
                // selected version stays as it is.
                AddVersion(document, gone, QStringLiteral("Poster"));
                view.list.Fill(document);
                EXPECT_TRUE(view.Grid().IsRowSelected(view.RowOf(kept, large)));
                EXPECT_GT(view.Grid().GetRowHeight(view.RowOf(kept, large)), 0);
                EXPECT_EQ(view.owner.selections.size(), reports) << "nothing selected went";

                // Selecting this row makes one report. The refill after the removal makes the
                // second, an empty list, which gives reports + 2.
                view.Grid().SelectRows(view.RowOf(gone, 0), view.RowOf(gone, 0));
                document.RemoveGroup(gone);
                view.list.Fill(document);
                EXPECT_EQ(view.RowOf(gone, 0), -1);
                ASSERT_EQ(view.owner.selections.size(), reports + 2) << "the selection, then its loss";
                EXPECT_EQ(view.owner.selections.back(), GroupVersionRefs{});

                // The group is still open, so both rows of the range are reported, and in a single
                // report. With the empty one after the removal the count reaches reports + 4.
                view.Grid().SelectRows(view.RowOf(kept, 0), view.RowOf(kept, large));
                EXPECT_EQ(view.owner.selections.back(), (GroupVersionRefs{{kept, 0}, {kept, large}}));
                document.RemoveGroup(kept);
                view.list.Fill(document);
                EXPECT_EQ(view.Grid().GetRowCount(false), 1);
                ASSERT_EQ(view.owner.selections.size(), reports + 4);
                EXPECT_EQ(view.owner.selections.back(), GroupVersionRefs{});
            }},
        {"ADoubleClickReachesTheOwnerOnlyOnATitle",
            [](NamingJob& job) {
                AddPage(job.document, job.folderA);
                ListOnJob view;
                view.list.Fill(job.document);
                // The heading in the title column and then the fold column of a real row: neither
                // may count. Only row 1, column 1, a title below the heading, reaches the owner.
                view.Grid().SendNotify(0, 1, -1, -1, NM_DBLCLK);
                view.Grid().SendNotify(1, 0, -1, -1, NM_DBLCLK);
                EXPECT_EQ(view.owner.doubleClicks, 0);
                view.Grid().SendNotify(1, 1, -1, -1, NM_DBLCLK);
                EXPECT_EQ(view.owner.doubleClicks, 1);
            }},
    };
}

using JobFileGroupsList = JobFileGroups;
using SqlGroupsList = SqlGroups;

// The alias above gives the shared fixture a suite name of its own for this file's cases. The
// fixture supplies the job, and the parameter supplies the check to run on it.
TEST_P(JobFileGroupsList, Holds)
{
    GetParam().check(*job);
}

TEST_P(SqlGroupsList, Holds)
{
    GetParam().check(*job);
}

// Both suites are built from ListCases, so a case added there runs on a job file and on an SQL job
// without further changes.
INSTANTIATE_TEST_SUITE_P(Cases, JobFileGroupsList, ::testing::ValuesIn(ListCases()), GroupsCaseName);
INSTANTIATE_TEST_SUITE_P(Cases, SqlGroupsList, ::testing::ValuesIn(ListCases()), GroupsCaseName);

} // namespace
