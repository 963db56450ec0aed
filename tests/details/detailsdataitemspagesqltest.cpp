// The data pages' edits and commands on an SQL job of the test server: what the page stores, a fresh
// back end reads back.
#include "details/detailsdataitemspage.h"
#include "details/detailsdatacommands.h"
#include "details/detailsdataview.h"
#include "details/detailspopulatedlg.h"
#include "detailspagetyping.h"
#include "document/details/detailsvalues.h"
#include "document/details/detailvalue.h"
#include "document/details/fieldlist.h"
#include "document/documentevents.h"
#include "document/orders/objectref.h"
#include "document/sqlbackend/sqlbackendtest.h"
#include "foundation/errors/messagepresenter.h"
#include "document/details/familydata.h"
#include "shell/commandtarget.h"
#include "shell/controls/dialogitem.h"
#include "shell/modalrunner.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests follow one path: open a job through the document's back end, create the entities,
// build the view, act through the grid or the commands, then read the result with another back end
// from MakeBackEnd. The view is built after OpenAs, because ShowView announces a job that is
// already open.
class SqlSubjectsPage : public sqlbackendtest::SqlDocumentTest {
protected:
    void TearDown() override
    {
        // The view holds a pointer to the document, so it goes before the base class takes its own
        // things down.
        m_view.reset();
        SqlDocumentTest::TearDown();
    }
    // A data view over the opened job, told that the job is open; its subjects page.
    CDetailsDataItemsPage& ShowView()
    {
        // Replaces any earlier view, so references to that view's pages must not be used after a
        // second call.
        m_view = std::make_unique<CDetailsDataView>(&Document());
        EXPECT_TRUE(m_view->Create());
        // The job was opened before this view existed, so the view has missed the real opening;
        // the event is fired by hand to make up for it.
        FileOpenEvent opened;
        Document().Fire(opened);
        // The cast is unchecked and relies on the subjects page being of this type.
        return static_cast<CDetailsDataItemsPage&>(*m_view->GetPage(CDetailsDataView::SubjectsPage));
    }

    // The view with the tab's page in front and active, at its design size.
    CDetailsDataGridPage& ShowTab(int index)
    {
        ShowView();
        m_view->resize(m_view->GetDesignSize());
        // The same index picks the tab and the page, so the tabs must be in the order of the
        // view's page numbers.
        m_view->findChild<QTabWidget*>()->setCurrentIndex(index);
        m_view->SetActive(true);
        return static_cast<CDetailsDataGridPage&>(*m_view->GetPage(index));
    }

    std::unique_ptr<CDetailsDataView> m_view;
};

TEST_F(SqlSubjectsPage, EditsReadTheSameFromAFreshBackEnd)
{
    // GTEST_SKIP returns from the test body, so nothing below reaches for the server when the
    // fixture has already marked the test as skipped.
    if (IsSkipped())
        GTEST_SKIP();
    const std::int32_t job = AddJob("Spring", "PAGE0001");
    BackEnd().OpenAs(job, QStringLiteral("Spring"));
    Document().SetSubjectDetailFields(
        FieldList({NamedField("Room"), NamedField("Age", DetailSpecialNone, DetailFieldInteger)}));
    const DetailFields& fields = Document().GetSubjectDetailFields();
    // Values and columns of a field are addressed by its id, not its name, so the ids are looked
    // up once the document has the definitions.
    const CObjectID room = fields.GetByName(QStringLiteral("Room")).Id;
    const CObjectID age = fields.GetByName(QStringLiteral("Age")).Id;
    const CObjectID folder = Document().CreateFolder(CObjectID(), QStringLiteral("F"), DetailValues());

    CDetailsDataItemsPage& page = ShowView();
    page.ShowFolder(folder);
    CGridCtrl& grid = page.GetGrid();
    // The last row, counted with GetRowCount(true), is the new-entry row. Typing a label there
    // creates the subject, which then stands at row 1 under the heading, so the next two edits can
    // go to row 1. They would have no subject to change if they came first.
    detailstest::TypeIntoCell(grid, grid.GetRowCount(true) - 1, page.ColumnOf(QStringLiteral("\tlabel")),
                              QStringLiteral("Ann"));
    detailstest::TypeIntoCell(grid, 1, page.ColumnOf(room), QStringLiteral("12b"));
    detailstest::TypeIntoCell(grid, 1, page.ColumnOf(age), QStringLiteral("7"));
    const std::vector<CObjectID> subjects = Document().GetSubjectsInFolder(folder);
    // Stops the test here when the typing created no subject, since front() on an empty vector is
    // undefined.
    ASSERT_EQ(subjects.size(), 1u);

    // Built after the edits, so it has to read them from the server and cannot answer from what
    // the document's own back end holds.
    auto fresh = MakeBackEnd();
    fresh->OpenAs(job, QStringLiteral("Spring"));
    const DetailValues stored = fresh->GetSubjectDetails(subjects.front());
    // Both sides are compared as text: the integer 7 stored for the age turns into "7", the same
    // as the cell shows.
    EXPECT_EQ(DetailValueToText(stored.GetValue(room)), grid.GetItemText(1, page.ColumnOf(room)));
    EXPECT_EQ(DetailValueToText(stored.GetValue(age)), grid.GetItemText(1, page.ColumnOf(age)));
    EXPECT_EQ(fresh->GetSubjectLabel(subjects.front()), grid.GetItemText(1, page.ColumnOf(QStringLiteral("\tlabel"))));
    EXPECT_EQ(fresh->GetSubjectHomeFolder(subjects.front()), folder);
}

