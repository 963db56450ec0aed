// The images view's commands on a job file through the command routing: when they are enabled
// and checked, the removal question, the cell arrangement, the shown options and the files of
// the background and mask commands.
#include "imagesjobtest.h"

#include "document/images/imageevents.h"
#include "document/images/imagebackend.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"
#include "foundation/errors/messagepresenter.h"
#include "images/imagescommands.h"
#include "registry/profile.h"
#include "shell/controls/cellsizectl.h"
#include "shell/modalrunner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QToolBar>

#include <algorithm>

namespace {

class ImagesViewCommands : public ImagesJobTest {
protected:
    void SetUp() override
    {
        ImagesJobTest::SetUp();
        CImagesView::RememberedBackground() = {};
        CImagesView::RememberedMask() = {};
    }

    // The view with the images' cells, made active as the images mode shows it.
    AllImagesView& Shown()
    {
        AllImagesView& shown = View();
        shown.SetActive(true);
        shown.Refresh();
        return shown;
    }

    void Select(std::initializer_list<int> indexes)
    {
        COwnerCellCtl* cells = View().GetListCtl();
        cells->SetSelection(COwnerCellCtl::CellRef::ByIndex(-1), false);
        for (const int index : indexes)
            cells->SetCellSelected(COwnerCellCtl::CellRef::ByIndex(index), true);
    }

    CCmdUI State(unsigned int id)
    {
        CCmdUI ui(id);
        EXPECT_TRUE(View().OnCmdMsg(id, &ui)) << id;
        return ui;
    }

    bool Run(unsigned int id) { return DispatchCommand(View(), id); }

    // The file dialog's next answer: the path, with the folder it opened in recorded.
    ScopedModalRunner Choose(const QString& path)
    {
        return ScopedModalRunner([this, path](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            openedIn.append(files.directory().absolutePath());
            files.selectFile(path);
            return int(QDialog::Accepted);
        });
    }

