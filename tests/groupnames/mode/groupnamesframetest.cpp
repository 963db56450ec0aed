// The Names mode's frame and list on a job file and on an SQL job: which page the manager
// holds, the detection run over one or several pages, the thresholds it makes engines with,
// its end on an engine error, the commands' enabling, the page details and leaving the mode.
#include "../manager/namesjobs.h"
#include "../manager/scriptedfaces.h"

#include "platform/registry/temporarysettings.h"
#include "support/capturedmessages.h"
#include "document/documentevents.h"
#include "document/groupnames/groupnames.h"
#include "document/images/imagesets.h"
#include "document/jobcaption.h"
#include "document/settings/optionsvariables.h"
#include "groupnames/editor/groupnamesfacesimagewidget.h"
#include "groupnames/editor/groupnamesfaceswidget.h"
#include "groupnames/manager/groupnamesmanager.h"
#include "groupnames/models/groupnamesrowsmodel.h"
#include "groupnames/mode/groupnamescommands.h"
#include "groupnames/mode/groupnamesframe.h"
#include "groupnames/mode/groupnamesgroupview.h"
#include "groupnames/mode/groupnameslistview.h"
#include "groupnames/rownames/groupnamesrownames.h"
#include "groups/form/groupdetailsdlg.h"
#include "groups/list/groupslistctl.h"
#include "shell/commandtarget.h"
#include "shell/controls/dialogitem.h"
#include "shell/modalrunner.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPainter>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

using namespace namesjob;

constexpr QSize kPhoto(400, 200);

// False can mean two things: the target does not handle the command, or it handles it and leaves
// it disabled.
bool Enabled(CCmdTarget& target, unsigned int id)
{
    CCmdUI ui(id);
    return target.OnCmdMsg(id, &ui) && ui.IsEnabled();
}

// Builds a job of three pages, a scripted engine and a frame under a plain host widget. The
// engine's hook looks at the progress dialog from inside the run, the one moment when it is there
// to be checked, and can cancel or break the run on a chosen page.
template <class Job>
class NamesFrameTest : public Job {
protected:
    void SetUp() override
    {
        Job::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        thresholds = GetOptionsVariables();
        // Default options, so that row titles do not depend on what an earlier test chose.
        GroupNamesRowNames().setOptions(RowNamesOptions());
        QImage photo(kPhoto, QImage::Format_RGB32);
        photo.fill(Qt::white);
        QPainter painter(&photo);
        // The green area holds all the face boxes set below. On the 400 by 200 photo a face at
        // 0.2, 0.3 of size 0.2 covers x 40 to 120 and y 40 to 80.
        painter.fillRect(QRect(40, 30, 320, 140), Qt::darkGreen);
        // The painter has to let go of the image before it is saved.
        painter.end();
        const QString file = pictures.filePath(QStringLiteral("group.png"));
        ASSERT_TRUE(photo.save(file));
        for (const char* name : {"3A", "3B", "3C"}) {
            const CObjectID folder = Folder(Doc(), name);
            // The pages share one photo and one scripted answer, so a page that was detected has
            // two rows and one that was not has none, unless a test gave it names.
            pages.push_back(Page(Doc(), folder, {this->Photo(kGroupImages, file)}));
        }
        // Three faces in the back row, two in the front.
        for (const QPointF& place : {QPointF(0.2, 0.3), QPointF(0.5, 0.3), QPointF(0.8, 0.3), QPointF(0.35, 0.75),
                                     QPointF(0.65, 0.75)})
            engine.detected.append(FaceAt(place.x(), place.y(), 0.2));
        frame = std::make_unique<CGroupNamesFrame>(&Doc(), &host);
        ASSERT_TRUE(frame->Create());
        frame->SetFacesEngineMaker([this](QWidget* main) {
            EXPECT_EQ(main, &host);
            // Read while the engine is being made, because the run may use another threshold for
            // that moment alone.
            madeWith.push_back(GetOptionsVariables().FaceCaptureScoreThreshold);
            // The engine is a member of the fixture, so the pointer handed out must not delete it.
            return QSharedPointer<Faces>(&engine, [](Faces*) {});
        });
        engine.before = [this](const char* call) {
            // The engine notes "detect" once for a page's photo, so the labels gathered below
            // count the pages begun.
            if (QString::fromLatin1(call) != "detect")
                return;
            const QList<QProgressDialog*> dialogs = host.findChildren<QProgressDialog*>();
            // A failed ASSERT returns from the hook only, and the detection goes on.
            ASSERT_EQ(dialogs.size(), 1);
            // The run adds its own steps below the page's line.
            labels << dialogs.front()->labelText().section(u'\n', 0, 0);
            EXPECT_EQ(dialogs.front()->windowModality(), Qt::WindowModal);
            EXPECT_FALSE(dialogs.front()->autoClose());
            EXPECT_FALSE(dialogs.front()->autoReset());
            EXPECT_FALSE(host.isEnabled()) << "the window waits for the run";
            EXPECT_TRUE(dialogs.front()->isEnabled()) << "its cancel button works";
            // The label was just added, so the size is the number of the current page counted from
            // 1: a value of 2 acts on the second page, and 0 never matches. After a cancel the
            // engine still returns its faces.
            if (cancelOnDetect == labels.size())
                dialogs.front()->cancel();
            if (failOnDetect == labels.size())
                throw std::runtime_error("The face engine stopped");
        };
    }
    void TearDown() override
    {
        // The frame holds pointers to the document and the host, so it goes while both still exist
        // and before the job is torn down.
        frame.reset();
        GetOptionsVariables() = thresholds;
        Job::TearDown();
    }

