// The Details mode's frame: its splits' first and kept sizes, the kept bar layout, and the
// commands it passes to its panes.
#include "details/detailsdatacommands.h"
#include "details/detailsdataview.h"
#include "details/detailsframe.h"
#include "details/otherdetailsview.h"
#include "document/details/detailsvalues.h"
#include "document/documentevents.h"
#include "document/entityevents.h"
#include "document/jobfile/jobfiletest.h"
#include "document/subjects/subjectevents.h"
#include "shell/barcodeevents.h"
#include "shell/controls/alphatoolbar.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/mysplitterwnd.h"
#include "shell/mytreectrl.h"

#include "registry/profile.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const QString kBars = QStringLiteral("Details Frame\\Bars\\");

class DetailsFrame : public JobFileTest {
protected:
    void SetUp() override { document.SetImpl(std::shared_ptr<CTheDocumentImpl>(&backEnd, [](CTheDocumentImpl*) {})); }
    void TearDown() override
    {
        frame.reset();
        document.SetImpl(nullptr);
    }

    // A frame made and shown at the size, as the main frame makes its panes.
    CDetailsFrame& Make(const QSize& size = QSize(900, 600))
    {
        frame = std::make_unique<CDetailsFrame>(&document);
        EXPECT_TRUE(frame->Create());
        frame->resize(size);
        frame->ShowFrame();
        QApplication::processEvents();
        return *frame;
    }

    static int Column(const CMySplitterWnd& splitter, int column, int* minimum = nullptr)
    {
        int current = 0, least = 0;
        splitter.GetColumnInfo(column, current, least);
        if (minimum)
            *minimum = least;
        return current;
    }
    static int Row(const CMySplitterWnd& splitter, int row, int* minimum = nullptr)
    {
        int current = 0, least = 0;
        splitter.GetRowInfo(row, current, least);
        if (minimum)
            *minimum = least;
        return current;
    }

    std::unique_ptr<CDetailsFrame> frame;
};

TEST_F(DetailsFrame, FirstStartGivesTheLeftColumnAThirdAndTheTreeTwoThirdsOfItsHeight)
{
    CDetailsFrame& made = Make(QSize(900, 600));
    const QSize least = DialogUnitsToPixels(QSize(50, 50), DialogBaseUnits());
    int minimum = 0;
    EXPECT_EQ(Column(*made.GetOuterSplitter(), 0, &minimum), 300);
    EXPECT_EQ(minimum, least.width());
    EXPECT_EQ(Row(*made.GetInnerSplitter(), 0, &minimum), 400);
    EXPECT_EQ(minimum, least.height());
    EXPECT_EQ(made.GetMenuId(), 510u);
}

TEST_F(DetailsFrame, EachSplitComesBackFromItsOwnSection)
{
    {
        CDetailsFrame& made = Make();
        made.GetOuterSplitter()->SetColumnInfo(0, 210, 40);
        made.GetInnerSplitter()->SetRowInfo(0, 170, 30);
        made.GetOuterSplitter()->RecalcLayout();
        made.GetInnerSplitter()->RecalcLayout();
        frame.reset(); // keeps its layout as it goes
    }
    EXPECT_EQ(GetProfileInt(QStringLiteral("Details Frame\\Split 1\\"), QStringLiteral("Col0 Size"), -1), 210);
    EXPECT_EQ(GetProfileInt(QStringLiteral("Details Frame\\Split 2\\"), QStringLiteral("Row0 Size"), -1), 170);
    CDetailsFrame& again = Make();
    int minimum = 0;
    EXPECT_EQ(Column(*again.GetOuterSplitter(), 0, &minimum), 210);
    EXPECT_EQ(minimum, 40);
    EXPECT_EQ(Row(*again.GetInnerSplitter(), 0, &minimum), 170);
    EXPECT_EQ(minimum, 30);
}