    QString WritePicture(const QString& name)
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(qRgb(10, 200, 30));
        const QString path = JobPath(name);
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    QStringList openedIn;
};

// Removal is the cells' command: with the keys elsewhere the view leaves it to the next target;
// on the cells one question covers every selected image.
TEST_F(ImagesViewCommands, RemovalAsksOnceAndOnlyWithTheKeysOnTheCells)
{
    for (int n = 0; n < 4; ++n)
        AddSolidImage(*document, qRgb(50 * n, 0, 0), 30, 40);
    AllImagesView& view = Shown();
    QWidget window;
    view.setParent(&window);
    auto* elsewhere = new QWidget(&window);
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    window.show();
    QApplication::setActiveWindow(&window);
    Select({1, 3});

    elsewhere->setFocus();
    CCmdUI ui(ID_IMAGES_REMOVE);
    EXPECT_FALSE(view.OnCmdMsg(ID_IMAGES_REMOVE, &ui));
    EXPECT_TRUE(Run(ID_IMAGES_DELETE));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(document->GetImages(-1).size(), 4);

    view.GetListCtl()->setFocus();
    ASSERT_TRUE(view.GetListCtl()->hasFocus());
    messageAnswers = {QMessageBox::No};
    EXPECT_TRUE(Run(ID_IMAGES_REMOVE));
    EXPECT_EQ(document->GetImages(-1).size(), 4);
    messageAnswers = {QMessageBox::Yes};
    EXPECT_TRUE(Run(ID_IMAGES_DELETE));
    const QString question = QStringLiteral("Are you sure you want to delete these images?");
    EXPECT_EQ(messages, (QStringList{question, question}));
    EXPECT_EQ(document->GetImages(-1).size(), 2);
    EXPECT_EQ(view.GetListCtl()->GetCount(), 2);
    view.setParent(nullptr);
}

// Picking a size in the pop-up; a locked size follows the window.
TEST_F(ImagesViewCommands, TheGridSizeAndTheLockedCellSizeArrangeTheCells)
{
    AllImagesView& view = Shown();
    struct Pick {
        int columns;
        int rows;
        bool arrange;
        int across;
        int down;
    };
    for (const Pick pick : {Pick{1, 1, false, 1, 1}, Pick{3, 2, true, 3, 2}}) {
        view.SetCellSizePicker([pick](CCellSizeCtl& popup, const QPoint&) {
            popup.SetSize(pick.columns, pick.rows);
            return true;
        });
        ASSERT_TRUE(Run(ID_ARRANGE_GRID_SIZE));
        EXPECT_EQ(view.GetArrange().arrange, pick.arrange) << pick.columns << "x" << pick.rows;
        EXPECT_EQ(view.GetListCtl()->GetColumns(), pick.across);
        EXPECT_EQ(view.GetListCtl()->GetRows(), pick.down);
        EXPECT_EQ(State(ID_ARRANGE_ONE).IsChecked(), !pick.arrange);
        EXPECT_EQ(State(ID_ARRANGE_GRID).IsChecked(), pick.arrange);
    }

    // The cell area 900 pixels wide: three columns of 300.
    view.show();
    const int frame = view.width() - view.GetListCtl()->GetClientRect().width();
    view.resize(900 + frame, 400);
    ASSERT_EQ(view.GetListCtl()->GetClientRect().width(), 900);
    ASSERT_TRUE(Run(ID_ARRANGE_LOCK));
    EXPECT_TRUE(State(ID_ARRANGE_LOCK).IsChecked());
    EXPECT_FALSE(State(ID_ARRANGE_GRID_SIZE).IsEnabled());
    EXPECT_EQ(view.GetArrange().lockedWidth, 300);
    view.resize(1200 + frame, 400);
    EXPECT_EQ(view.GetListCtl()->GetColumns(), 4);
    // The view keeps its arrangement when it goes.
    this->view.reset();
    EXPECT_EQ(GetProfileInt(QStringLiteral("Settings\\ImageList"), QStringLiteral("CellLockedX"), 0), 300);
    EXPECT_EQ(GetProfileInt(QStringLiteral("Settings\\ImageList"), QStringLiteral("CellIsLocked"), 0), 1);
}

TEST_F(ImagesViewCommands, TheCloneToolDisablesTheArrangementButtons)
{
    AllImagesView& view = Shown();
    ASSERT_TRUE(Run(ID_TOOL_CLONE));
    EXPECT_EQ(view.GetTool(), CImagesView::kCloneTool);
    EXPECT_TRUE(State(ID_TOOL_CLONE).IsChecked());
    EXPECT_FALSE(State(ID_TOOL_NONE).IsChecked());
    for (const unsigned int id : {ID_ARRANGE_ONE, ID_ARRANGE_GRID, ID_ARRANGE_GRID_SIZE, ID_ARRANGE_LOCK}) {
        EXPECT_FALSE(State(id).IsEnabled()) << id;
        const QList<QAction*> buttons = view.findChild<QToolBar*>()->actions();
        const auto button = std::find_if(buttons.begin(), buttons.end(), [id](QAction* a) { return CommandIdOf(a) == id; });
        ASSERT_NE(button, buttons.end()) << id;
        EXPECT_FALSE((*button)->isEnabled()) << id;
    }
    ASSERT_TRUE(Run(ID_TOOL_NONE));
    EXPECT_TRUE(State(ID_ARRANGE_GRID).IsEnabled());
}

// The clone, height and faces tools each have a button of the tool bar, which picks its tool,
// shows the tool's check mark and tells what it does.
TEST_F(ImagesViewCommands, TheToolBarPicksTheCloneHeightAndFacesTools)
{
    AllImagesView& view = Shown();
    const struct {
        unsigned int id;
        std::int32_t tool;
        const char* tip;
    } tools[] = {{ID_TOOL_CLONE, CImagesView::kCloneTool, "Clone Image Tool"},
                 {ID_TOOL_HEIGHT, CImagesView::kHeightTool, "Image Height Tool"},
                 {ID_TOOL_FACES, CImagesView::kFacesTool, "Image Face Tool"}};
    auto* bar = view.findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    for (const auto& tool : tools) {
        const QList<QAction*> buttons = bar->actions();
        const auto button = std::find_if(buttons.begin(), buttons.end(), [&](QAction* a) { return CommandIdOf(a) == tool.id; });
        ASSERT_NE(button, buttons.end()) << tool.id;
        EXPECT_EQ((*button)->toolTip(), QString::fromLatin1(tool.tip));
        EXPECT_FALSE((*button)->statusTip().isEmpty());
        (*button)->trigger();
        EXPECT_EQ(view.GetTool(), tool.tool) << tool.id;
        EXPECT_TRUE((*button)->isChecked()) << tool.id;
    }
}

// The shown options are switched for the whole program; the cells are drawn again.
TEST_F(ImagesViewCommands, TheShownOptionsToggleAndRedraw)
{
    AddSolidImage(*document, qRgb(255, 255, 255), 60, 80);
    AllImagesView& view = Shown();
    struct Option {
        unsigned int id;
        bool& value;
    };
    for (const Option option : {Option{ID_VIEW_IMAGE_TAGS, GetOptions().ViewImageTags},
                                Option{ID_VIEW_IMAGE_TAGGED, GetOptions().ViewImageTagged},
                                Option{ID_FACE_LINES, GetOptionsVariables().FaceLinesOn}}) {
        const bool before = option.value;
        EXPECT_EQ(State(option.id).IsChecked(), before) << option.id;
        ASSERT_TRUE(Run(option.id));
        EXPECT_EQ(option.value, !before) << option.id;
        EXPECT_EQ(State(option.id).IsChecked(), !before) << option.id;
    }
    (void)view;
}

// Each kind remembers the folder of its own last file; the first dialog opens in its own default.
TEST_F(ImagesViewCommands, EachKindOpensInTheFolderOfItsLastFile)
{
    AddSolidImage(*document, qRgb(0, 0, 0), 30, 40);
    AllImagesView& view = Shown();
    Select({0});
    QDir(JobPath(QString())).mkdir(QStringLiteral("backs"));
    const QString first = WritePicture(QStringLiteral("backs/one.png"));
    const QString second = WritePicture(QStringLiteral("two.png"));
    // Each kind alternately, so that the dialog's own memory of the last folder would open
    // each in the other's folder.
    for (const auto& [command, path] : {std::pair{ID_BACKGROUND_SET, first}, std::pair{ID_MASK_SET, second},
                                        std::pair{ID_BACKGROUND_SET, second}, std::pair{ID_MASK_SET, first}}) {
        const ScopedModalRunner answer = Choose(path);
        ASSERT_TRUE(Run(command));
    }
    const QString backs = QDir(JobPath(QStringLiteral("backs"))).absolutePath();
    const QString top = QDir(JobPath(QString())).absolutePath();
    ASSERT_EQ(openedIn.size(), 4);
    EXPECT_EQ(openedIn[2], backs);
    EXPECT_EQ(openedIn[3], top);
    EXPECT_EQ(CImagesView::RememberedBackground().folder, top + u'/');
    EXPECT_EQ(CImagesView::RememberedMask().folder, backs + u'/');
    EXPECT_TRUE(messages.isEmpty());
    (void)view;
}

// A file that cannot be loaded is said so, and nothing is stored.
TEST_F(ImagesViewCommands, AnUnreadableFileIsReportedAndChangesNothing)
{
    AddSolidImage(*document, qRgb(0, 0, 0), 30, 40);
    Shown();
    Select({0});
    const QString good = WritePicture(QStringLiteral("good.png"));
    QFile whole(good);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    struct Bad {
        const char* name;
        QByteArray content;
    };
    for (const Bad& bad : {Bad{"text.png", QByteArray("no picture here")}, Bad{"truncated.png", bytes.left(bytes.size() / 2)}}) {
        const QString path = JobPath(QString::fromLatin1(bad.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bad.content);
        file.close();
        for (const unsigned int command : {ID_BACKGROUND_SET, ID_MASK_SET}) {
            messages.clear();
            const ScopedModalRunner answer = Choose(path);
            ASSERT_TRUE(Run(command));
            EXPECT_EQ(messages, QStringList(QStringLiteral("Cannot open bitmap image file %1").arg(path))) << bad.name;
            const CObjectID image = document->GetImages(-1).front();
            EXPECT_TRUE(document->Images().GetImageBackground(image).isEmpty()) << bad.name;
            EXPECT_TRUE(document->Images().GetImageMask(image).isEmpty()) << bad.name;
            EXPECT_FALSE(document->Images().IsImageBackgroundOn(image));
            EXPECT_FALSE(document->Images().IsImageMaskOn(image));
        }
    }
}

// Switching on what is on already changes nothing, so no event says otherwise.
TEST_F(ImagesViewCommands, OnForImagesAlreadyOnRaisesNoEvent)
{
    const CObjectID on = AddSolidImage(*document, qRgb(0, 0, 0), 30, 40);
    const CObjectID off = AddSolidImage(*document, qRgb(0, 0, 0), 30, 40);
    document->SetImageBackgroundOn(on, true);
    document->SetImageMaskOn(on, true);
    Shown();
    Select({0, 1});
    struct Changes : EventSink {
        bool OnEvent(EventSource*, Event& event) override
        {
            if (auto* changed = dynamic_cast<ImageChangedEvent*>(&event))
                images.append(changed->ImageID);
            return false;
        }
        QList<CObjectID> images;
    } changes;
    document->Connect(&changes);
    ASSERT_TRUE(Run(ID_BACKGROUND_ON));
    ASSERT_TRUE(Run(ID_MASK_ON));
    document->Disconnect(&changes);
    EXPECT_EQ(changes.images, (QList<CObjectID>{off, off}));
    EXPECT_TRUE(document->Images().IsImageBackgroundOn(off));
    EXPECT_TRUE(document->Images().IsImageMaskOn(off));
    ASSERT_TRUE(Run(ID_MASK_OFF));
    EXPECT_FALSE(document->Images().IsImageMaskOn(on));
}

} // namespace