    CTheDocument& Doc() { return this->Document(); }
    // The page leaves the job behind the Names mode's back, so that storing its names fails.
    void LosePageUnseen(const CObjectID& page)
    {
        // Both listeners are cut off for the removal only. The manager therefore keeps the id of a
        // page that is gone, and the list keeps its row; later events reach them again.
        Doc().Disconnect(frame.get());
        Doc().Disconnect(frame->GetListView());
        Doc().RemoveGroup(page);
        Doc().Connect(frame.get());
        Doc().Connect(frame->GetListView());
    }
    // The pages whose rows the list has selected.
    std::vector<CObjectID> SelectedInList() const
    {
        CGroupsListCtl& list = *frame->GetListView()->GetList();
        std::vector<CObjectID> selected;
        // The search starts from -1 and goes on from the last row found until a negative row ends
        // it. Rows without an item are passed over.
        for (int row = list.Grid().GetNextSelectedRow(-1); row >= 0; row = list.Grid().GetNextSelectedRow(row)) {
            if (const CGroupsListCtl::RowItem* item = list.GetRowItem(row))
                selected.push_back(item->GroupID);
        }
        return selected;
    }
    // Selects the pages' rows in the list as a click would, which tells the frame.
    void ChooseInList(const std::vector<CObjectID>& chosen)
    {
        CGroupsListCtl& list = *frame->GetListView()->GetList();
        list.SelectGroups(chosen);
        // Sent after the selection is set, since the frame is to act on the new rows.
        list.Grid().SendNotify(-1, -1, -1, -1, CGridCtrl::GN_SELCHANGED);
    }
    GroupNamesManager& Manager() { return *frame->GetManager(); }
    bool Run(unsigned int id) { return DispatchCommand(*frame, id); }

    // The row names' options and the editor's layout are the program's settings: the SQL job's
    // tests would share the user's own with every other test running.
    TemporarySettingsFolder settings;
    QTemporaryDir pictures;
    std::vector<CObjectID> pages;
    ScriptedFaces engine;
    QWidget host;
    // Declared after the engine and the host, so it is destroyed before them even if TearDown did
    // not reset it.
    std::unique_ptr<CGroupNamesFrame> frame;
    OptionsVariables thresholds;
    std::vector<double> madeWith;
    QStringList labels;
    // Page of the run, counted from 1, on which the engine throws; 0 for none. The cancel below
    // counts the same way.
    int failOnDetect = 0;
    int cancelOnDetect = 0;
    testsupport::CapturedMessages messages;
};

TYPED_TEST_SUITE(NamesFrameTest, NamesJobs, NamesJobNames);

TYPED_TEST(NamesFrameTest, OnePageIsDetectedInTheEditorsOwnManagerWithoutABox)
{
    this->frame->GetListView()->OnGroupsSelected({{this->pages[1], 0}});
    ASSERT_EQ(this->Manager().groupId(), this->pages[1]);
    ASSERT_TRUE(this->Run(ID_GROUP_NAMES_DETECT));
    // A run over one page shows the bare title, with no "(1 of 1)" in front.
    EXPECT_EQ(this->labels, QStringList{this->Doc().GetGroupTitle(this->pages[1])});
    EXPECT_EQ(this->Manager().rowsModel()->rows().size(), 2) << "the editor shows the faces at once";
    EXPECT_EQ(this->Doc().GetGroupNames(this->pages[1]).GetRowCount(), 2);
    EXPECT_TRUE(this->messages.texts.isEmpty()) << this->messages.texts.join(u'\n').toStdString();
    EXPECT_TRUE(this->host.isEnabled());
    // No save is called here: the run itself must have stored the rows for them to be there after
    // reopening.
    this->Reopen();
    EXPECT_EQ(this->Doc().GetGroupNames(this->pages[1]).GetRowCount(), 2);
}