TEST_F(SqlSubjectsPage, UniqueKeysAndTheRetouchMarkReadTheSameFromAFreshBackEnd)
{
    if (IsSkipped())
        GTEST_SKIP();
    const std::int32_t job = AddJob("Spring", "PAGE0002");
    BackEnd().OpenAs(job, QStringLiteral("Spring"));
    const CObjectID keyed = Document().CreateSubject(CObjectID(), QStringLiteral("Ann"), DetailValues());
    const CObjectID keyless = Document().CreateSubject(CObjectID(), QStringLiteral("Bea"), DetailValues());
    // Both keys are set by hand, one filled and one empty, so the test does not depend on the key
    // a new subject starts with.
    Document().SetSubjectKey(keyed, QStringLiteral("KEEP0001"));
    Document().SetSubjectKey(keyless, QString());

    CDetailsDataItemsPage& page = ShowView();
    CDetailsDataView& view = *m_view;
    page.ShowAll();
    // Runs with no row selected. The command fills empty keys and leaves a filled one alone, so
    // KEEP0001 has to survive it.
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_UNIQUE_KEYS));
    page.GetGrid().SelectRow(page.FindRow(keyless), true);
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_RETOUCH_MARK));

    auto fresh = MakeBackEnd();
    fresh->OpenAs(job, QStringLiteral("Spring"));
    EXPECT_EQ(fresh->GetSubjectKey(keyed), QStringLiteral("KEEP0001"));
    // The new key cannot be foreseen, so its length is tested first and then its equality with the
    // key the document holds.
    EXPECT_EQ(fresh->GetSubjectKey(keyless).size(), 8);
    EXPECT_EQ(fresh->GetSubjectKey(keyless), Document().GetSubjectKey(keyless));
    EXPECT_TRUE(fresh->GetRetouchPending(CObjectRef(CObjectRef::kSubject, keyless)));
    EXPECT_FALSE(fresh->GetRetouchPending(CObjectRef(CObjectRef::kSubject, keyed)));
    // The same command on the same selection takes the mark off again.
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_RETOUCH_MARK));
    // The second reading gets a back end of its own, so the answer cannot come from anything the
    // first one has already read.
    auto later = MakeBackEnd();
    later->OpenAs(job, QStringLiteral("Spring"));
    EXPECT_FALSE(later->GetRetouchPending(CObjectRef(CObjectRef::kSubject, keyless)));
}