// Whatever an earlier run or another program left as the bar layout, the frame opens with
// its tool bar as it made it.
TEST_F(DetailsFrame, ADamagedBarLayoutIsIgnored)
{
    ASSERT_TRUE(WriteProfileBinary(kBars, QStringLiteral("State"), QByteArray("\x00\xff\x13not a layout", 16)));
    CDetailsFrame& made = Make();
    auto* bar = made.findChild<CAlphaToolBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("Control Bar"));
    std::vector<unsigned int> ids;
    for (QAction* action : bar->actions())
        ids.push_back(action->isSeparator() ? 0 : action->data().toUInt());
    EXPECT_EQ(ids, (std::vector<unsigned int>{57600, 57601, 57603, 0, 32811, 0, 33501, 34921, 34003, 33504, 0, 34002,
                                              34004, 0, 34407}));
}

// A scanned subject key shows the subject and tells the other views, only while the Details
// mode is shown; a key of no subject tells nobody.
struct ScanCase {
    const char* name;
    bool shown;
    bool knownKey;
    int told;
};

class DetailsFrameScan : public DetailsFrame, public testing::WithParamInterface<ScanCase> {};

TEST_P(DetailsFrameScan, AKnownKeyShowsItsSubjectWhileTheModeIsShown)
{
    ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("scan.qzh")), 0, {}, false));
    const CObjectID subject = document.CreateSubject(CObjectID(), QStringLiteral("Ann"), DetailValues());
    CDetailsFrame& made = Make();
    if (!GetParam().shown)
        made.HideFrame();
    EventLog told;
    document.Connect(&told);
    BCKeyEvent scan(GetParam().knownKey ? document.GetSubjectKey(subject) : QStringLiteral("no such key"));
    made.OnEvent(nullptr, scan);
    EXPECT_EQ(told.Count<ItemSelectEvent>(), GetParam().told);
    EXPECT_TRUE(made.GetPendingSubject().isEmpty());
    told.RemoveSource(&document);
}

INSTANTIATE_TEST_SUITE_P(Scans, DetailsFrameScan,
                         testing::Values(ScanCase{"KnownWhileShown", true, true, 1}, ScanCase{"UnknownWhileShown", true, false, 0},
                                         ScanCase{"KnownWhileHidden", false, true, 0}),
                         [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// A request to show a subject while another mode is shown waits for the Details mode, unless
// the job closes or the subject goes first.
TEST_F(DetailsFrame, ARequestWhileHiddenWaitsForTheMode)
{
    CDetailsFrame& made = Make();
    made.HideFrame();
    const CObjectID subject(QStringLiteral("{subject}"));
    ItemSelectEvent request(subject, {}, 3);
    made.OnEvent(nullptr, request);
    EXPECT_EQ(made.GetPendingSubject(), subject);
    made.ShowFrame();
    EXPECT_TRUE(made.GetPendingSubject().isEmpty());

    made.HideFrame();
    made.OnEvent(nullptr, request);
    RemoveItemEvent other(CObjectID(QStringLiteral("{other}")));
    made.OnEvent(nullptr, other);
    EXPECT_EQ(made.GetPendingSubject(), subject);
    RemoveItemEvent removed(subject);
    made.OnEvent(nullptr, removed);
    EXPECT_TRUE(made.GetPendingSubject().isEmpty());

    made.OnEvent(nullptr, request);
    FileClosingEvent closing;
    made.OnEvent(nullptr, closing);
    EXPECT_TRUE(made.GetPendingSubject().isEmpty());

    // A page announcing its current subject asks for nothing.
    ItemSelectEvent announced(subject, {}, 0);
    made.OnEvent(nullptr, announced);
    EXPECT_TRUE(made.GetPendingSubject().isEmpty());
}

// The buttons follow their commands and run them: Delete only for an object chosen in the focused tree, the
// commands nothing answers yet never.
TEST_F(DetailsFrame, ToolBarButtonsFollowTheirCommandsUpdates)
{
    ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("bar.qzh")), 0, {}, false));
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    CDetailsFrame& made = Make();
    const auto enabled = [&](unsigned int id) {
        for (QAction* action : made.findChild<CAlphaToolBar*>()->actions())
            if (action->data().toUInt() == id)
                return action->isEnabled();
        ADD_FAILURE() << "no button " << id;
        return false;
    };
    made.UpdateToolBar();
    EXPECT_TRUE(enabled(ID_DETAILS_NEW_FOLDER));
    EXPECT_FALSE(enabled(ID_DETAILS_DELETE));
    EXPECT_FALSE(enabled(34004));
    CMyTreeCtrl& tree = *made.GetFoldersView()->GetTree();
    QApplication::setActiveWindow(&made);
    tree.setFocus();
    tree.setCurrentItem(made.GetFoldersView()->FindItem(CDetailsFoldersView::KindFolder, folder));
    made.UpdateToolBar();
    EXPECT_TRUE(enabled(ID_DETAILS_DELETE));

    // A button runs its command, here through the frame itself since no main frame hosts it.
    for (QAction* action : made.findChild<CAlphaToolBar*>()->actions())
        if (action->data().toUInt() == ID_DETAILS_NEW_ROOT_FOLDER)
            action->trigger();
    QApplication::processEvents();
    EXPECT_EQ(document.GetRootFolders().size(), 2u);
}