TYPED_TEST(NamesFrameTest, ThreePagesAreCountedInTheLabelAndEndInTheDoneBox)
{
    this->frame->GetListView()->OnGroupsSelected({{this->pages[0], 0}, {this->pages[1], 0}, {this->pages[2], 0}});
    ASSERT_TRUE(this->Run(ID_GROUP_NAMES_DETECT));
    QStringList expected;
    for (int i = 0; i < 3; ++i)
        expected << QStringLiteral("(%1 of 3) %2").arg(i + 1).arg(this->Doc().GetGroupTitle(this->pages[i]));
    // The count goes before the title, as in "(2 of 3)" for the second page, and the order is that
    // of the selection.
    EXPECT_EQ(this->labels, expected);
    EXPECT_EQ(this->messages.texts, QStringList{"Detect and recognize done."});
    this->Reopen();
    for (const CObjectID& page : this->pages)
        EXPECT_EQ(this->Doc().GetGroupNames(page).GetRowCount(), 2);
}

TYPED_TEST(NamesFrameTest, ShiftMakesTheCapturersOfTheLowerThreshold)
{
    this->frame->SetCurrentGroup(this->pages[0]);
    ASSERT_TRUE(this->Run(ID_GROUP_NAMES_DETECT_LOW));
    QTest::keyPress(this->frame.get(), Qt::Key_Shift, Qt::ShiftModifier);
    ASSERT_TRUE(this->Run(ID_GROUP_NAMES_DETECT));
    QTest::keyRelease(this->frame.get(), Qt::Key_Shift, Qt::NoModifier);
    ASSERT_TRUE(this->Run(ID_GROUP_NAMES_DETECT));
    // The low command and the plain command with Shift held both give 0.4. The last run gives 0.5
    // again, which shows that the lower value did not stay in the settings and that releasing the
    // key is noticed.
    EXPECT_EQ(this->madeWith, (std::vector<double>{0.4, 0.4, 0.5}));
}

TYPED_TEST(NamesFrameTest, AnEngineErrorEndsTheRunKeepingThePagesDoneBefore)
{
    // The first page is finished and stored, the second fails before its faces are returned and
    // the third is never reached.
    this->failOnDetect = 2;
    this->frame->SetSelectedGroups(this->pages);
    ASSERT_TRUE(this->Run(ID_GROUP_NAMES_DETECT));
    EXPECT_EQ(this->labels.size(), 2) << "the third page is not begun";
    ASSERT_EQ(this->messages.texts.size(), 1);
    EXPECT_TRUE(this->messages.texts.front().contains("The face engine stopped"));
    EXPECT_TRUE(this->host.isEnabled());
    // The progress dialog must be gone and the window usable after an error too, or the user would
    // be locked out.
    EXPECT_TRUE(this->host.template findChildren<QProgressDialog*>().isEmpty());
    this->Reopen();
    EXPECT_EQ(this->Doc().GetGroupNames(this->pages[0]).GetRowCount(), 2);
    EXPECT_EQ(this->Doc().GetGroupNames(this->pages[1]).GetRowCount(), 0);
}

// A cancel while a page's faces are found ends the run after that page: the pages done and
// the page being worked on keep what was found on them, the pages not begun keep the names
// they had, and no box calls the run done.
TYPED_TEST(NamesFrameTest, ACancelEndsTheRunKeepingThePagesNotBegun)
{
    CGroupNames earlier;
    // One row, where a detection would leave two, so the count alone tells whether the third page
    // was touched.
    earlier.AddRow(QStringLiteral("kept"), 0);
    earlier.AddName(0, CGroupNames::NAME());
    this->Doc().SetGroupNames(this->pages[2], earlier);
    this->cancelOnDetect = 2;
    this->frame->SetSelectedGroups(this->pages);
    ASSERT_TRUE(this->Run(ID_GROUP_NAMES_DETECT));
    EXPECT_EQ(this->labels.size(), 2) << "the third page is not begun";
    EXPECT_TRUE(this->messages.texts.isEmpty()) << this->messages.texts.join(u'\n').toStdString();
    EXPECT_TRUE(this->host.isEnabled());
    EXPECT_TRUE(this->host.template findChildren<QProgressDialog*>().isEmpty());
    this->Reopen();
    EXPECT_EQ(this->Doc().GetGroupNames(this->pages[0]).GetRowCount(), 2);
    EXPECT_EQ(this->Doc().GetGroupNames(this->pages[1]).GetRowCount(), 2) << "the page cancelled in keeps its faces";
    ASSERT_EQ(this->Doc().GetGroupNames(this->pages[2]).GetRowCount(), 1);
    EXPECT_EQ(this->Doc().GetGroupNames(this->pages[2]).GetRow(0).Description, "kept");
}

