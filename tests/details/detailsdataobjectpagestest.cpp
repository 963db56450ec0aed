// The families and folders pages over a job file: their scopes, name, folder and tags cells,
// the rows they follow the job's events with, their drag data and their deletes.
#include "details/detailsdatacommands.h"
#include "details/detailsdatafamiliespage.h"
#include "details/detailsdatafolderspage.h"
#include "details/detailschangecasedlg.h"
#include "details/detailsdataitemspage.h"
#include "details/detailsdataview.h"
#include "details/detailspopulatedlg.h"
#include "detailspagetyping.h"
#include "document/details/detailsvalues.h"
#include "document/details/detailvalue.h"
#include "document/details/fieldlist.h"
#include "document/documentevents.h"
#include "document/jobfile/jobfiletest.h"
#include "document/settings/detailscolumns.h"
#include "shell/barcodeevents.h"
#include "shell/commandtarget.h"
#include "shell/controls/clipboardformat.h"
#include "shell/controls/dialogitem.h"
#include "shell/modalrunner.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>

#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// ColumnOf takes these keys for the name, folder and tags cells. A detail field's cell is found
// through the same call with the field's id, as the barcode test does with the id of Room.
const QString kName = QStringLiteral("\tname");
const QString kFolder = QStringLiteral("\tfolder");
const QString kTags = QStringLiteral("\ttags");

// A view over a new job file with the default column layout and the tags shown.
class ObjectPage : public JobFileTest {
protected:
    // The column list is shared by reference and outlives a test, so it is copied before it is
    // overwritten and put back in TearDown. The view is created last, when the columns and the
    // document's implementation are already in place.
    void SetUp() override
    {
        savedLayout = GetDetailsColumnList();
        GetDetailsColumnList() = DefaultDataColumns();
        // The test on the left of the or keeps the columns that the default layout already shows.
        // Tags is forced on because the heading and tags tests look its cells up.
        for (DataColumn& column : GetDetailsColumnList())
            column.shown = column.shown || column.kind == DataColumnKind::Tags;
        // The shared pointer gets a deleter that does nothing, because backEnd belongs to the
        // fixture. With the default deleter, dropping the last reference would delete an object
        // that was not allocated for it.
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
        view = std::make_unique<CDetailsDataView>(&document);
        ASSERT_TRUE(view->Create());
    }
    void TearDown() override
    {
        // The view was built on a pointer to the document, so it is destroyed while the document
        // still has its implementation. Only then is the implementation taken away and the column
        // list restored.
        view.reset();
        document.SetImpl(nullptr);
        GetDetailsColumnList() = savedLayout;
    }
    // A failed ASSERT_TRUE in here returns from this helper and not from the test that called it.
    // The path is the one the tests later give to SaveCloseAndOpen, so they reopen the same job.
    void NewJob() { ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("page.qzh")), 0, {}, false)); }
    // The cast is unchecked, so the index must be that of a page that really is a grid page.
    CDetailsDataGridPage& Page(int index) { return static_cast<CDetailsDataGridPage&>(*view->GetPage(index)); }
    // Shows the page's tab, so that the page is the active one.
    CDetailsDataGridPage& ShowTab(int index)
    {
        // One index picks both the tab and the page, so the order of the tabs has to match the
        // view's page constants. Page() alone reaches a page without bringing it to the front.
        view->findChild<QTabWidget*>()->setCurrentIndex(index);
        view->SetActive(true);
        return Page(index);
    }
    static QStringList Headings(CDetailsDataGridPage& page)
    {
        // Row 0 of the grid holds the headings. The loop starts at column 1, so the first heading
        // returned is that of the second grid column.
        QStringList headings;
        for (int column = 1; column < page.GetGrid().GetColumnCount(); ++column)
            headings << page.GetGrid().GetItemText(0, column);
        return headings;
    }
    static QString Cell(CDetailsDataGridPage& page, const CObjectID& object, const QString& key)
    {
        // FindRow gives -1 for an object the page does not list, so a caller should know that the
        // object has a row before reading its cell.
        return page.GetGrid().GetItemText(page.FindRow(object), page.ColumnOf(key));
    }
    static int Image(CDetailsDataGridPage& page, const CObjectID& object)
    {
        // The image in the folder cell tells how an object belongs to the scope. The tests expect
        // 0 for a family at home in the shown folder and 1 for a further one. On the folders page
        // they expect 0 for the top level of the scope and 7 for anything deeper.
        return page.GetGrid().GetItemImage(page.FindRow(object), page.ColumnOf(kFolder));
    }
    // The count includes the heading row and the new entry row, so the last index is the new entry
    // row. This holds only while the grid has one: with a family shown alone the last row is that
    // family.
    static int NewEntryRow(CDetailsDataGridPage& page) { return page.GetGrid().GetRowCount(true) - 1; }

    std::vector<DataColumn> savedLayout;
    std::unique_ptr<CDetailsDataView> view;
};

