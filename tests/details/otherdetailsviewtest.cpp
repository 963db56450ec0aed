// The grid under the Details tree: what it shows of the job, a folder and a family, and how
// each edit reaches the document.
#include "details/otherdetailsview.h"
#include "details/detailspagetyping.h"
#include "document/details/detailsvalues.h"
#include "document/details/detailvalue.h"
#include "document/details/fieldlist.h"
#include "document/details/folderonline.h"
#include "document/documentevents.h"
#include "document/jobfile/jobfiletest.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/graphics/graphic.h"
#include "shell/folderonlinedlg.h"
#include "shell/graphicdlg.h"
#include "shell/modalrunner.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using CellKind = CGridCtrl::CellKind;

// The object a case shows, made in the open job.
enum class Shown { Job, Folder, Family };

// Gives each parameter a readable suffix in the test's name. GoogleTest accepts just letters,
// digits and underscores here, and the names must differ.
std::string ShownName(const testing::TestParamInfo<Shown>& info)
{
    switch (info.param) {
    case Shown::Job: return "Job";
    case Shown::Folder: return "Folder";
    case Shown::Family: return "Family";
    }
    return "Unknown";
}

// Shows one object of an open job in a real view, over a document joined to the fixture's back
// end. Show, FieldId, Details, SetDetails and Tags each take the kind of object and pick the
// matching document call, so that one test body can run for the job, a folder and a family.
class OtherDetails : public JobFileTest {
protected:
    void SetUp() override
    {
        // The deleter does nothing because the shared pointer doesn't own the back end; deleting a
        // fixture member through it would be undefined.
        document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {}));
        // The view is open before the job exists, so the new job, its fields and its objects all
        // arrive while it is already listening to the document.
        view = std::make_unique<COtherDetailsView>(&document);
        view->resize(400, 300);
        view->show();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without an
        // open job.
        ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("other.qzh")), 0, {}, false));
        // One list serves all three levels, so a test finds Room, Size and Logo by name whichever
        // object it shows. The three differ in type: default, integer and graphic.
        const DetailFields fields = FieldList({NamedField("Room"), NamedField("Size", DetailSpecialNone, DetailFieldInteger),
                                               NamedField("Logo", DetailSpecialNone, DetailFieldGraphic)});
        document.SetJobDetailFields(fields);
        document.SetFolderDetailFields(fields);
        document.SetFamilyDetailFields(fields);
        folder = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
        family = document.CreateFamily(CObjectID(), CObjectID(), QStringLiteral("Moss"), DetailValues());
    }
    void TearDown() override
    {
        // The view goes first, while the document it points to still has its back end.
        view.reset();
        document.SetImpl(nullptr);
    }

    void Show(Shown shown)
    {
        switch (shown) {
        case Shown::Job: view->ShowJob(); break;
        case Shown::Folder: view->ShowFolder(folder); break;
        case Shown::Family: view->ShowFamily(family); break;
        }
    }
    // Looks the id up in the field set of the object's own level, which is where its values take
    // their keys from.
    CObjectID FieldId(Shown shown, const char* name)
    {
        const DetailFieldSet& set = document.GetDetailFieldSet();
        const DetailFields& fields = shown == Shown::Job ? set.JobFields : shown == Shown::Folder ? set.FolderFields : set.FamilyFields;
        return fields.GetByName(QString::fromUtf8(name)).Id;
    }
    DetailValues Details(Shown shown)
    {
        switch (shown) {
        case Shown::Job: return document.GetJobDetails();
        case Shown::Folder: return document.GetFolderDetails(folder);
        case Shown::Family: return document.GetFamilyDetails(family);
        }
        // Reached just for a value outside the enumeration; the cases above all return.
        return {};
    }
    void SetDetails(Shown shown, const DetailValues& values)
    {
        switch (shown) {
        case Shown::Job: document.SetJobDetails(values); break;
        case Shown::Folder: document.SetFolderDetails(folder, values); break;
        case Shown::Family: document.SetFamilyDetails(family, values); break;
        }
    }
    std::set<QString> Tags(Shown shown)
    {
        switch (shown) {
        case Shown::Job: return document.GetJobTags();
        case Shown::Folder: return document.GetFolderTags(folder);
        case Shown::Family: return document.GetFamilyTags(family);
        }
        return {};
    }
    // The labels of the rows below the heading.
    QStringList Labels() const
    {
        QStringList labels;
        // Row 0 is the heading, so the labels start at row 1. They stand in column 1 and the
        // values in column 2.
        for (int row = 1; row < Grid().GetRowCount(false); ++row)
            labels << Grid().GetItemText(row, 1);
        return labels;
    }
    int RowOf(const char* label) const
    {
        for (int row = 1; row < Grid().GetRowCount(false); ++row)
            if (Grid().GetItemText(row, 1) == QString::fromUtf8(label))
                return row;
        // Records the failure without ending the test, and the caller goes on with -1.
        ADD_FAILURE() << "no row " << label;
        return -1;
    }
    CGridCtrl& Grid() const { return *view->GetGrid(); }

    std::unique_ptr<COtherDetailsView> view;
    CObjectID folder;
    CObjectID family;
};