TYPED_TEST(NamesFrameTest, CommandsFollowThePagesChosen)
{
    CGroupNamesFrame& frame = *this->frame;
    frame.SetSelectedGroups({});
    // Commands that need a page are off with nothing chosen; the row names setup and the spare
    // tool do not depend on a page and stay on.
    for (const unsigned int id : {ID_GROUP_NAMES_DETECT, ID_GROUP_NAMES_DETECT_LOW, ID_GROUP_NAMES_APPLY_ROW_NAMES,
                                  ID_GROUP_NAMES_COPIES, ID_GROUP_NAMES_PAGE_DETAILS})
        EXPECT_FALSE(Enabled(frame, id)) << id;
    EXPECT_TRUE(Enabled(frame, ID_GROUP_NAMES_ROW_NAMES_SETUP));
    EXPECT_TRUE(Enabled(frame, ID_GROUP_NAMES_TOOL_SPARE));
    // Detection and row names can run over several pages, while copies and page details need
    // exactly one.
    frame.GetListView()->OnGroupsSelected({{this->pages[0], 0}, {this->pages[2], 0}});
    EXPECT_TRUE(Enabled(frame, ID_GROUP_NAMES_DETECT));
    EXPECT_TRUE(Enabled(frame, ID_GROUP_NAMES_APPLY_ROW_NAMES));
    EXPECT_FALSE(Enabled(frame, ID_GROUP_NAMES_COPIES));
    EXPECT_FALSE(Enabled(frame, ID_GROUP_NAMES_PAGE_DETAILS));
    frame.GetListView()->OnGroupsSelected({{this->pages[2], 0}});
    EXPECT_TRUE(Enabled(frame, ID_GROUP_NAMES_COPIES));
    EXPECT_TRUE(Enabled(frame, ID_GROUP_NAMES_PAGE_DETAILS));
    EXPECT_FALSE(Enabled(frame, ID_GROUP_NAMES_NEXT_IMAGE)) << "no window shows the images one by one";
    // The pages chosen go with their job, so that no command of the next job runs over them.
    frame.SetSelectedGroups({this->pages[0], this->pages[1]});
    FileClosingEvent closing;
    // Only the event is sent and the job stays open, so the empty selection comes from the frame's
    // own answer to it.
    this->Doc().Fire(closing);
    EXPECT_TRUE(frame.GetSelectedGroups().empty());
    EXPECT_TRUE(frame.GetCurrentGroup().isEmpty());
}

// The editor's page taken out of the job: what it held has nowhere to go, and no later save
// may try to store it there.
TYPED_TEST(NamesFrameTest, RemovingTheLoadedPageUnloadsItWithoutAnError)
{
    CGroupNamesFrame& frame = *this->frame;
    frame.SetCurrentGroup(this->pages[1]);
    this->Manager().reset();
    // Unlike in LosePageUnseen, the frame is still connected and hears of the removal.
    this->Doc().RemoveGroup(this->pages[1]);
    EXPECT_TRUE(frame.GetCurrentGroup().isEmpty());
    EXPECT_TRUE(this->Manager().groupId().isEmpty());
    EXPECT_FALSE(Enabled(frame, ID_GROUP_NAMES_COPIES));
    EXPECT_FALSE(Enabled(frame, ID_GROUP_NAMES_PAGE_DETAILS));
    // Choosing, showing and hiding are the moments when the frame could try to save. With the page
    // unloaded none of them may bring up an error box.
    frame.SetSelectedGroups({});
    frame.ShowFrame();
    frame.HideFrame();
    EXPECT_TRUE(this->messages.texts.isEmpty()) << this->messages.texts.join(u'\n').toStdString();
}

