// The Images mode's frame: its bars, the imports its commands show and hide, where the tree
// starts and the caption it gives the main window.
#include "groupimagesmode.h"

#include "document/details/detailsvalues.h"
#include "document/entityevents.h"
#include "document/images/imageevents.h"
#include "groups/images/groupimagescommands.h"
#include "groups/images/groupimagesfoldersview.h"
#include "shell/mytreectrl.h"
#include "images/imagecorrectdlg.h"
#include "images/import/imagesfromdiskdlg.h"
#include "images/import/imagesfromhotdlg.h"
#include "images/import/imagesimportpaneldlg.h"
#include "shell/commandtarget.h"
#include "shell/controls/alphatoolbar.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/mysplitterwnd.h"
#include "shell/windowonscreen.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

namespace {

using ImagesFrame = FormOnJobFile;

bool Checked(CCmdTarget& target, unsigned int id)
{
    CCmdUI ui(id);
    EXPECT_TRUE(target.OnCmdMsg(id, &ui)) << id;
    return ui.IsChecked();
}

TEST_F(ImagesFrame, TheImportCommandsShowAndHideTheirWindows)
{
    ImagesMode mode(document);
    CGroupImagesFrame& frame = *mode.frame;
    ASSERT_NE(frame.GetToolBar(), nullptr);
    std::vector<unsigned int> buttons;
    for (QAction* button : frame.GetToolBar()->actions())
        buttons.push_back(CommandIdOf(button));
    EXPECT_EQ(buttons, (std::vector<unsigned int>{57600, 57601, 57603, 0, ID_GROUP_IMAGES_IMPORT_DISK,
                                                  ID_GROUP_IMAGES_IMPORT_HOT, ID_GROUP_IMAGES_IMPORT_PANEL, 0, 32822}));
    EXPECT_EQ(frame.dockWidgetArea(frame.GetCorrectionBar()), Qt::LeftDockWidgetArea);
    // The hot source listens from the start; the disk's dialog waits for its first use.
    ASSERT_NE(frame.GetHotImport(), nullptr);
    EXPECT_FALSE(frame.GetHotImport()->isVisible());
    EXPECT_EQ(frame.GetDiskImport(), nullptr);
    EXPECT_FALSE(frame.GetImportPanel()->isVisible());

    for (const unsigned int id : {ID_GROUP_IMAGES_IMPORT_DISK, ID_GROUP_IMAGES_IMPORT_HOT, ID_GROUP_IMAGES_IMPORT_PANEL}) {
        EXPECT_FALSE(Checked(frame, id)) << id;
        ASSERT_TRUE(DispatchCommand(frame, id)) << id;
        EXPECT_TRUE(Checked(frame, id)) << id;
    }
    ASSERT_NE(frame.GetDiskImport(), nullptr);
    EXPECT_TRUE(frame.GetDiskImport()->isVisible());
    EXPECT_TRUE(frame.GetImportPanel()->isFloating());
    CImagesFromDiskDlg* disk = frame.GetDiskImport();
    for (const unsigned int id : {ID_GROUP_IMAGES_IMPORT_DISK, ID_GROUP_IMAGES_IMPORT_HOT, ID_GROUP_IMAGES_IMPORT_PANEL}) {
        ASSERT_TRUE(DispatchCommand(frame, id)) << id;
        EXPECT_FALSE(Checked(frame, id)) << id;
    }
    EXPECT_EQ(frame.GetDiskImport(), disk) << "the dialog is kept";
    // The film scanner's command is offered and does nothing.
    EXPECT_TRUE(DispatchCommand(frame, ID_GROUP_IMAGES_FILM_SCANNER));
}

// Without saved sizes the tree takes a third of the frame, and at least 50 dialog units; the
// sizes the user leaves are those of the next run.
TEST_F(ImagesFrame, TheTreeStartsAtAThirdAndKeepsItsWidth)
{
    int minimum = 0;
    {
        ImagesMode mode(document);
        int width = 0;
        mode.frame->GetSplitter()->GetColumnInfo(0, width, minimum);
        EXPECT_EQ(width, 300);
        EXPECT_EQ(minimum, DialogUnitsToPixels(QSize(50, 0), DialogBaseUnits()).width());
        mode.frame->GetSplitter()->SetColumnInfo(0, 240, minimum);
        mode.frame->GetSplitter()->RecalcLayout();
    }
    ImagesMode again(document);
    int width = 0;
    again.frame->GetSplitter()->GetColumnInfo(0, width, minimum);
    EXPECT_EQ(width, 240);
}

// At the program's start the mode is shown inside a main window that has no size yet: the
// tree takes its third once the window is shown, not a third of nothing (which hid it).
TEST_F(ImagesFrame, TheTreeTakesItsThirdOnceTheMainWindowIsShown)
{
    QWidget main;
    const QTemporaryDir sockets;
    CGroupImagesFrame frame(&document, sockets.filePath(QStringLiteral("hot")), &main);
    ASSERT_TRUE(frame.Create());
    frame.ShowFrame();
    main.resize(1200, 700);
    frame.setGeometry(main.rect());
    main.show();
    QCoreApplication::processEvents();
    int width = 0;
    int minimum = 0;
    frame.GetSplitter()->GetColumnInfo(0, width, minimum);
    EXPECT_EQ(width, 400);
}

} // namespace