// Runs each of its tests once per object kind, so a rule that holds for one level is checked for
// the others too.
class OtherDetailsOfEach : public OtherDetails, public testing::WithParamInterface<Shown> {};

TEST_P(OtherDetailsOfEach, ShowsKeyTagsAndTheLevelsFieldsWithOnlineForFoldersAlone)
{
    SetDetails(GetParam(), DetailValues().WithValue(FieldId(GetParam(), "Room"), oleauto::Variant(QStringLiteral("12"))));
    // The folder's flags are set in every case, even when the job or the family is shown. The
    // missing Online row there thus can't come from a folder without flags.
    document.SetFolderExcludeOnline(folder, kExcludeFamilyFolderList);
    document.SetFolderPresentOnline(folder, kPresentSelf);
    Show(GetParam());
    const bool isFolder = GetParam() == Shown::Folder;
    EXPECT_EQ(Labels().join(QLatin1Char(',')).toStdString(), isFolder ? "Key,Tags,Online,Room,Size,Logo" : "Key,Tags,Room,Size,Logo");
    // Counted from the heading at row 0: Key is 1, Tags 2 and, for a folder, Online 3, which
    // pushes the first field from row 3 to row 4.
    EXPECT_EQ(view->GetOnlineRow(), isFolder ? 3 : -1);
    EXPECT_EQ(view->GetFirstFieldRow(), isFolder ? 4 : 3);
    EXPECT_TRUE(Grid().IsItemReadOnly(RowOf("Key"), 2));
    EXPECT_EQ(Grid().GetItemText(RowOf("Room"), 2), "12");
    EXPECT_EQ(Grid().GetItemKind(RowOf("Size"), 2), CellKind::Integer);
    EXPECT_EQ(Grid().GetItemKind(RowOf("Logo"), 2), CellKind::OwnerText);
    if (isFolder) {
        // The cell joins the texts of both flag sets with one space, the exclusions first.
        EXPECT_EQ(Grid().GetItemText(RowOf("Online"), 2),
                  FormatFolderExcludeOnline(kExcludeFamilyFolderList) + QLatin1Char(' ') + FormatFolderPresentOnline(kPresentSelf));
    }
    EXPECT_TRUE(Grid().isEnabled());
}

TEST_P(OtherDetailsOfEach, ATagTypedTwiceIsStoredOnce)
{
    Show(GetParam());
    // The text is split at the semicolons and the blank before the second red is dropped, so both
    // reds are the same tag and the set ends as blue and red.
    detailstest::TypeIntoCell(Grid(), view->GetTagsRow(), 2, QStringLiteral("red;blue; red"));
    EXPECT_EQ(Tags(GetParam()), (std::set<QString>{QStringLiteral("blue"), QStringLiteral("red")}));
}

TEST_P(OtherDetailsOfEach, AClearedValueIsRemovedNotStoredEmpty)
{
    const CObjectID room = FieldId(GetParam(), "Room");
    const CObjectID size = FieldId(GetParam(), "Size");
    SetDetails(GetParam(), DetailValues().WithValue(room, oleauto::Variant(QStringLiteral("12"))));
    Show(GetParam());
    // Size is filled first so that clearing Room can be seen to take away its own value and
    // nothing else.
    detailstest::TypeIntoCell(Grid(), RowOf("Size"), 2, QStringLiteral("7"));
    EXPECT_EQ(DetailValueToText(Details(GetParam()).GetValue(size)), "7");
    detailstest::TypeIntoCell(Grid(), RowOf("Room"), 2, QString());
    // Contains tells a removed value from one stored as empty text, which reading the value as
    // text might not.
    EXPECT_FALSE(Details(GetParam()).Contains(room));
    EXPECT_TRUE(Details(GetParam()).Contains(size));
}

// Other objects may name the same graphic: emptying the value keeps the graphic itself.
TEST_P(OtherDetailsOfEach, PickingNoGraphicClearsTheValueAndKeepsTheGraphic)
{
    // The detail value holds the key that AddGraphic returns, and the cell shows a shortened form
    // of the source path for it.
    const QString key = document.AddGraphic(CGraphic(), QStringLiteral("C:\\art\\logo.png"));
    const CObjectID logo = FieldId(GetParam(), "Logo");
    SetDetails(GetParam(), DetailValues().WithValue(logo, oleauto::Variant(key)));
    Show(GetParam());
    EXPECT_EQ(Grid().GetItemText(RowOf("Logo"), 2), "...\\logo.png");
    // Stands in for the user while it is in scope: the dialog is handed to the function instead of
    // waiting for input. The cast relies on the graphic cell opening a CGraphicDlg. Pressing the
    // empty button and returning Accepted equals choosing no graphic.
    const ScopedModalRunner answer([](QDialog& shown) {
        static_cast<CGraphicDlg&>(shown).Button(CGraphicDlg::IDC_EMPTY)->click();
        return int(QDialog::Accepted);
    });
    Grid().EditCell(RowOf("Logo"), 2, 1);
    EXPECT_FALSE(Details(GetParam()).Contains(logo));
    EXPECT_EQ(Grid().GetItemText(RowOf("Logo"), 2), "");
    // The source is still found under the key, so the graphic outlived the value that named it.
    EXPECT_FALSE(document.GetGraphicSource(key).isEmpty());
}