TEST_F(SqlSubjectsPage, DeleteHomeFolderResponsibleAndDuplicateReadTheSameFromAFreshBackEnd)
{
    if (IsSkipped())
        GTEST_SKIP();
    const std::int32_t job = AddJob("Spring", "PAGE0003");
    BackEnd().OpenAs(job, QStringLiteral("Spring"));
    const CObjectID shown = Document().CreateFolder(CObjectID(), QStringLiteral("Shown"), DetailValues());
    const CObjectID old = Document().CreateFolder(CObjectID(), QStringLiteral("Old"), DetailValues());
    const CObjectID family = Document().CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Lee"), DetailValues());
    // Has no home folder and enters the shown folder as a plain member. The next subject is at
    // home in the old folder and enters the shown one through a relationship alone, so both get a
    // row there, by different routes.
    const CObjectID member = Document().CreateSubject(CObjectID(), QStringLiteral("Ann"), DetailValues());
    const CObjectID related = Document().CreateSubject(old, QStringLiteral("Bea"), DetailValues());
    const CObjectID responsible = Document().CreateSubject(old, QStringLiteral("Cy"), DetailValues());
    Document().AddSubjectFolder(member, shown);
    Document().SetSubjectRelationship(related, shown, QStringLiteral("sister"));
    for (const CObjectID& subject : {member, responsible})
        Document().AddFamilyMember(family, subject);

    CDetailsDataItemsPage& page = ShowView();
    CDetailsDataView& view = *m_view;
    CGridCtrl& grid = page.GetGrid();
    page.ShowFolder(shown);
    // Setting the home folder is a command the view takes while it is active.
    view.SetActive(true);
    grid.SelectRow(page.FindRow(related), true);
    // Turns the relationship with the shown folder into a membership and makes that folder the
    // home. The old folder keeps the subject as a member, which the checks on the fresh back end
    // confirm.
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_SET_HOME_FOLDER));
    view.resize(view.GetDesignSize());
    // Delete is taken when the focus is in the grid, so the view gets its size and the grid the
    // focus before the command is sent.
    detailstest::FocusGrid(view, grid);
    grid.SelectRow(page.FindRow(member), true);
    // Answers the question Delete asks; without an answer from here the command would depend on
    // whatever presenter was set before. It is taken out again right after the command.
    SetMessagePresenter([](const UserMessage&) { return QMessageBox::Yes; });
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_DELETE));
    SetMessagePresenter({});
    EXPECT_EQ(page.FindRow(member), -1);
    page.ShowFamily(family);
    // The scope is now the family, where a responsible member can be chosen. The same selection
    // then serves for the duplicate.
    grid.SelectRow(page.FindRow(responsible), true);
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_SET_RESPONSIBLE));
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_DUPLICATE));
    // The copy does not join the family, so it has no row in this scope and nothing is left
    // selected.
    EXPECT_TRUE(page.GetSelectedIds().empty());

    auto fresh = MakeBackEnd();
    fresh->OpenAs(job, QStringLiteral("Spring"));
    EXPECT_EQ(fresh->GetSubjectHomeFolder(related), shown);
    EXPECT_FALSE(fresh->HasSubjectRelationship(related, shown));
    EXPECT_TRUE(fresh->IsSubjectInFolder(related, shown));
    EXPECT_TRUE(fresh->IsSubjectInFolder(related, old));
    EXPECT_FALSE(fresh->IsSubjectInFolder(member, shown));
    EXPECT_TRUE(fresh->GetFamilyMember(family, responsible).Responsible);
    EXPECT_FALSE(fresh->GetFamilyMember(family, member).Responsible);
    // The copy, outside the family and so not shown, keeps the home folder.
    const std::vector<CObjectID> subjects = fresh->GetSubjects();
    // Three subjects were created and one was duplicated. The loop below finds the copy as the one
    // that is none of the three.
    ASSERT_EQ(subjects.size(), 4u);
    for (const CObjectID& subject : subjects) {
        if (subject != member && subject != related && subject != responsible) {
            EXPECT_EQ(fresh->GetSubjectHomeFolder(subject), old);
        }
    }
}

