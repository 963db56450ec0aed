// The subjects page's edits on an SQL job of the test server: what the page stores, a fresh
// back end reads back.
#include "details/detailsdataitemspage.h"
#include "details/detailsdataview.h"
#include "detailspagetyping.h"
#include "document/details/detailsvalues.h"
#include "document/details/detailvalue.h"
#include "document/details/fieldlist.h"
#include "document/documentevents.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "foundation/errors/messagepresenter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SqlSubjectsPage : public sqlbackendtest::SqlDocumentTest {};

TEST_F(SqlSubjectsPage, EditsReadTheSameFromAFreshBackEnd)
{
    if (IsSkipped())
        GTEST_SKIP();
    const std::int32_t job = AddJob("Spring", "PAGE0001");
    BackEnd().OpenAs(job, QStringLiteral("Spring"));
    Document().SetSubjectDetailFields(
        FieldList({NamedField("Room"), NamedField("Age", DetailSpecialNone, DetailFieldInteger)}));
    const DetailFields& fields = Document().GetSubjectDetailFields();
    const CObjectID room = fields.GetByName(QStringLiteral("Room")).Id;
    const CObjectID age = fields.GetByName(QStringLiteral("Age")).Id;
    const CObjectID folder = Document().CreateFolder(CObjectID(), QStringLiteral("F"), DetailValues());

    CDetailsDataView view(&Document());
    ASSERT_TRUE(view.Create());
    FileOpenEvent opened;
    Document().Fire(opened);
    auto& page = static_cast<CDetailsDataItemsPage&>(*view.GetPage(CDetailsDataView::SubjectsPage));
    page.ShowFolder(folder);
    CGridCtrl& grid = page.GetGrid();
    detailstest::TypeIntoCell(grid, grid.GetRowCount(true) - 1, page.ColumnOf(QStringLiteral("\tlabel")),
                              QStringLiteral("Ann"));
    detailstest::TypeIntoCell(grid, 1, page.ColumnOf(room), QStringLiteral("12b"));
    detailstest::TypeIntoCell(grid, 1, page.ColumnOf(age), QStringLiteral("7"));
    const std::vector<CObjectID> subjects = Document().GetSubjectsInFolder(folder);
    ASSERT_EQ(subjects.size(), 1u);

    auto fresh = MakeBackEnd();
    fresh->OpenAs(job, QStringLiteral("Spring"));
    const DetailValues stored = fresh->GetSubjectDetails(subjects.front());
    EXPECT_EQ(DetailValueToText(stored.GetValue(room)), grid.GetItemText(1, page.ColumnOf(room)));
    EXPECT_EQ(DetailValueToText(stored.GetValue(age)), grid.GetItemText(1, page.ColumnOf(age)));
    EXPECT_EQ(fresh->GetSubjectLabel(subjects.front()), grid.GetItemText(1, page.ColumnOf(QStringLiteral("\tlabel"))));
    EXPECT_EQ(fresh->GetSubjectHomeFolder(subjects.front()), folder);
}

} // namespace