TEST_F(ObjectPage, FamiliesHaveANameColumnFirstAndNoLabelAndOneFamilyShowsAlone)
{
    NewJob();
    CDetailsDataGridPage& page = Page(CDetailsDataView::FamiliesPage);
    const QStringList headings = Headings(page);
    ASSERT_FALSE(headings.isEmpty());
    EXPECT_EQ(headings.front(), "Name");
    EXPECT_FALSE(headings.contains("Label"));
    EXPECT_TRUE(headings.contains("Tags"));
    // Only the first two headings are compared, so further columns on the folders page do not
    // matter here.
    EXPECT_EQ(Headings(Page(CDetailsDataView::FoldersPage)).mid(0, 2), (QStringList{"Name", "Parent"}));

    const CObjectID lee = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Lee"), DetailValues());
    document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Ray"), DetailValues());
    page.ShowAll();
    // Four rows are the heading, Lee, Ray and the new entry row. Showing Lee alone leaves two, the
    // heading and Lee, since that scope offers no row for a new family.
    EXPECT_EQ(page.GetGrid().GetRowCount(true), 4);
    page.ShowFamily(lee);
    EXPECT_EQ(page.GetGrid().GetRowCount(true), 2);
    EXPECT_FALSE(page.GetGrid().HasNewEntryRow());
    EXPECT_EQ(Cell(page, lee, kName), "Lee");
}

TEST_F(ObjectPage, FamiliesOfTheShownFolderTakeFurtherFoldersTypedFamiliesAndTags)
{
    NewJob();
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("Class 3"), DetailValues());
    const CObjectID home = document.CreateFamily(CObjectID(), folder, QStringLiteral("Lee"), DetailValues());
    const CObjectID further = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Ray"), DetailValues());
    CDetailsDataGridPage& page = Page(CDetailsDataView::FamiliesPage);
    page.ShowFolder(folder);
    // Ray has no home folder yet, so the page for Class 3 leaves it out while Lee, who is at home
    // there, has a row.
    EXPECT_EQ(page.FindRow(further), -1);
    EXPECT_EQ(Image(page, home), 0);
    // The page is not shown again after this call. The row for Ray has to come from the event the
    // document sends, and its image 1 marks it as a further family, not one at home.
    document.AddFamilyFolder(further, folder);
    ASSERT_GE(page.FindRow(further), 1);
    EXPECT_EQ(Image(page, further), 1);

    detailstest::TypeIntoCell(page.GetGrid(), NewEntryRow(page), page.ColumnOf(kName), QStringLiteral("Cole"));
    // Ray is in the folder too, but the expected size is 2: this list holds the families at home
    // there, Lee and the one just typed. The typed family therefore got the shown folder as its
    // home.
    std::vector<CObjectID> homed = document.GetFamiliesInFolder(folder);
    ASSERT_EQ(homed.size(), 2u);
    // The order of the list is not relied on; the typed family is whichever of the two is not Lee.
    const CObjectID typed = homed.front() == home ? homed.back() : homed.front();
    EXPECT_EQ(document.GetFamilyName(typed), "Cole");
    EXPECT_EQ(Cell(page, typed, kFolder), "Class 3");

    // The text is split at the semicolon, trimmed and stored as a set, so "b; a" becomes the tags
    // a and b and the cell shows them in order as "a;b".
    detailstest::TypeIntoCell(page.GetGrid(), page.FindRow(home), page.ColumnOf(kTags), QStringLiteral("b; a"));
    EXPECT_EQ(document.GetFamilyTags(home), (std::set<QString>{"a", "b"}));
    EXPECT_EQ(Cell(page, home, kTags), "a;b");

    // Ids stay the same across saving and reopening, so the folder and families can be looked up
    // with the old ones. Ray, linked to the folder only by the added entry and without a home, is
    // expected to be absent now.
    SaveCloseAndOpen(PathOf(QStringLiteral("page.qzh")));
    page.ShowFolder(folder);
    EXPECT_EQ(page.FindRow(further), -1);
    EXPECT_EQ(Cell(page, home, kTags), "a;b");
    EXPECT_EQ(Cell(page, typed, kName), "Cole");
}