TEST_F(SqlSubjectsPage, FamiliesCommandsReadTheSameFromAFreshBackEnd)
{
    if (IsSkipped())
        GTEST_SKIP();
    const std::int32_t job = AddJob("Spring", "PAGE0004");
    BackEnd().OpenAs(job, QStringLiteral("Spring"));
    Document().SetFamilyDetailFields(FieldList({NamedField("Room"), NamedField("Code")}));
    const CObjectID room = Document().GetFamilyDetailFields().GetByName(QStringLiteral("Room")).Id;
    const CObjectID code = Document().GetFamilyDetailFields().GetByName(QStringLiteral("Code")).Id;
    const CObjectID shown = Document().CreateFolder(CObjectID(), QStringLiteral("Shown"), DetailValues());
    const CObjectID old = Document().CreateFolder(CObjectID(), QStringLiteral("Old"), DetailValues());
    const CObjectID lee = Document().CreateFamily(CObjectID(), old, QStringLiteral("Lee"), DetailValues());
    const CObjectID ray = Document().CreateFamily(CObjectID(), shown, QStringLiteral("Ray"), DetailValues());
    // The two rooms differ so that sorting by them gives a known order for the numbering further
    // down.
    Document().SetFamilyDetailValue(lee, room, oleauto::Variant(QStringLiteral("Ash")));
    Document().SetFamilyDetailValue(ray, room, oleauto::Variant(QStringLiteral("Birch")));
    // Emptied so that the unique keys command has something to fill.
    for (const CObjectID& family : {lee, ray})
        Document().SetFamilyKey(family, QString());

    CDetailsDataGridPage& families = ShowTab(CDetailsDataView::FamiliesPage);
    CDetailsDataView& view = *m_view;
    families.ShowFolder(shown);
    // A further folder brings the family into the shown folder's rows.
    Document().AddFamilyFolder(lee, shown);
    families.GetGrid().SelectRow(families.FindRow(lee), true);
    // The three commands act on Lee's row while Lee is a mere member of the shown folder; its home
    // is still the old one at this point.
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_SET_HOME_FOLDER));
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_RETOUCH_MARK));
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_UNIQUE_KEYS));
    // Sorted backwards, Ray with Birch comes to row 1 and Lee with Ash to row 2. The numbering
    // follows the rows, so Ray gets 1 and Lee gets 2.
    families.GetGrid().SortRows(families.ColumnOf(room), false);
    families.GetGrid().SelectRows(1, 2);
    {
        // Answers the dialog from inside the command and is in force until the end of this block.
        // The cast to a reference throws std::bad_cast if a different dialog comes up.
        const ScopedModalRunner answer([](QDialog& shownDialog) {
            auto& dialog = dynamic_cast<CDetailsPopulateDlg&>(shownDialog);
            detailstest::ChooseMenuEntry(*dialog.FieldList(), QStringLiteral("Code"));
            // With leading zeros the numbers might be padded, and the texts "1" and "2" expected
            // later would not match.
            static_cast<QCheckBox*>(FindDialogItem(&dialog, CDetailsPopulateDlg::IDC_LEADING_ZEROS))->setChecked(false);
            static_cast<QLineEdit*>(FindDialogItem(&dialog, CDetailsPopulateDlg::IDC_START))->setText(QStringLiteral("1"));
            static_cast<QCheckBox*>(FindDialogItem(&dialog, CDetailsPopulateDlg::IDC_SELECTED_ONLY))->setChecked(true);
            dialog.accept();
            return dialog.result();
        });
        EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_POPULATE_FAMILIES));
    }
    // Drops the two-row selection left from the numbering, so that Ray alone is duplicated; the
    // count of three families at the end relies on this.
    families.GetGrid().SelectAll(false);
    families.GetGrid().SelectRow(families.FindRow(ray), true);
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_DUPLICATE));
    detailstest::FocusGrid(view, families.GetGrid());
    // Duplicating changes the selection, so Ray is selected anew; otherwise the delete could fall
    // on the copy.
    families.GetGrid().SelectAll(false);
    families.GetGrid().SelectRow(families.FindRow(ray), true);
    std::vector<QString> asked;
    SetMessagePresenter([&](const UserMessage& message) {
        asked.push_back(message.text);
        return QMessageBox::Yes;
    });
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_DELETE));

    SetMessagePresenter({});
    // One question, and it speaks of the folder: in folder scope the delete takes the family out
    // of the folder and leaves it in the job.
    EXPECT_EQ(asked, (std::vector<QString>{"Are you sure you want to remove these families from the folder?"}));

    auto fresh = MakeBackEnd();
    fresh->OpenAs(job, QStringLiteral("Spring"));
    EXPECT_EQ(fresh->GetFamilyHomeFolder(lee), shown);
    EXPECT_TRUE(fresh->IsFamilyInFolder(lee, old));
    EXPECT_TRUE(fresh->GetRetouchPending(CObjectRef(CObjectRef::kFamily, lee)));
    EXPECT_EQ(fresh->GetFamilyKey(lee).size(), 8);
    // Ray has lost both its home in the shown folder and its membership there, yet still counts
    // among the three families below.
    EXPECT_NE(fresh->GetFamilyHomeFolder(ray), shown);
    EXPECT_FALSE(fresh->IsFamilyInFolder(ray, shown));
    // Sorted by room backwards: Birch before Ash.
    EXPECT_EQ(DetailValueToText(fresh->GetFamilyDetailValue(ray, code)), "1");
    EXPECT_EQ(DetailValueToText(fresh->GetFamilyDetailValue(lee, code)), "2");
    const std::vector<CObjectID> all = fresh->GetFamilies();
    ASSERT_EQ(all.size(), 3u);
    for (const CObjectID& family : all)
        if (family != lee && family != ray) {
            // The copy was made before Ray left the folder, so it still has Ray's home folder
            // along with the room value.
            EXPECT_EQ(fresh->GetFamilyHomeFolder(family), shown);
            EXPECT_EQ(DetailValueToText(fresh->GetFamilyDetailValue(family, room)), "Birch");
        }
}

