// The images view under the mouse and the keys of its cells: the wheel, the crop and height
// tools' drags, the click selection put off for a drag of the selected images, the drag data,
// and the keys that step crops and marks or post commands to the frame.
#include "imagesjobtest.h"

#include "document/images/imagesets.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"
#include "foundation/archive/archivememory.h"
#include "shell/controls/clipboardformat.h"
#include "shell/controls/mousekeyflags.h"
#include "shell/controls/virtualkeys.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMimeData>

#include <functional>
#include <optional>

namespace {

// Drives the images view over a job of three images by calling the mouse and key handlers of its
// cell control, then reads the result back from the document, the selection and the posted
// commands. The fixture fills the job before it activates and refreshes the view, and its router
// appends command ids to a shared list. Presses, moves and releases go through one drag helper,
// which also serves as a plain click when it gets no moves. Some effects arrive through the event
// loop, so tests run pending events before they look at posted commands or deleted faces. The
// wheel and key suites reuse the fixture with a table of cases.
class ImagesViewMouse : public ImagesJobTest {
protected:
    void SetUp() override
    {
        ImagesJobTest::SetUp();
        // The images differ in the red channel, 0, 30 and 60, and share the size 60 by 80, so the
        // same drag means the same crop change for each of them.
        for (int number = 0; number < 3; ++number)
            images.push_back(AddSolidImage(*document, qRgb(30 * number, 90, 140), 60, 80));
        // No test here adds cells itself: the cells that Select indexes come from activating and
        // refreshing the view once the images are stored.
        View().SetActive(true);
        View().Refresh();
        // The router belongs to this view. A test that resets the view and builds another has to
        // set it again if it wants to see commands.
        View().SetCommandRouter([this](unsigned int id) { posted.push_back(id); });
    }

    COwnerCellCtl& Cells() { return *View().GetListCtl(); }
    QRect Cell(int index) { return Cells().GetCellRect(index); }
    void Select(std::initializer_list<int> indexes)
    {
        // The first index replaces the old selection and the rest are added in the order given.
        // That order matters to the drag data, so {2, 0, 1} is not the same as {0, 1, 2}. The list
        // must not be empty, because its first element is read unconditionally.
        Cells().SetSelection(COwnerCellCtl::CellRef::ByIndex(*indexes.begin()), false);
        for (const int index : indexes)
            Cells().SetCellSelected(COwnerCellCtl::CellRef::ByIndex(index), true);
    }
    // Walks the cells by index, so the result is ascending whatever order the images were selected
    // in.
    std::vector<int> Selected()
    {
        std::vector<int> indexes;
        for (int index = 0; index < Cells().GetCount(); ++index) {
            if (Cells().IsSelected(COwnerCellCtl::CellRef::ByIndex(index)))
                indexes.push_back(index);
        }
        return indexes;
    }
    ImageCropScale Crop(int image) { return document->GetImageCropScaleForView(images[image], CObjectID()); }
    // Stores a fresh crop with just CropX set, so an earlier scale or vertical offset of the image
    // goes back to its default.
    void SetCropX(int image, double x)
    {
        ImageCropScale crop;
        crop.CropX = x;
        document->SetImageCropScale(images[image], crop, CObjectID());
    }
    // A press at the point, moves through the points and a release at the last one; the press
    // flags may differ from those held while moving.
    void Drag(const QPoint& from, std::initializer_list<QPoint> through, unsigned flags = 0,
              std::optional<unsigned> pressFlags = std::nullopt)
    {
        // Without separate press flags the press uses those of the moves. With flags 0 and a press
        // of MK_SHIFT, Shift reaches the selection but not the drag.
        Cells().DoLButtonDown(MK_LBUTTON | pressFlags.value_or(flags), from);
        QPoint at = from;
        for (const QPoint& point : through) {
            Cells().DoMouseMove(MK_LBUTTON | flags, point);
            at = point;
        }
        // The release carries no MK_LBUTTON, since the button is up by then. With no points to
        // move through it lands on the press point, which makes the call a click.
        Cells().DoLButtonUp(flags, at);
    }
    // The commands posted, once the posts have run.
    std::vector<unsigned int> Posted()
    {
        // Reading the list without this would miss commands still waiting in the event queue.
        QCoreApplication::processEvents();
        return posted;
    }