TEST_F(ObjectPage, DetailsBarcodeSetsTheFieldOfTheSelectedFamiliesOnlyWhileTheirTabIsShown)
{
    NewJob();
    document.SetFamilyDetailFields(FieldList({NamedField("Room")}));
    const CObjectID room = document.GetFamilyDetailFields().GetByName(QStringLiteral("Room")).Id;
    const CObjectID lee = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Lee"), DetailValues());
    const CObjectID ray = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Ray"), DetailValues());
    CDetailsDataGridPage& page = Page(CDetailsDataView::FamiliesPage);
    page.ShowAll();
    // Lee alone is selected, and the selection has to outlast the two tab changes below: nothing
    // selects the row again before the second barcode arrives.
    page.GetGrid().SelectRow(page.FindRow(lee), true);
    ShowTab(CDetailsDataView::SubjectsPage);
    // The text before the percent sign names the field and the text after it is the value. With
    // the subjects tab in front the families page must ignore the event, so Lee's Room stays
    // empty; the later "Room%12" stores "12".
    BCDetailsEvent early(QStringLiteral("Room%11"));
    document.Fire(early);
    EXPECT_TRUE(DetailValueToText(document.GetFamilyDetailValue(lee, room)).isEmpty());
    ShowTab(CDetailsDataView::FamiliesPage);
    BCDetailsEvent scanned(QStringLiteral("Room%12"));
    document.Fire(scanned);
    EXPECT_EQ(DetailValueToText(document.GetFamilyDetailValue(lee, room)), "12");
    EXPECT_TRUE(DetailValueToText(document.GetFamilyDetailValue(ray, room)).isEmpty());
    EXPECT_EQ(Cell(page, lee, room), "12");
}

TEST_F(ObjectPage, FolderScopeListsEveryFolderBelowAndFollowsGrandchildrenAddedOrMoved)
{
    NewJob();
    const CObjectID root = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    const CObjectID child = document.CreateFolder(root, QStringLiteral("Year 1"), DetailValues());
    const CObjectID grandchild = document.CreateFolder(child, QStringLiteral("1a"), DetailValues());
    const CObjectID other = document.CreateFolder(CObjectID(), QStringLiteral("Club"), DetailValues());
    CDetailsDataGridPage& page = Page(CDetailsDataView::FoldersPage);
    // School holds Year 1, which holds 1a, while Club stands apart. The scope reaches down through
    // all levels, so both Year 1 and 1a get rows and Club gets none.
    page.ShowFolder(root);
    EXPECT_GE(page.FindRow(child), 1);
    EXPECT_GE(page.FindRow(grandchild), 1);
    EXPECT_EQ(page.FindRow(other), -1);
    EXPECT_EQ(Image(page, child), 0);
    EXPECT_EQ(Image(page, grandchild), 7);
    EXPECT_EQ(Cell(page, grandchild, kFolder), "Year 1");

    const CObjectID added = document.CreateFolder(child, QStringLiteral("1b"), DetailValues());
    EXPECT_GE(page.FindRow(added), 1);
    // The folder 1a moves under Club, outside the shown tree, and its row goes. Moving Club under
    // Year 1 next brings two rows at once, Club and the 1a inside it, although only Club was
    // moved.
    document.MoveFolder(grandchild, other);
    EXPECT_EQ(page.FindRow(grandchild), -1);
    document.MoveFolder(other, child);
    EXPECT_GE(page.FindRow(other), 1);
    EXPECT_GE(page.FindRow(grandchild), 1);

    // A folder typed into the new entry row becomes a direct child of the shown folder. School
    // then has two children, Year 1 and Staff; the deeper folders do not count.
    detailstest::TypeIntoCell(page.GetGrid(), NewEntryRow(page), page.ColumnOf(kName), QStringLiteral("Staff"));
    const std::vector<CObjectID> children = document.GetChildFolders(root);
    ASSERT_EQ(children.size(), 2u);
    const CObjectID typed = children.front() == child ? children.back() : children.front();
    EXPECT_EQ(document.GetFolderName(typed), "Staff");

    page.ShowAll();
    // The image depends on the scope and not just on the folder: Year 1 had image 0 below School,
    // and has 7 now that all folders are shown and School is at the top.
    EXPECT_EQ(Image(page, root), 0);
    EXPECT_EQ(Image(page, child), 7);
    detailstest::TypeIntoCell(page.GetGrid(), NewEntryRow(page), page.ColumnOf(kName), QStringLiteral("Loose"));
    // Club was moved below Year 1 earlier, so the root folders are School and the newly typed
    // Loose. Typing while all folders are shown creates a folder without a parent.
    EXPECT_EQ(document.GetRootFolders().size(), 2u);

    page.ShowFolder(root);
    // The job keeps the folders below a removed one; they are no longer below the shown one.
    document.RemoveFolder(child);
    EXPECT_EQ(page.FindRow(child), -1);
    EXPECT_EQ(page.FindRow(added), -1);
    EXPECT_GE(page.FindRow(typed), 1);
    // Removing the shown folder itself leaves the page with nothing to show. The scope falls back
    // to none and the one remaining row is the heading, so there is no new entry row either.
    document.RemoveFolder(root);
    EXPECT_EQ(page.GetScope(), CDetailsDataGridPage::ScopeNone);
    EXPECT_EQ(page.GetGrid().GetRowCount(true), 1);
}