TYPED_TEST(NamesFrameTest, OnePageLoadsSeveralOrNoneUnloadAfterSaving)
{
    CGroupNamesFrame& frame = *this->frame;
    CGroupNamesListView& list = *frame.GetListView();
    GroupNamesFacesWidget& editor = *frame.GetGroupView()->GetEditor();
    list.OnGroupsSelected({{this->pages[0], 0}});
    EXPECT_TRUE(editor.image()->isEnabled());
    // The added row is the unsaved change. Nothing here calls save, so finding it in the document
    // later proves that choosing other pages stored it.
    this->Manager().rowsModel()->append();
    list.OnGroupsSelected({{this->pages[1], 0}});
    EXPECT_EQ(this->Manager().groupId(), this->pages[1]);
    EXPECT_EQ(this->Doc().GetGroupNames(this->pages[0]).GetRowCount(), 1) << "saved before the next page loads";
    this->Manager().rowsModel()->append();
    // Two pages leave the editor without a page, yet the selection keeps both for the commands
    // that work on several.
    list.OnGroupsSelected({{this->pages[1], 0}, {this->pages[2], 0}});
    EXPECT_TRUE(this->Manager().groupId().isEmpty());
    EXPECT_EQ(frame.GetSelectedGroups(), (std::vector<CObjectID>{this->pages[1], this->pages[2]}));
    EXPECT_EQ(this->Doc().GetGroupNames(this->pages[1]).GetRowCount(), 1);
    EXPECT_FALSE(editor.image()->isEnabled());
    list.OnGroupsSelected({});
    EXPECT_TRUE(frame.GetSelectedGroups().empty());
    EXPECT_FALSE(editor.image()->isEnabled());
}

// A save that fails is shown in the error box; the editor keeps the names it could not store
// and the list comes back to their page, whatever the user chose next.
TYPED_TEST(NamesFrameTest, AFailedSaveIsShownAndListAndEditorStayOnThePage)
{
    CGroupNamesFrame& frame = *this->frame;
    // The list needs its rows before they can be selected and read back.
    frame.GetListView()->GetList()->Fill(this->Doc());
    this->ChooseInList({this->pages[0]});
    ASSERT_EQ(this->Manager().groupId(), this->pages[0]);
    this->Manager().rowsModel()->append();
    this->LosePageUnseen(this->pages[0]);
    // Another page, several pages and none.
    for (const std::vector<CObjectID>& next :
         std::vector<std::vector<CObjectID>>{{this->pages[1]}, {this->pages[1], this->pages[2]}, {}}) {
        // Cleared on each pass, so that one message means one box for this choice. The manager
        // still holds the unsaved row, and the same save therefore fails again each time.
        this->messages.texts.clear();
        this->ChooseInList(next);
        EXPECT_EQ(this->messages.texts.size(), 1) << next.size();
        EXPECT_EQ(this->Manager().groupId(), this->pages[0]) << next.size();
        EXPECT_EQ(frame.GetCurrentGroup(), this->pages[0]) << next.size();
        // The lost page can still be selected because the list was not told of its removal.
        EXPECT_EQ(this->SelectedInList(), std::vector<CObjectID>{this->pages[0]}) << next.size();
    }
}

TYPED_TEST(NamesFrameTest, AFailedSaveAsTheJobClosesIsShown)
{
    this->frame->SetCurrentGroup(this->pages[0]);
    this->Manager().rowsModel()->append();
    this->LosePageUnseen(this->pages[0]);
    this->messages.texts.clear();
    this->Doc().CloseJob();
    EXPECT_EQ(this->messages.texts.size(), 1) << this->messages.texts.join(u'\n').toStdString();
    // A closing job cannot hold the editor on its page: the error is shown once and the page is
    // unloaded all the same, unlike a failed save on a new selection.
    EXPECT_TRUE(this->Manager().groupId().isEmpty());
}

TYPED_TEST(NamesFrameTest, ADoubleClickSetsTheDetailsOfTheCurrentPage)
{
    this->frame->GetListView()->OnGroupsSelected({{this->pages[2], 0}});
    // Answers the modal dialog in place of a user. Any other dialog is rejected, so the test fails
    // instead of waiting.
    const ScopedModalRunner answer([](QDialog& dialog) {
        auto* details = dynamic_cast<CGroupDetailsDlg*>(&dialog);
        EXPECT_NE(details, nullptr);
        if (!details)
            return int(QDialog::Rejected);
        auto* edit = qobject_cast<QLineEdit*>(FindDialogItem(details, CGroupDetailsDlg::kDescriptionEdit));
        edit->setText(QStringLiteral("Class of spring"));
        details->accept();
        return int(QDialog::Accepted);
    });
    // The double click names no page; it works on the one selected above.
    this->frame->GetListView()->OnGroupDoubleClicked();
    this->Reopen();
    EXPECT_EQ(this->Doc().GetGroupInfo(this->pages[2]).first, "Class of spring");
}