    std::vector<CObjectID> images;
    std::vector<unsigned int> posted;
};

// A notch of the wheel steps the selected crops twice, the other way round.
struct WheelCase {
    const char* name;
    std::int32_t tool;
    short delta;
    double scale;
};

class ImagesViewWheel : public ImagesViewMouse, public testing::WithParamInterface<WheelCase> {};

TEST_P(ImagesViewWheel, StepsTheCropScaleOnlyInTheCropTool)
{
    View().SetTool(GetParam().tool);
    Select({0});
    // The wheel takes a global position, while the button and move handlers get coordinates of the
    // cell control, hence the mapping.
    Cells().DoMouseWheel(0, GetParam().delta, Cells().mapToGlobal(Cell(0).center()));
    EXPECT_NEAR(Crop(0).Scale, GetParam().scale, 1e-9);
    // Image 1 is not selected, so it shows that a step stays within the selection.
    EXPECT_DOUBLE_EQ(Crop(1).Scale, 1.0);
}

// A delta of 120 is two steps of 0.01: 1.0 becomes 0.98, and -120 gives 1.02. Half a notch, 60,
// gives 0.99. A scale of 1.0 in the last two rows means the wheel left the crop alone.
INSTANTIATE_TEST_SUITE_P(
    Wheel, ImagesViewWheel,
    testing::Values(WheelCase{"NotchAwayZoomsIn", CImagesView::kCropTool, 120, 0.98},
                    WheelCase{"NotchBackZoomsOut", CImagesView::kCropTool, -120, 1.02},
                    WheelCase{"HalfANotchIsOneStep", CImagesView::kCropTool, 60, 0.99},
                    WheelCase{"NoToolScrolls", CImagesView::kNoTool, 120, 1.0},
                    WheelCase{"HeightToolNothing", CImagesView::kHeightTool, 120, 1.0}),
    [](const testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

TEST_F(ImagesViewMouse, ACropDragPansTheSelectedCropsAndWithShiftZoomsThem)
{
    // Image 0 starts off centre so that the test can tell a shift by the same amount from a crop
    // copied from the image under the mouse.
    SetCropX(0, 0.1);
    View().SetTool(CImagesView::kCropTool);
    Select({0});
    // Shift with the press keeps the range selected; the moves are made without it.
    const QPoint middle = Cell(1).center();
    // Shift on the press extends the selection from cell 0 to cell 1. Held during the moves as
    // well, it would turn the pan into a zoom.
    Drag(middle, {middle + QPoint(5, 0), middle + QPoint(12, 0)}, 0, MK_SHIFT);
    ASSERT_EQ(Selected(), (std::vector<int>{0, 1}));
    // The offset is measured rather than written down, because how far 12 pixels move a crop
    // depends on the size of the cell.
    const double moved = Crop(1).CropX;
    EXPECT_GT(moved, 0.0);
    EXPECT_NEAR(Crop(0).CropX, 0.1 + moved, 1e-9);
    EXPECT_DOUBLE_EQ(Crop(2).CropX, 0.0);

    // The next drag starts from where the last one left every selected crop.
    Drag(middle, {middle + QPoint(12, 0)}, 0, MK_SHIFT);
    // One move of 12 pixels adds as much as the earlier moves to 5 and then 12, so a pan follows
    // the distance from the press and does not add up its moves.
    EXPECT_NEAR(Crop(1).CropX, 2 * moved, 1e-9);
    EXPECT_NEAR(Crop(0).CropX, 0.1 + 2 * moved, 1e-9);

    // Here Shift is down for the moves too, so the vertical distance zooms. Both crops start at
    // scale 1.0 and must end equal, with their offsets as the pans left them.
    Drag(middle, {middle + QPoint(0, -20), middle + QPoint(0, -40)}, MK_SHIFT);
    EXPECT_NE(Crop(1).Scale, 1.0);
    EXPECT_DOUBLE_EQ(Crop(0).Scale, Crop(1).Scale);
    EXPECT_NEAR(Crop(1).CropX, 2 * moved, 1e-9);
    EXPECT_DOUBLE_EQ(Crop(2).Scale, 1.0);
}

TEST_F(ImagesViewMouse, TheHeightToolSetsTheHeadAboveTheMiddleAndTheFeetBelow)
{
    View().SetTool(CImagesView::kHeightTool);
    Select({0});
    const QRect cell = Cell(0);
    // The press is 30 pixels above the middle of the cell, and the move stays in the upper half.
    Drag(cell.center() - QPoint(0, 30), {cell.center() - QPoint(0, 25)});
    ImageMarks marks = document->GetImageMarks(images[0]);
    EXPECT_FALSE(marks.Head.Unset);
    // The first drag must leave the other mark alone. The feet are set by the second drag, which
    // starts below the middle.
    EXPECT_TRUE(marks.Feet.Unset);
    Drag(cell.center() + QPoint(0, 30), {cell.center() + QPoint(0, 35)});
    marks = document->GetImageMarks(images[0]);
    EXPECT_FALSE(marks.Feet.Unset);
    // Mark values grow upwards, so the feet, lower in the picture, have the smaller value.
    EXPECT_LT(marks.Feet.Value, marks.Head.Value);
}

TEST_F(ImagesViewMouse, APressOnOneOfSeveralSelectsItAloneOnReleaseAndAMoveOutDragsThemAll)
{
    Select({2, 0, 1});
    // Two pixels do not leave the cell, so this still counts as a click: the selection shrinks to
    // image 1 when the button comes up.
    Drag(Cell(1).center(), {Cell(1).center() + QPoint(2, 2)});
    EXPECT_EQ(Selected(), std::vector<int>{1});

    Select({2, 0, 1});
    QByteArray dragged;
    // Stands in for the real drag loop, which would wait for the user's mouse. It keeps the bytes
    // offered and reports a finished copy.
    View().SetDragRunner([&](std::unique_ptr<QMimeData> data) {
        dragged = data->data(ClipboardFormatMimeType(QStringLiteral("vq_qel_ImageIDs")));
        return Qt::CopyAction;
    });
    // The move ends in another cell, which starts the drag, and the release must then not reduce
    // the selection.
    Drag(Cell(1).center(), {Cell(2).center()});
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
    // The data is read in the order it is laid out: a scope id, here empty, a 32-bit count, then
    // that many image ids.
    ArchiveMemory archive(dragged.constData(), static_cast<std::uint32_t>(dragged.size()));
    CObjectID scope;
    CObjectID::Read(archive, scope);
    EXPECT_TRUE(scope.isEmpty());
    std::uint32_t count = 0;
    archive.Read32(count);
    ASSERT_EQ(count, 3u);
    // The ids come in the order of selection, not of the cells, which Selected() could not show.
    for (const int expected : {2, 0, 1}) {
        CObjectID id;
        CObjectID::Read(archive, id);
        EXPECT_EQ(id, images[static_cast<std::size_t>(expected)]);
    }
    // A press on a cell not selected selects it at once.
    Cells().DoLButtonDown(MK_LBUTTON, Cell(0).center() + QPoint(0, 3));
    Cells().DoLButtonUp(0, Cell(0).center() + QPoint(0, 3));
    EXPECT_EQ(Selected(), std::vector<int>{0});
    Cells().DoLButtonDown(MK_LBUTTON, Cell(1).center());
    // Checked between press and release, to show that the press alone made the change.
    EXPECT_EQ(Selected(), std::vector<int>{1});
    Cells().DoLButtonUp(0, Cell(1).center());
}

TEST_F(ImagesViewMouse, ASelectionChangeRecordsWhereTheImageStarts)
{
    // The crop is stored before the selection changes, since the change is the moment the starting
    // values are recorded.
    SetCropX(2, -0.2);
    Select({2});
    EXPECT_DOUBLE_EQ(View().GetOriginal(images[2]).cropScale.CropX, -0.2);
}

// Pixels of the cell drawn in the colour of an open-eyed face's marks.
int FaceMarkPixels(AllImagesView& view)
{
    // The cell is drawn anew on every call, so the count reflects the face under the mouse at that
    // moment.
    const QImage cell = view.DrawCell(0);
    int count = 0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x)
            count += (cell.pixel(x, y) & 0xFFFFFF) == (qRgb(0x20, 0xBE, 0xBE) & 0xFFFFFF) ? 1 : 0;
    }
    return count;
}

TEST_F(ImagesViewMouse, TheFacesToolMarksTheFaceUnderTheMouseAndAShiftOrCtrlClickDeletesIt)
{
    GetOptionsVariables().FaceLinesOn = true;
    document->StoreImageFaces(images[0], {StraightFace(0.3, 0.4), StraightFace(0.7, 0.4)});
    View().SetTool(CImagesView::kFacesTool);
    // The selected image is not the one clicked below, so a click that wrongly selected cell 0
    // would show.
    Select({1});
    // The boxes are worked out for the cell's place in the control, so their centres can be used
    // directly as mouse points.
    const std::vector<CellFace> faces = View().GetCellFaces(images[0], Cell(0));
    ASSERT_EQ(faces.size(), 2u);
    ASSERT_FALSE(faces[0].box.isNull());
    ASSERT_FALSE(faces[1].box.isNull());

    // The count with no face under the mouse is the baseline: hovering must raise it, and moving
    // to the corner must bring back exactly this number.
    const int brackets = FaceMarkPixels(View());
    Cells().DoMouseMove(0, faces[1].box.center());
    EXPECT_GT(FaceMarkPixels(View()), brackets);
    Cells().DoMouseMove(0, Cell(0).topLeft() + QPoint(1, 1));
    EXPECT_EQ(FaceMarkPixels(View()), brackets);

    // Beside every face a Shift click deletes nothing; on one it deletes that face alone, and
    // neither click changes the selection.
    Drag(Cell(0).topLeft() + QPoint(1, 1), {}, MK_SHIFT);
    Drag(faces[1].box.center(), {}, MK_SHIFT);
    QCoreApplication::processEvents();
    QList<Face> left = document->GetImageFaces(images[0]);
    ASSERT_EQ(left.size(), 1);
    // The face at 0.3 remains, so the one clicked, at 0.7, is the one that went.
    EXPECT_DOUBLE_EQ(left[0].captureX, 0.3);
    EXPECT_EQ(Selected(), std::vector<int>{1});

    Cells().DoMouseMove(0, faces[0].box.center());
    Drag(faces[0].box.center(), {}, MK_CONTROL);
    QCoreApplication::processEvents();
    EXPECT_TRUE(document->GetImageFaces(images[0]).isEmpty());
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(FaceMarkPixels(View()), 0);
    // The next plain click selects again.
    Drag(Cell(0).center(), {});
    EXPECT_EQ(Selected(), std::vector<int>{0});
}

TEST_F(ImagesViewMouse, AJobOpenedReadOnlyKeepsItsFaces)
{
    for (const CObjectID& image : images)
        document->StoreImageFaces(image, {StraightFace(0.5, 0.4)});
    Run(filecommandtest::kSave);
    // The view goes before the job it shows is closed. The next View() call builds one over the
    // reopened job, and the activation and refresh of SetUp are repeated for it.
    view.reset();
    ASSERT_TRUE(document->CloseJob());
    ASSERT_TRUE(document->OpenJob(JobPath(QStringLiteral("Cells.qzh")), CTheDocumentQZH::kOpenReadOnly));
    ASSERT_TRUE(document->IsReadOnly());
    View().SetActive(true);
    View().Refresh();
    View().SetTool(CImagesView::kFacesTool);
    const ImageIdList stored = document->GetImages(kGroupImages);
    ASSERT_EQ(stored.size(), 3);
    const std::vector<CellFace> faces = View().GetCellFaces(View().GetImageIdAt(0), Cell(0));
    ASSERT_EQ(faces.size(), 1u);
    // The same Shift click deletes a face in a writable job, as the test before this one shows.
    Drag(faces[0].box.center(), {}, MK_SHIFT);
    QCoreApplication::processEvents();
    for (const CObjectID& image : stored)
        EXPECT_EQ(document->GetImageFaces(image).size(), 1);
}

// Keys of the cells and of the correction device that post commands to the frame or step the
// selected images.
struct CommandKeyCase {
    const char* name;
    std::int32_t tool;
    std::function<void(CImagesView&)> press;
    std::vector<unsigned int> posted;
    // CropX of image 0 after the key; 0.0 means the crop was not stepped.
    double cropX;
    bool headSet;
};

class ImagesViewCommandKeys : public ImagesViewMouse, public testing::WithParamInterface<CommandKeyCase> {};

TEST_P(ImagesViewCommandKeys, PostTheirCommandsOrStepTheSelectedImages)
{
    // Turned on for every row, so the keys of the cells are checked with the device in use as
    // well.
    GetOptions().UseCaptureDevice = true;
    View().SetTool(GetParam().tool);
    Select({0});
    GetParam().press(View());
    // Comparing whole vectors checks the order and number of the commands, and an empty list means
    // that nothing may be posted.
    EXPECT_EQ(Posted(), GetParam().posted);
    EXPECT_DOUBLE_EQ(Crop(0).CropX, GetParam().cropX);
    EXPECT_EQ(!document->GetImageMarks(images[0]).Head.Unset, GetParam().headSet);
}

void CellKey(CImagesView& view, unsigned key, unsigned flags)
{
    view.GetListCtl()->DoKeyDown(key, 1, flags);
}

void DeviceKey(CImagesView& view, int key, Qt::KeyboardModifiers modifiers)
{
    // The view must report the key as handled even in the row where it runs nothing.
    EXPECT_TRUE(view.PreTranslateMessage(QKeyEvent(QEvent::KeyPress, key, modifiers)));
}

using V = CImagesView;

// The arrow rows show how modifiers choose the path: Ctrl with Right steps the crop by 0.01 and
// posts nothing, while Ctrl and Shift with Left posts a command and leaves the crop at 0.0.
INSTANTIATE_TEST_SUITE_P(
    Keys, ImagesViewCommandKeys,
    testing::Values(
        CommandKeyCase{"DeleteRemovesTheSelected", V::kNoTool, [](V& v) { CellKey(v, VK_DELETE, 0); }, {33010}, 0.0, false},
        CommandKeyCase{"CtrlRightMovesTheCrop", V::kNoTool, [](V& v) { CellKey(v, VK_RIGHT, MK_CONTROL); }, {}, 0.01, false},
        CommandKeyCase{"CtrlShiftLeftTurnsSlightlyLeft", V::kNoTool,
                       [](V& v) { CellKey(v, VK_LEFT, MK_CONTROL | MK_SHIFT); }, {35306}, 0.0, false},
        CommandKeyCase{"CtrlDownInTheHeightToolStepsTheHead", V::kHeightTool,
                       [](V& v) { CellKey(v, VK_DOWN, MK_CONTROL); }, {}, 0.0, true},
        CommandKeyCase{"DeviceAAppliesTheColoursToTheRest", V::kNoTool,
                       [](V& v) { DeviceKey(v, Qt::Key_A, Qt::NoModifier); }, {35276}, 0.0, false},
        CommandKeyCase{"DeviceShiftAAppliesTheCropToTheRest", V::kNoTool,
                       [](V& v) { DeviceKey(v, Qt::Key_A, Qt::ShiftModifier); }, {35272}, 0.0, false},
        CommandKeyCase{"DeviceTurns", V::kNoTool,
                       [](V& v) {
                           DeviceKey(v, Qt::Key_U, Qt::NoModifier);
                           DeviceKey(v, Qt::Key_W, Qt::NoModifier);
                           DeviceKey(v, Qt::Key_V, Qt::NoModifier);
                       },
                       {35252, 35253, 35254}, 0.0, false},
        CommandKeyCase{"DeviceOffOnUntagTag", V::kNoTool,
                       [](V& v) {
                           DeviceKey(v, Qt::Key_Semicolon, Qt::NoModifier);
                           DeviceKey(v, Qt::Key_QuoteLeft, Qt::NoModifier);
                           // Qt reports a shifted punctuation key under its own code, so Shift
                           // with the semicolon key arrives as Key_Colon. A letter keeps its code,
                           // and just the modifier differs.
                           DeviceKey(v, Qt::Key_Colon, Qt::ShiftModifier);
                           DeviceKey(v, Qt::Key_AsciiTilde, Qt::ShiftModifier);
                       },
                       {33008, 33009, 33023, 33022}, 0.0, false},
        // Without an image editing program set up the key is swallowed and nothing runs.
        CommandKeyCase{"DeviceOWithoutAnEditor", V::kNoTool, [](V& v) { DeviceKey(v, Qt::Key_O, Qt::NoModifier); }, {},
                       0.0, false}),
    [](const testing::TestParamInfo<CommandKeyCase>& info) { return std::string(info.param.name); });

TEST_F(ImagesViewMouse, DeleteWithNothingSelectedPostsNothing)
{
    // A default CellRef names no cell, so this clears the selection. With an image selected the
    // same key posts 33010.
    Cells().SetSelection(COwnerCellCtl::CellRef(), false);
    Cells().DoKeyDown(VK_DELETE, 1, 0);
    EXPECT_TRUE(Posted().empty());
}

} // namespace