// One page and scope with the bytes expected from it. The scope decides whether shown is read as a
// folder id or as a family id; when everything is shown it is unused.
struct DragCase {
    const char* name;
    int page;
    int scope;
    const char* shown;  // the folder or family the scope shows
    const char* format;
    QByteArray payload; // for the one id "3"
};

class DragData : public ObjectPage, public testing::WithParamInterface<DragCase> {};

TEST_P(DragData, OffersTheSelectedIdsInTheLayoutOfTheirKind)
{
    const DragCase& c = GetParam();
    CDetailsDataGridPage& page = Page(c.page);
    if (c.scope == CDetailsDataGridPage::ScopeFolder)
        page.ShowFolder(QString::fromLatin1(c.shown));
    else if (c.scope == CDetailsDataGridPage::ScopeFamily)
        page.ShowFamily(QString::fromLatin1(c.shown));
    else
        page.ShowAll();
    // This runs before the job is created, so the ids are plain literals that no object has to
    // match. The payload follows from the page, its scope and the ids passed in, which makes the
    // bytes the same on each run.
    EXPECT_EQ(page.DragPayload({QStringLiteral("3")}), c.payload);

    // A drag of a selected row offers its data under the kind's own format.
    NewJob();
    const CObjectID object = c.page == CDetailsDataView::FamiliesPage
        ? document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Lee"), DetailValues())
        : document.CreateFolder(CObjectID(), QStringLiteral("F"), DetailValues());
    page.ShowAll();
    page.GetGrid().SelectRow(page.FindRow(object), true);
    QStringList formats;
    QByteArray offered;
    // The runner takes the place of a real drag, which would wait for the mouse. It owns the data
    // and frees it on return, so the formats and bytes are copied out first. Returning
    // IgnoreAction reports that nothing was dropped.
    page.SetDragRunner([&](std::unique_ptr<QMimeData> data) {
        formats = data->formats();
        offered = data->data(ClipboardFormatMimeType(QString::fromLatin1(c.format)));
        return Qt::IgnoreAction;
    });
    // Sending the grid's own begin-drag notification starts the same path as a user's drag,
    // without mouse events.
    CGridCtrl::NotifyRecord record;
    record.hdr.code = CGridCtrl::GN_BEGINDRAG;
    emit page.GetGrid().notify(record);
    // Comparing the whole list also proves that no second format is offered. The bytes are then
    // checked against DragPayload for the real id, whose layout was compared with fixed bytes
    // above.
    EXPECT_EQ(formats, QStringList{ClipboardFormatMimeType(QString::fromLatin1(c.format))});
    EXPECT_EQ(offered, page.DragPayload({object}));
}