namespace {

// The import panel, first placed near the main window's bottom right corner, opens wholly on
// the screen; a place off the screen that the next start brings back is moved onto it.
TEST_F(ImagesFrame, TheImportPanelOpensAndComesBackOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        ImagesMode mode(document);
        // The main window fills the screen, as a maximised one does.
        mode.frame->setGeometry(screen);
        ASSERT_TRUE(DispatchCommand(*mode.frame, ID_GROUP_IMAGES_IMPORT_PANEL));
        CImagesImportPanelDlg* panel = mode.frame->GetImportPanel();
        ASSERT_TRUE(panel->isVisible());
        EXPECT_TRUE(screen.contains(panel->frameGeometry())) << panel->frameGeometry().x() << ',' << panel->frameGeometry().y();
        // Left near the corner of a larger screen.
        panel->move(screen.right() - 30, screen.bottom() - 20);
        mode.frame->SaveLayout();
    }
    ImagesMode again(document);
    CImagesImportPanelDlg* panel = again.frame->GetImportPanel();
    if (!panel->isVisible()) {
        ASSERT_TRUE(DispatchCommand(*again.frame, ID_GROUP_IMAGES_IMPORT_PANEL));
    }
    EXPECT_TRUE(screen.contains(panel->frameGeometry())) << panel->frameGeometry().x() << ',' << panel->frameGeometry().y();
}

// The end of an import (a text import's batch of folders, a run of the image import) shows
// the group images when the tree showed nothing; a choice of the user's stays.
TEST_F(ImagesFrame, AnImportsEndShowsAllWhenTheTreeShowedNothing)
{
    ImagesMode mode(document);
    CGroupImagesFoldersView& tree = mode.Tree();
    ASSERT_EQ(tree.GetTree()->currentItem(), nullptr);
    document.Fire<FolderMultipleBeginEvent>();
    document.CreateFolder(CObjectID(), QStringLiteral("Class 1"), DetailValues());
    document.Fire<FolderMultipleEndEvent>();
    EXPECT_EQ(tree.GetTree()->currentItem(), tree.GetAllItem());
    EXPECT_EQ(mode.Cells(), mode.images);

    tree.GetTree()->setCurrentItem(tree.GetUnallocatedItem());
    ImageImportStopEvent stop(true);
    document.Fire(stop);
    EXPECT_EQ(tree.GetTree()->currentItem(), tree.GetUnallocatedItem()) << "the user's choice stays";
}

TEST(WindowOnScreen, MovesNoFurtherThanItMust)
{
    const QRect room(0, 0, 1600, 1000);
    EXPECT_EQ(MovedInto(QRect(1315, 843, 300, 250), room), QRect(1300, 750, 300, 250));
    EXPECT_EQ(MovedInto(QRect(-40, 100, 300, 250), room), QRect(0, 100, 300, 250));
    EXPECT_EQ(MovedInto(QRect(200, 100, 300, 250), room), QRect(200, 100, 300, 250));
    // Larger than the room: its top left corner stays in reach.
    EXPECT_EQ(MovedInto(QRect(100, 100, 2000, 1200), room), QRect(0, 0, 2000, 1200));
}

} // namespace
