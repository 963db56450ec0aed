// The Images mode's frame: its bars, the imports its commands show and hide, where the tree
// starts and the caption it gives the main window.
#include "groupimagesmode.h"

#include "groups/images/groupimagescommands.h"
#include "images/imagecorrectdlg.h"
#include "images/import/imagesfromdiskdlg.h"
#include "images/import/imagesfromhotdlg.h"
#include "images/import/imagesimportpaneldlg.h"
#include "shell/commandtarget.h"
#include "shell/controls/alphatoolbar.h"
#include "shell/controls/dialogunits.h"
#include "shell/controls/mysplitterwnd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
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