// The arrays are given with their length because they contain zero bytes. QByteArray would
// otherwise stop at the first one, which here is the very first byte, and hold nothing. Change the
// length together with the bytes.
INSTANTIATE_TEST_SUITE_P(
    Pages, DragData,
    testing::Values(
        DragCase{"FolderFromTheRoot", CDetailsDataView::FoldersPage, CDetailsDataGridPage::ScopeAll, "", "vq_qel_FolderIDs",
                 QByteArray("\x00\x01\x00\x01\x00\x00\x00\x00\x01\x01\x33", 11)},
        DragCase{"FolderBelowAFolder", CDetailsDataView::FoldersPage, CDetailsDataGridPage::ScopeFolder, "9",
                 "vq_qel_FolderIDs", QByteArray("\x00\x01\x01\x39\x01\x00\x00\x00\x00\x01\x01\x33", 12)},
        DragCase{"FamilyOfAFolder", CDetailsDataView::FamiliesPage, CDetailsDataGridPage::ScopeFolder, "9",
                 "vq_qel_FamilyIDs", QByteArray("\x00\x01\x01\x39\x00\x01\x00\x01\x00\x00\x00\x00\x01\x01\x33", 15)},
        DragCase{"FamilyShownAlone", CDetailsDataView::FamiliesPage, CDetailsDataGridPage::ScopeFamily, "3",
                 "vq_qel_FamilyIDs", QByteArray("\x00\x01\x00\x00\x01\x01\x33\x01\x00\x00\x00\x00\x01\x01\x33", 15)}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// The two flags describe the job after it was saved and reopened. Removing a family from a folder
// leaves the family in the job but not in the folder, so both are false there. The folder cases do
// not read inFolder.
struct ObjectDeleteCase {
    const char* name;
    int page;
    int scope;
    const char* question;
    bool deleted;  // the object is gone from the job
    bool inFolder; // a family still has the folder as home or further folder
};

class ObjectDelete : public ObjectPage, public testing::WithParamInterface<ObjectDeleteCase> {};

TEST_P(ObjectDelete, AsksByScopeAndTheAnswerLastsAfterReopening)
{
    const ObjectDeleteCase& c = GetParam();
    NewJob();
    const bool families = c.page == CDetailsDataView::FamiliesPage;
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("F"), DetailValues());
    const CObjectID object = families ? document.CreateFamily(CObjectID(), folder, QStringLiteral("Lee"), DetailValues())
                                      : document.CreateFolder(folder, QStringLiteral("A"), DetailValues());
    // A second object of the same kind is left unselected, to show that the command touches the
    // selection and not everything in the scope.
    const CObjectID kept = families ? document.CreateFamily(CObjectID(), folder, QStringLiteral("Ray"), DetailValues())
                                    : document.CreateFolder(folder, QStringLiteral("B"), DetailValues());
    CDetailsDataGridPage& page = ShowTab(c.page);
    if (c.scope == CDetailsDataGridPage::ScopeFolder)
        page.ShowFolder(folder);
    else if (c.scope == CDetailsDataGridPage::ScopeFamily)
        page.ShowFamily(object);
    else
        page.ShowAll();
    // The command is sent to the view and not to the page, so the page's tab is brought to the
    // front and its grid focused before a row is selected.
    detailstest::FocusGrid(*view, page.GetGrid());
    page.GetGrid().SelectRow(page.FindRow(object), true);

    // The answer has to be queued before the command is sent, because the question is asked and
    // answered while the command runs. After No the row must still be there.
    messageAnswers.push_back(QMessageBox::No);
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_DELETE));
    EXPECT_GE(page.FindRow(object), 1);
    messageAnswers.push_back(QMessageBox::Yes);
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_DELETE));
    // Exactly two messages with the same text are expected, one for the refused attempt and one
    // for the accepted one.
    EXPECT_EQ(messages, (std::vector<QString>(2, QString::fromUtf8(c.question))));
    EXPECT_EQ(page.FindRow(object), -1);

    // Reopening makes the checks read what was written to the file. A change made only in the grid
    // or in memory would pass the row check above and fail here.
    SaveCloseAndOpen(PathOf(QStringLiteral("page.qzh")));
    if (families) {
        EXPECT_EQ(document.FamilyExists(object), !c.deleted);
        EXPECT_EQ(document.GetFamilyHomeFolder(object) == folder, c.inFolder);
        EXPECT_EQ(document.GetFamilyHomeFolder(kept), folder);
    } else {
        EXPECT_EQ(document.FolderExists(object), !c.deleted);
        EXPECT_TRUE(document.FolderExists(kept));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scopes, ObjectDelete,
    testing::Values(ObjectDeleteCase{"AllFamilies", CDetailsDataView::FamiliesPage, CDetailsDataGridPage::ScopeAll,
                                     "Are you sure you want to delete these families?", true, false},
                    ObjectDeleteCase{"FamiliesOfAFolder", CDetailsDataView::FamiliesPage,
                                     CDetailsDataGridPage::ScopeFolder,
                                     "Are you sure you want to remove these families from the folder?", false, false},
                    ObjectDeleteCase{"OneFamily", CDetailsDataView::FamiliesPage, CDetailsDataGridPage::ScopeFamily,
                                     "Are you sure you want to delete these families?", true, false},
                    ObjectDeleteCase{"AllFolders", CDetailsDataView::FoldersPage, CDetailsDataGridPage::ScopeAll,
                                     "Are you sure you want to delete these folders?", true, false},
                    ObjectDeleteCase{"FoldersBelowAFolder", CDetailsDataView::FoldersPage,
                                     CDetailsDataGridPage::ScopeFolder, "Are you sure you want to delete these folders?",
                                     true, false}),
    [](const testing::TestParamInfo<ObjectDeleteCase>& info) { return std::string(info.param.name); });