// The tree's choice shows in the grid below it: the job for "All", nothing for "Folders".
TEST_F(DetailsFrame, TheTreesChoiceShowsInTheOtherDetails)
{
    ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("other.qzh")), 0, {}, false));
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("School"), DetailValues());
    CDetailsFrame& made = Make();
    CDetailsFoldersView& tree = *made.GetFoldersView();
    COtherDetailsView& details = *made.GetOtherDetailsView();
    tree.SelectFolder(folder);
    EXPECT_EQ(details.GetShownKind(), COtherDetailsView::KindFolder);
    tree.GetTree()->setCurrentItem(tree.FindItem(CDetailsFoldersView::KindFoldersRoot, CObjectID()));
    EXPECT_EQ(details.GetShownKind(), COtherDetailsView::KindNone);
    tree.SelectAllItem();
    EXPECT_EQ(details.GetShownKind(), COtherDetailsView::KindJob);
}

// A batch that adds folders and subjects (a text import) while the tree shows nothing leaves
// "All" chosen, so that what came in is shown; a batch that adds nothing chooses nothing, and
// a choice of the user's stays.
TEST_F(DetailsFrame, WhatABatchAddsIsShownWhenNothingElseIs)
{
    ASSERT_TRUE(backEnd.NewJob(PathOf(QStringLiteral("import.qzh")), 0, {}, false));
    CDetailsFrame& made = Make();
    CDetailsFoldersView& tree = *made.GetFoldersView();
    const auto chosen = [&tree] {
        const QTreeWidgetItem* item = tree.GetTree()->currentItem();
        return item && item->isSelected();
    };
    ASSERT_FALSE(chosen());
    const auto batch = [this](bool add) {
        document.Fire<FolderMultipleBeginEvent>();
        document.Fire<ItemMultipleBeginEvent>();
        if (add) {
            const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("Class 1"), DetailValues());
            document.CreateSubject(folder, QStringLiteral("Ann"), DetailValues());
        }
        document.Fire<FolderMultipleEndEvent>();
        document.Fire<ItemMultipleEndEvent>();
    };
    batch(false);
    EXPECT_FALSE(chosen());
    batch(true);
    EXPECT_TRUE(tree.IsAllSelected());
    EXPECT_NE(tree.FindItem(CDetailsFoldersView::KindFolder, document.GetFolders().front()), nullptr);
    EXPECT_EQ(made.GetOtherDetailsView()->GetShownKind(), COtherDetailsView::KindJob);

    tree.GetTree()->setCurrentItem(tree.FindItem(CDetailsFoldersView::KindFoldersRoot, CObjectID()));
    batch(true);
    EXPECT_FALSE(tree.IsAllSelected()) << "the user's choice stays";
}

} // namespace