TEST_F(SqlSubjectsPage, FoldersCommandsReadTheSameFromAFreshBackEnd)
{
    if (IsSkipped())
        GTEST_SKIP();
    const std::int32_t job = AddJob("Spring", "PAGE0005");
    BackEnd().OpenAs(job, QStringLiteral("Spring"));
    const CObjectID shown = Document().CreateFolder(CObjectID(), QStringLiteral("Shown"), DetailValues());
    const CObjectID gone = Document().CreateFolder(shown, QStringLiteral("A"), DetailValues());
    const CObjectID kept = Document().CreateFolder(shown, QStringLiteral("B"), DetailValues());
    Document().SetFolderKey(kept, QStringLiteral("KEEP0001"));
    // The parent folder gets no key, while one of its subfolders has a fixed one, so filling and
    // keeping can be told apart afterwards.
    Document().SetFolderKey(shown, QString());

    CDetailsDataGridPage& folders = ShowTab(CDetailsDataView::FoldersPage);
    CDetailsDataView& view = *m_view;
    folders.ShowFolder(shown);
    detailstest::FocusGrid(view, folders.GetGrid());
    // The page lists the subfolders of the shown folder, so the folder to delete is a row of its
    // own.
    folders.GetGrid().SelectRow(folders.FindRow(gone), true);
    std::vector<QString> asked;
    SetMessagePresenter([&](const UserMessage& message) {
        asked.push_back(message.text);
        return QMessageBox::Yes;
    });
    // Unlike subjects and families in folder scope, a subfolder is deleted from the job here, and
    // the question says delete, not remove.
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_DELETE));
    SetMessagePresenter({});
    // Sent after the presenter is taken out. The list of questions is compared after this command,
    // so it holds the one question the delete asked.
    EXPECT_TRUE(DispatchCommand(view, ID_DETAILS_UNIQUE_KEYS));
    EXPECT_EQ(asked, (std::vector<QString>{"Are you sure you want to delete these folders?"}));

    auto fresh = MakeBackEnd();
    fresh->OpenAs(job, QStringLiteral("Spring"));
    EXPECT_FALSE(fresh->FolderExists(gone));
    EXPECT_EQ(fresh->GetFolderKey(kept), QStringLiteral("KEEP0001"));
    // The parent has been given a key too, not just the subfolders listed under it.
    EXPECT_EQ(fresh->GetFolderKey(shown).size(), 8);
}

} // namespace