TEST_F(ObjectPage, DuplicateAndSetHomeFolderOnTheFamiliesPage)
{
    NewJob();
    document.SetFamilyDetailFields(FieldList({NamedField("Room")}));
    const CObjectID room = document.GetFamilyDetailFields().GetByName(QStringLiteral("Room")).Id;
    const CObjectID oldHome = document.CreateFolder(CObjectID(), QStringLiteral("Old"), DetailValues());
    const CObjectID shown = document.CreateFolder(CObjectID(), QStringLiteral("New"), DetailValues());
    const CObjectID family = document.CreateFamily(CObjectID(), oldHome, QStringLiteral("Lee"), DetailValues());
    document.SetFamilyDetailValue(family, room, oleauto::Variant(QStringLiteral("12")));
    CDetailsDataGridPage& page = ShowTab(CDetailsDataView::FamiliesPage);
    page.ShowAll();
    page.GetGrid().SelectRow(page.FindRow(family), true);
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_DUPLICATE));
    // The copy ends up as the single selected row, which is how the test learns its id. It takes
    // over the home folder and the Room value "12", but its name is left empty.
    const std::vector<CObjectID> selected = page.GetSelectedIds();
    ASSERT_EQ(selected.size(), 1u);
    const CObjectID copy = selected.front();
    EXPECT_NE(copy, family);
    EXPECT_EQ(document.GetFamilyHomeFolder(copy), oldHome);
    EXPECT_TRUE(document.GetFamilyName(copy).isEmpty());
    EXPECT_EQ(DetailValueToText(document.GetFamilyDetailValue(copy, room)), "12");

    // With all families shown there is no shown folder to make the home. The command is still
    // recognised, so OnCmdMsg returns true, but its state must be disabled.
    CCmdUI ui(ID_DETAILS_SET_HOME_FOLDER);
    EXPECT_TRUE(view->OnCmdMsg(ID_DETAILS_SET_HOME_FOLDER, &ui));
    EXPECT_FALSE(ui.IsEnabled());
    // The family joins the shown folder as a further one and gets its row through the event, so it
    // can be selected only after AddFamilyFolder.
    page.ShowFolder(shown);
    document.AddFamilyFolder(family, shown);
    page.GetGrid().SelectRow(page.FindRow(family), true);
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_SET_HOME_FOLDER));
    SaveCloseAndOpen(PathOf(QStringLiteral("page.qzh")));
    EXPECT_EQ(document.GetFamilyHomeFolder(family), shown);
    // Changing the home does not take the family out of the old folder; it stays a member there,
    // and this too survives reopening.
    EXPECT_TRUE(document.IsFamilyInFolder(family, oldHome));
}

TEST_F(ObjectPage, ADuplicateThatFailsHalfwayLeavesTheGridDrawing)
{
    NewJob();
    const CObjectID family = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Lee"), DetailValues());
    CDetailsDataGridPage& page = ShowTab(CDetailsDataView::FamiliesPage);
    page.ShowAll();
    CGridCtrl& grid = page.GetGrid();
    // A row whose family the job no longer holds, after one it does: the first copy is made,
    // the second cannot be.
    const int gone = grid.InsertRow(QString(), NewEntryRow(page));
    // Selected ids are read from the row data without asking the job, so the made-up id counts as
    // selected. That is why two ids are expected before the command runs.
    grid.SetRowData(gone, oleauto::Variant(QStringLiteral("404")));
    grid.SelectRow(page.FindRow(family), true);
    grid.SetRowSelected(gone, true);
    ASSERT_EQ(page.GetSelectedIds().size(), 2u);
    EXPECT_ANY_THROW(DispatchCommand(*view, ID_DETAILS_DUPLICATE));
    // The command throws on the second family. If it has switched drawing off for the work, it
    // must switch it on again on this way out as well, or the grid would stay frozen.
    EXPECT_TRUE(grid.GetRedraw());
}

// Answers the populate dialog: the field numbered from 1 without leading zeros, for the
// selected objects only when asked.
int NumberFromOne(QDialog& shown, const char* field, bool selectedOnly)
{
    // The cast to a reference throws std::bad_cast if some other dialog is opened, so a wrong
    // command fails at once.
    auto& dialog = dynamic_cast<CDetailsPopulateDlg&>(shown);
    detailstest::ChooseMenuEntry(*dialog.FieldList(), QString::fromUtf8(field));
    static_cast<QCheckBox*>(FindDialogItem(&dialog, CDetailsPopulateDlg::IDC_LEADING_ZEROS))->setChecked(false);
    static_cast<QLineEdit*>(FindDialogItem(&dialog, CDetailsPopulateDlg::IDC_START))->setText(QStringLiteral("1"));
    static_cast<QCheckBox*>(FindDialogItem(&dialog, CDetailsPopulateDlg::IDC_SELECTED_ONLY))->setChecked(selectedOnly);
    // Called from a modal runner, so the dialog does not run a loop of its own: accept() takes the
    // values entered above and sets the result, which is handed back as the outcome.
    dialog.accept();
    return dialog.result();
}

// The two numbers are the populate and change case commands belonging to the page's kind of
// object.
struct BulkCase {
    const char* name;
    int page;
    unsigned populate;
    unsigned changeCase;
};