// Printing or freezing the job stores the edit under way first.
TEST_P(OtherDetailsOfEach, PrintingEndsTheEditUnderWay)
{
    Show(GetParam());
    detailstest::FocusGrid(*view, Grid());
    Grid().EditCell(RowOf("Room"), 2, 32); // as F2 or Space opens it
    // The in-place editor is a line edit below the grid, and it exists just while a cell is being
    // edited.
    auto* editor = Grid().findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Changes the editor alone. Nothing has ended the edit yet, so the text can reach the document
    // only through the event fired next.
    editor->setText(QStringLiteral("Hall"));
    PrePrintEvent printing;
    document.Fire(printing);
    // Work queued by the end of the edit runs before the document is read.
    QApplication::processEvents();
    EXPECT_EQ(DetailValueToText(Details(GetParam()).GetValue(FieldId(GetParam(), "Room"))), "Hall");
}

// Gives every test above three runs, one for each value of Shown.
INSTANTIATE_TEST_SUITE_P(Objects, OtherDetailsOfEach, testing::Values(Shown::Job, Shown::Folder, Shown::Family), ShownName);

TEST_F(OtherDetails, TheOnlineRowEditsTheFoldersFlagsThroughItsDialog)
{
    view->ShowFolder(folder);
    const int row = view->GetOnlineRow();
    {
        // The inner scope removes this runner before the accepting one is installed. The rejected
        // dialog must leave the flags at their initial 0.
        const ScopedModalRunner cancel([](QDialog&) { return int(QDialog::Rejected); });
        Grid().EditCell(row, 2, 1);
    }
    EXPECT_EQ(document.GetFolderExcludeOnline(folder), 0u);
    // Filled from inside the runner. It stays 0 if no dialog opens, so the check for 852 also
    // shows that the runner was called.
    int shownId = 0;
    const ScopedModalRunner answer([&](QDialog& shown) {
        auto& dialog = static_cast<CFolderOnlineDlg&>(shown);
        shownId = dialog.IDD;
        // The check at index 2 stands for kExcludeFolderList and the subfolders check for
        // kPresentContents, as the stored flags below confirm.
        dialog.ListCheck(2)->setChecked(true);
        dialog.PresentSubfoldersCheck()->setChecked(true);
        dialog.accept();
        return int(QDialog::Accepted);
    });
    Grid().EditCell(row, 2, 1);
    EXPECT_EQ(shownId, 852);
    EXPECT_EQ(document.GetFolderExcludeOnline(folder), std::uint32_t(kExcludeFolderList));
    EXPECT_EQ(document.GetFolderPresentOnline(folder), std::uint32_t(kPresentContents));
    EXPECT_EQ(Grid().GetItemText(row, 2), FormatFolderExcludeOnline(kExcludeFolderList) + QLatin1Char(' ') + FormatFolderPresentOnline(kPresentContents));
}

TEST_F(OtherDetails, RemovingTheShownFolderEmptiesAndDisablesTheGrid)
{
    // A second folder is removed first, to show that the view reacts to the removal of the folder
    // it shows and not to just any removal.
    const CObjectID other = document.CreateFolder(CObjectID(), QStringLiteral("Club"), DetailValues());
    view->ShowFolder(folder);
    document.RemoveFolder(other);
    EXPECT_EQ(view->GetShownKind(), COtherDetailsView::KindFolder);
    EXPECT_TRUE(Grid().isEnabled());
    document.RemoveFolder(folder);
    EXPECT_EQ(view->GetShownKind(), COtherDetailsView::KindNone);
    // The one row left is the heading.
    EXPECT_EQ(Grid().GetRowCount(false), 1);
    EXPECT_FALSE(Grid().isEnabled());
}

// A value no cell can show stops the fill; the grid is drawn again and the user is told.
TEST_F(OtherDetails, AFillThatFailsStillRedrawsAndReportsTheError)
{
    document.SetJobDetails(DetailValues().WithValue(FieldId(Shown::Job, "Room"), oleauto::Variant::Null()));
    QStringList shown;
    // The function captures the local list by reference, so the previous presenter is put back as
    // soon as the fill is over; a later message would otherwise reach a list that is gone.
    const MessagePresenter previous = SetMessagePresenter([&](const UserMessage& message) {
        shown << message.text;
        return QMessageBox::Ok;
    });
    view->ShowJob();
    SetMessagePresenter(previous);
    EXPECT_EQ(shown.size(), 1);
    // Drawing is on again although the fill broke off midway; otherwise the grid would stay frozen
    // on the screen.
    EXPECT_TRUE(Grid().GetRedraw());
}

} // namespace