TYPED_TEST(NamesFrameTest, LeavingTheModeSavesAndComingBackSetsTheCaption)
{
    CGroupNamesFrame& frame = *this->frame;
    this->host.show();
    frame.ShowFrame();
    EXPECT_EQ(this->host.windowTitle(), JobCaption(this->Doc().GetJobFileName()));
    EXPECT_TRUE(frame.GetGroupView()->IsActive());
    frame.SetCurrentGroup(this->pages[0]);
    this->Manager().rowsModel()->append();
    // Emptied so that the last check passes only if coming back to the mode sets the title again.
    this->host.setWindowTitle(QString());
    frame.HideFrame();
    EXPECT_FALSE(frame.GetGroupView()->IsActive());
    // Read straight after hiding, with no save called: leaving the mode stored the row.
    EXPECT_EQ(this->Doc().GetGroupNames(this->pages[0]).GetRowCount(), 1);
    frame.ShowFrame();
    EXPECT_EQ(this->host.windowTitle(), JobCaption(this->Doc().GetJobFileName()));
}

TYPED_TEST(NamesFrameTest, RowNamesApplyToThePagesChosen)
{
    RowNamesOptions options;
    options.Enabled = true;
    GroupNamesRowNames().setOptions(options);
    CGroupNames names;
    names.AddRow(QStringLiteral("old"), 0);
    names.AddName(0, CGroupNames::NAME());
    this->Doc().SetGroupNames(this->pages[0], names);
    // The second page is left without names, so the command also runs over a page that has no rows
    // to title.
    this->Doc().SetGroupNames(this->pages[2], names);
    // The loaded page takes them in the editor, stored with its next save.
    this->frame->SetCurrentGroup(this->pages[2]);
    ASSERT_TRUE(this->Run(ID_GROUP_NAMES_APPLY_ROW_NAMES));
    EXPECT_EQ(this->Manager().rowsModel()->rows().front().title, "Row 1");
    // Choosing two other pages unloads the third and saves it first, which is how its new title
    // reaches the job.
    this->frame->SetSelectedGroups({this->pages[0], this->pages[1]});
    ASSERT_TRUE(this->Run(ID_GROUP_NAMES_APPLY_ROW_NAMES));
    this->Reopen();
    EXPECT_EQ(this->Doc().GetGroupNames(this->pages[0]).GetRow(0).Description, "Row 1");
    EXPECT_EQ(this->Doc().GetGroupNames(this->pages[2]).GetRow(0).Description, "Row 1");
}

// The setup command opens the dialog with the stored choices selected and stores what OK
// gives back, which the next titles use.
TYPED_TEST(NamesFrameTest, RowNamesSetupShowsTheStoredChoicesAndStoresTheNewOnes)
{
    RowNamesOptions options;
    // Values other than the defaults the fixture sets, so that a dialog ignoring the stored
    // options would show the wrong buttons.
    options.Naming = 2;
    options.Order = 1;
    GroupNamesRowNames().setOptions(options);
    bool shown = false;
    const ScopedModalRunner answer([&shown](QDialog& dialog) {
        shown = true;
        auto* ordinal = dialog.findChild<QRadioButton*>(QStringLiteral("Naming2"));
        auto* fromTheFront = dialog.findChild<QRadioButton*>(QStringLiteral("Order1"));
        auto* words = dialog.findChild<QRadioButton*>(QStringLiteral("Naming3"));
        EXPECT_TRUE(ordinal && ordinal->isChecked());
        EXPECT_TRUE(fromTheFront && fromTheFront->isChecked());
        if (words)
            words->setChecked(true);
        dialog.accept();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(this->Run(ID_GROUP_NAMES_ROW_NAMES_SETUP));
    EXPECT_TRUE(shown);
    EXPECT_EQ(GroupNamesRowNames().options().Naming, 3);
    // The order was not touched in the dialog and still counts from the other end: of two rows the
    // last is "First Row".
    EXPECT_EQ(GroupNamesRowNames().names(2), QStringList({"Second Row", "First Row"}));
}

} // namespace