class BulkFieldCommands : public ObjectPage, public testing::WithParamInterface<BulkCase> {
protected:
    // An object of the page's kind with the room text.
    CObjectID Create(const QString& room)
    {
        const int page = GetParam().page;
        CObjectID object;
        if (page == CDetailsDataView::SubjectsPage)
            object = document.CreateSubject(CObjectID(), QString(), DetailValues());
        else if (page == CDetailsDataView::FamiliesPage)
            object = document.CreateFamily(CObjectID(), CObjectID(), QString(), DetailValues());
        else
            object = document.CreateFolder(CObjectID(), QString(), DetailValues());
        // Set looks the field up by name, so the detail fields must already contain Room for this
        // kind before anything is created.
        Set(object, QStringLiteral("Room"), room);
        return object;
    }
    const DetailFields& Fields()
    {
        const int page = GetParam().page;
        // A page that is neither subjects nor families is treated as folders. Create, Set and Get
        // choose in the same way and have to stay in step.
        return page == CDetailsDataView::SubjectsPage   ? document.GetSubjectDetailFields()
               : page == CDetailsDataView::FamiliesPage ? document.GetFamilyDetailFields()
                                                        : document.GetFolderDetailFields();
    }
    void Set(const CObjectID& object, const QString& field, const QString& text)
    {
        const CObjectID id = Fields().GetByName(field).Id;
        const int page = GetParam().page;
        if (page == CDetailsDataView::SubjectsPage)
            document.SetSubjectDetailValue(object, id, oleauto::Variant(text));
        else if (page == CDetailsDataView::FamiliesPage)
            document.SetFamilyDetailValue(object, id, oleauto::Variant(text));
        else
            document.SetFolderDetailValue(object, id, oleauto::Variant(text));
    }
    QString Get(const CObjectID& object, const char* field)
    {
        // The id is looked up at the time of the call, so after reopening it comes from the fields
        // the job has just loaded.
        const CObjectID id = Fields().GetByName(QString::fromUtf8(field)).Id;
        const int page = GetParam().page;
        return DetailValueToText(page == CDetailsDataView::SubjectsPage   ? document.GetSubjectDetailValue(object, id)
                                 : page == CDetailsDataView::FamiliesPage ? document.GetFamilyDetailValue(object, id)
                                                                          : document.GetFolderDetailValue(object, id));
    }
};

TEST_P(BulkFieldCommands, RecaseAndNumberEveryObjectOfThePagesKindAndLastAfterReopening)
{
    const BulkCase& c = GetParam();
    NewJob();
    // All three kinds get the same two fields, so the test body can name Room and Code whichever
    // page the case is about.
    const DetailFields fields = FieldList({NamedField("Room"), NamedField("Code")});
    document.SetSubjectDetailFields(fields);
    document.SetFamilyDetailFields(fields);
    document.SetFolderDetailFields(fields);
    const std::vector<CObjectID> objects{Create(QStringLiteral("north hall")), Create(QStringLiteral("Gym"))};
    // The subjects tab stays in front: each page answers the commands of its own kind.
    ShowTab(CDetailsDataView::SubjectsPage);
    Page(c.page).ShowAll();
    CCmdUI ui(c.populate);
    EXPECT_TRUE(view->OnCmdMsg(c.populate, &ui));
    EXPECT_TRUE(ui.IsEnabled());
    {
        // The runner answers dialogs for as long as it lives. The braces end it before the next is
        // made, so the change case, populate and cancel steps do not share an answer.
        const ScopedModalRunner answer([](QDialog& shown) {
            auto& dialog = dynamic_cast<CDetailsChangeCaseDlg&>(shown);
            detailstest::ChooseMenuEntry(*dialog.FieldList(), QStringLiteral("Room"));
            // Rule 0 turns the text into capitals: "north hall" is expected as "NORTH HALL" and
            // "Gym" as "GYM".
            dialog.RuleButton(0)->click();
            dialog.accept();
            return dialog.result();
        });
        EXPECT_TRUE(DispatchCommand(*view, c.changeCase));
    }
    {
        const ScopedModalRunner answer([](QDialog& shown) { return NumberFromOne(shown, "Code", false); });
        EXPECT_TRUE(DispatchCommand(*view, c.populate));
    }
    {
        // A cancelled dialog changes nothing.
        const ScopedModalRunner answer([](QDialog&) { return int(QDialog::Rejected); });
        EXPECT_TRUE(DispatchCommand(*view, c.changeCase));
    }
    SaveCloseAndOpen(PathOf(QStringLiteral("page.qzh")));
    EXPECT_EQ(Get(objects[0], "Room"), "NORTH HALL");
    EXPECT_EQ(Get(objects[1], "Room"), "GYM");
    // The two codes are compared as a set, because which object gets 1 and which gets 2 is not
    // part of this test. The order is tested with the selected rows below.
    EXPECT_EQ((std::set<QString>{Get(objects[0], "Code"), Get(objects[1], "Code")}), (std::set<QString>{"1", "2"}));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, BulkFieldCommands,
    testing::Values(BulkCase{"Subjects", CDetailsDataView::SubjectsPage, ID_DETAILS_POPULATE_SUBJECTS,
                             ID_DETAILS_CHANGE_CASE_SUBJECTS},
                    BulkCase{"Families", CDetailsDataView::FamiliesPage, ID_DETAILS_POPULATE_FAMILIES,
                             ID_DETAILS_CHANGE_CASE_FAMILIES},
                    BulkCase{"Folders", CDetailsDataView::FoldersPage, ID_DETAILS_POPULATE_FOLDERS,
                             ID_DETAILS_CHANGE_CASE_FOLDERS}),
    [](const testing::TestParamInfo<BulkCase>& info) { return std::string(info.param.name); });

TEST_F(ObjectPage, PopulateSelectedOnlyNumbersTheSelectedRowsInTheGridsOrder)
{
    NewJob();
    document.SetSubjectDetailFields(FieldList({NamedField("Room"), NamedField("Code")}));
    const CObjectID room = document.GetSubjectDetailFields().GetByName(QStringLiteral("Room")).Id;
    const CObjectID code = document.GetSubjectDetailFields().GetByName(QStringLiteral("Code")).Id;
    std::map<QString, CObjectID> subjects;
    for (const char* name : {"Ash", "Birch", "Cedar"}) {
        const CObjectID subject = document.CreateSubject(CObjectID(), QString(), DetailValues());
        document.SetSubjectDetailValue(subject, room, oleauto::Variant(QString::fromUtf8(name)));
        subjects[QString::fromUtf8(name)] = subject;
    }
    auto& page = static_cast<CDetailsDataItemsPage&>(ShowTab(CDetailsDataView::SubjectsPage));
    page.ShowAll();
    // Passing false sorts downwards, giving Cedar, Birch, Ash. This is the reverse of the order of
    // creation, so numbering by creation would be noticed.
    page.GetGrid().SortRows(page.ColumnOf(room), false);
    // Rows are looked up after sorting, since their indexes have moved. SetRowSelected adds to the
    // selection. Ash is selected before Cedar, yet Cedar must get 1 and Ash 2, because the grid's
    // order counts and not the order of selecting.
    page.GetGrid().SetRowSelected(page.FindRow(subjects["Ash"]), true);
    page.GetGrid().SetRowSelected(page.FindRow(subjects["Cedar"]), true);
    const ScopedModalRunner answer([](QDialog& shown) { return NumberFromOne(shown, "Code", true); });
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_POPULATE_SUBJECTS));
    SaveCloseAndOpen(PathOf(QStringLiteral("page.qzh")));
    EXPECT_EQ(DetailValueToText(document.GetSubjectDetailValue(subjects["Cedar"], code)), "1");
    EXPECT_EQ(DetailValueToText(document.GetSubjectDetailValue(subjects["Ash"], code)), "2");
    // Birch lies between the two selected rows. It gets no code and uses up no number, or Ash
    // would have 3.
    EXPECT_TRUE(DetailValueToText(document.GetSubjectDetailValue(subjects["Birch"], code)).isEmpty());
}

TEST_F(ObjectPage, DoubleEntryCommandIsCheckedWhileOnAndTakesTheNewEntryRowAway)
{
    NewJob();
    auto& page = static_cast<CDetailsDataItemsPage&>(ShowTab(CDetailsDataView::SubjectsPage));
    page.ShowAll();
    // A fresh CCmdUI is filled on each call, so the check mark reflects the current state and not
    // that of an earlier query.
    const auto checked = [&] {
        CCmdUI ui(ID_DETAILS_DOUBLE_ENTRY);
        EXPECT_TRUE(view->OnCmdMsg(ID_DETAILS_DOUBLE_ENTRY, &ui));
        EXPECT_TRUE(ui.IsEnabled());
        return ui.IsChecked();
    };
    EXPECT_FALSE(checked());
    EXPECT_TRUE(page.GetGrid().HasNewEntryRow());
    // The same command switches double entry on and off again. While it is on, the new entry row
    // is gone and clicks on the headings are disabled; switching it off brings the row back.
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_DOUBLE_ENTRY));
    EXPECT_TRUE(checked());
    EXPECT_FALSE(page.GetGrid().HasNewEntryRow());
    EXPECT_FALSE(page.GetGrid().HeaderClickEnabled);
    EXPECT_TRUE(DispatchCommand(*view, ID_DETAILS_DOUBLE_ENTRY));
    EXPECT_FALSE(checked());
    EXPECT_TRUE(page.GetGrid().HasNewEntryRow());
}

} // namespace
