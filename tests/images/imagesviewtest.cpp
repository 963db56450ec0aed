// The images view over a job file: its settings, its cells, the editing steps and what a cell
// shows, read back by pixels.
#include "imagesjobtest.h"
#include "../support/categorylog.h"
#include "../foundation/testpictures.h"

#include "document/details/detailsvalues.h"
#include "document/images/imagecolorsettings.h"

#include "document/images/aspectratios.h"
#include "document/images/headguidedrawing.h"
#include "document/images/imagesets.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"
#include "images/cellcolors.h"
#include "images/cellgeometry.h"
#include "registry/profile.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <functional>

namespace {

// Checks the images view from its stored settings to the pixels of its cells. The settings tests
// rely on the first View() call building the view: profile values must be written before it, and
// resetting the view writes the arrangement back. The step tests select a cell, call one editing
// method and read the crop, mark or zoom it left. The drawing tests set up the document first,
// then add the cells, draw one into an image and count colours inside rectangles taken from the
// cell metrics.
const QString kSection = QStringLiteral("Settings\\ImageList");

QRgb At(const QImage& picture, int x, int y)
{
    // The alpha byte is dropped, so colours are compared as 0xRRGGBB and expected values made with
    // qRgb need the same mask.
    return picture.pixel(x, y) & 0xFFFFFF;
}

// How many pixels of the rectangle have the colour.
int CountOf(const QImage& picture, const QRect& rect, QRgb color)
{
    int count = 0;
    // The bounds are inclusive because QRect::bottom() and right() name the last pixel inside. The
    // rectangle must lie within the picture, as nothing clips it here.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += At(picture, x, y) == color ? 1 : 0;
    }
    return count;
}

// The frame a cell of the default size fits an image of the aspect in.
QRect FrameOf(int width, int height, const QSize& cell = QSize(200, 220))
{
    const QRect picture = CellMetrics::Get().PictureRect(QRect(QPoint(0, 0), cell));
    // The tighter side decides the scale. In a picture area of 180 by 160, a 60 by 80 image gets
    // min(3, 2) = 2 and a frame of 120 by 160. Fractions of a pixel are cut off, which is why
    // tests keep a few pixels away from the frame's edges.
    const double scale = std::min(double(picture.width()) / width, double(picture.height()) / height);
    const QSize size(int(width * scale), int(height * scale));
    return QRect(picture.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

using ImagesViewSettings = ImagesJobTest;

TEST_F(ImagesViewSettings, AFreshProfileGivesTwoByTwoArrangedAndTheDefaultColours)
{
    // Odd colours are put in place before the view exists, so the defaults below can only come
    // from the view loading them.
    GetCellColors() = CellColors{1, 2, 3};
    const ArrangeSettings& arrange = View().GetArrange();
    EXPECT_TRUE(arrange.arrange);
    EXPECT_EQ(arrange.across, 2);
    EXPECT_EQ(arrange.down, 2);
    EXPECT_FALSE(arrange.locked);
    EXPECT_EQ(GetCellColors().Void, 0xE0E0E0u);
    EXPECT_EQ(GetCellColors().Selected, 0x909090u);
    EXPECT_EQ(GetCellColors().Background, 0xD0D0D0u);
    // The arrangement has to reach the cell control too, not just the settings.
    EXPECT_EQ(View().GetListCtl()->GetColumns(), 2);
    EXPECT_EQ(View().GetListCtl()->GetRows(), 2);
}

TEST_F(ImagesViewSettings, ALockedWidthOfZeroReadsUnlockedOneByOne)
{
    // A locked width of 0 voids the whole lock: the flag reads false, and the height of 40 is
    // dropped for 1 as well.
    WriteProfileInt(kSection, QStringLiteral("CellLockedX"), 0);
    WriteProfileInt(kSection, QStringLiteral("CellIsLocked"), 1);
    WriteProfileInt(kSection, QStringLiteral("CellLockedY"), 40);
    // The colour sits in the same section and must still be read, so an unusable lock does not
    // discard the other settings.
    WriteProfileInt(kSection, QStringLiteral("ColorVoid"), 0x123456);
    const ArrangeSettings& arrange = View().GetArrange();
    EXPECT_FALSE(arrange.locked);
    EXPECT_EQ(arrange.lockedWidth, 1);
    EXPECT_EQ(arrange.lockedHeight, 1);
    EXPECT_EQ(GetCellColors().Void, 0x123456u);
}

TEST_F(ImagesViewSettings, TheArrangementIsWrittenWhenTheViewGoesAndTheColoursNever)
{
    WriteProfileInt(kSection, QStringLiteral("CellNoAcross"), 5);
    // Builds the view just so that the reset on the next line has one to destroy, which is when
    // the arrangement is written.
    View();
    view.reset();
    // The fallback -7 is no value the arrangement would hold, so getting it back means the entry
    // was not written.
    for (const char* name : {"CellArrange", "CellNoDown", "CellIsLocked", "CellLockedX", "CellLockedY"})
        EXPECT_NE(GetProfileInt(kSection, QLatin1String(name), -7), -7) << name;
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("CellNoAcross"), -7), 5);
    EXPECT_EQ(GetProfileInt(kSection, QStringLiteral("ColorVoid"), -7), -7);
    // The next view keeps the arrangement.
    EXPECT_EQ(View().GetArrange().across, 5);
}

TEST(HeadGuideDrawingDefaults, DottedWhiteShadedSixtyPercent)
{
    // The comparison covers all four members. The last one, 60, is the shade that a later test
    // sees as grey 153 over black.
    EXPECT_EQ(GetHeadGuideDrawing(), (HeadGuideDrawing{1, 0xFFFFFF, true, 60}));
}

using ImagesViewCells = ImagesJobTest;

TEST_F(ImagesViewCells, AnImageWithACellKeepsItAndEqualNumbersGoAfter)
{
    const CObjectID first = AddSolidImage(*document, qRgb(1, 2, 3), 8, 6);
    const CObjectID second = AddSolidImage(*document, qRgb(1, 2, 3), 8, 6);
    AllImagesView& cells = View();
    // The second image gets its cell first, so the order checked below must come from the image
    // numbers and not from the order of adding.
    const unsigned keySecond = cells.FindOrAddImageCell(second);
    const unsigned keyFirst = cells.FindOrAddImageCell(first);
    // Asking again returns the existing key and adds no cell, which the count of 2 confirms.
    EXPECT_EQ(cells.FindOrAddImageCell(second), keySecond);
    ASSERT_EQ(cells.GetListCtl()->GetCount(), 2);
    EXPECT_EQ(cells.GetImageIdAt(0), first);
    EXPECT_EQ(cells.GetImageIdAt(1), second);
    // Images the job does not hold have the same (no) number: the later one goes after.
    const unsigned keyA = cells.FindOrAddImageCell(CObjectID(QStringLiteral("gone-a")));
    cells.FindOrAddImageCell(CObjectID(QStringLiteral("gone-b")));
    // The answer is -1 both ways round: with equal numbers the first argument goes before the
    // second. That keeps unnumbered images in the order they were added, but it is no strict
    // ordering of the kind std::sort requires.
    EXPECT_EQ(cells.CompareImageIds(QStringLiteral("gone-a"), QStringLiteral("gone-b")), -1);
    EXPECT_EQ(cells.CompareImageIds(QStringLiteral("gone-b"), QStringLiteral("gone-a")), -1);
    // Looks the cell up instead of assuming its index, since what matters is that gone-b comes
    // directly after it.
    int a = 0;
    while (a < cells.GetListCtl()->GetCount() && cells.GetImageIdAt(a) != QStringLiteral("gone-a"))
        ++a;
    EXPECT_EQ(cells.GetImageIdAt(a + 1), QStringLiteral("gone-b"));
    EXPECT_EQ(cells.GetListCtl()->GetCount(), 4);
    // Keys outlive later insertions: the first image still has the key it got before two more
    // cells came in.
    EXPECT_EQ(cells.FindOrAddImageCell(first), keyFirst);
    EXPECT_EQ(cells.FindOrAddImageCell(QStringLiteral("gone-a")), keyA);
}

class ImagesViewSteps : public ImagesJobTest {
protected:
    void SetUp() override
    {
        ImagesJobTest::SetUp();
        image = AddSolidImage(*document, qRgb(90, 90, 90), 60, 80);
        View().AddAllCells();
        // The editing steps act on the selected images, so without this they would have nothing to
        // change.
        View().GetListCtl()->SetSelection(COwnerCellCtl::CellRef::ByIndex(0), false);
    }
    void SetCrop(double x, double scale)
    {
        // Fields not given here take their defaults, so CropY starts at 0 whenever a test calls
        // this.
        ImageCropScale crop;
        crop.CropX = x;
        crop.Scale = scale;
        document->SetImageCropScale(image, crop, CObjectID());
    }
    ImageCropScale Crop() { return document->GetImageCropScaleForView(image, CObjectID()); }

    CObjectID image;
};

TEST_F(ImagesViewSteps, CropOffsetsStopAtTheirRange)
{
    // A step is 0.01, so 1.495 would become 1.505 and is cut to the limit of 1.5. A further step
    // stays there.
    SetCrop(1.495, 1.0);
    View().StepCropOffset(1, 0);
    EXPECT_DOUBLE_EQ(Crop().CropX, 1.5);
    View().StepCropOffset(1, 0);
    EXPECT_DOUBLE_EQ(Crop().CropX, 1.5);
    // Three steps back from the limit give 1.5 - 0.03 = 1.47, so nothing of the cut-off excess is
    // remembered. Two steps down give 0.02.
    View().StepCropOffset(-3, 2);
    EXPECT_DOUBLE_EQ(Crop().CropX, 1.47);
    EXPECT_DOUBLE_EQ(Crop().CropY, 0.02);
}

TEST_F(ImagesViewSteps, CropScalesStopAtTheirRange)
{
    SetCrop(0.0, 0.15);
    View().StepCropScale(-1);
    EXPECT_DOUBLE_EQ(Crop().Scale, 0.15);
    // The lower limit itself can be reached: 0.16 - 0.01 = 0.15 is accepted.
    SetCrop(0.0, 0.16);
    View().StepCropScale(-1);
    EXPECT_DOUBLE_EQ(Crop().Scale, 0.15);
    // Two steps would give 5.01. Unlike an offset, a scale that would leave its range is not cut
    // to the limit: the step is dropped and 4.99 stays.
    SetCrop(0.0, 4.99);
    View().StepCropScale(2);
    EXPECT_DOUBLE_EQ(Crop().Scale, 4.99);
}

// Every editing step over a job opened read-only: the stored crop and marks stay.
struct ReadOnlyEditCase {
    const char* name;
    std::function<void(CImagesView&)> edit;
};

class ImagesViewReadOnlyEdits : public ImagesViewSteps, public testing::WithParamInterface<ReadOnlyEditCase> {};

TEST_P(ImagesViewReadOnlyEdits, LeaveTheStoredValues)
{
    // The values are stored and saved while the job is still writable, and differ from the
    // defaults so that a reset would show as well as a step.
    SetCrop(0.25, 1.5);
    ImageMarks marks;
    marks.Head.Unset = false;
    marks.Head.Value = 0.75;
    document->SetImageMarks(image, marks);
    Run(filecommandtest::kSave);
    // The old view has to go before the job closes. The new one starts without cells or selection,
    // so both are set up again; otherwise the edits would have no image to act on and the test
    // would pass for the wrong reason.
    view.reset();
    ASSERT_TRUE(document->CloseJob());
    ASSERT_TRUE(document->OpenJob(JobPath(QStringLiteral("Cells.qzh")), CTheDocumentQZH::kOpenReadOnly));
    ASSERT_TRUE(document->IsReadOnly());
    View().AddAllCells();
    View().GetListCtl()->SetSelection(COwnerCellCtl::CellRef::ByIndex(0), false);

    GetParam().edit(View());
    EXPECT_DOUBLE_EQ(Crop().CropX, 0.25);
    EXPECT_DOUBLE_EQ(Crop().Scale, 1.5);
    EXPECT_NEAR(document->GetImageMarks(image).Head.Value, 0.75, 1e-6);
    // The feet were not set before saving, so this catches the row that drags the feet mark.
    EXPECT_TRUE(document->GetImageMarks(image).Feet.Unset);
}

// The rows cover both ways of editing, by steps and by drags. In a writable job the CropOffset row
// would move 0.25 to 0.28 and the CropScale row would take 1.5 to 1.52.
INSTANTIATE_TEST_SUITE_P(
    Steps, ImagesViewReadOnlyEdits,
    testing::Values(ReadOnlyEditCase{"CropOffset", [](CImagesView& v) { v.StepCropOffset(3, 2); }},
                    ReadOnlyEditCase{"CropScale", [](CImagesView& v) { v.StepCropScale(2); }},
                    ReadOnlyEditCase{"CropPan", [](CImagesView& v) { v.PanCropByDrag(QRect(0, 0, 200, 220), 20, 10); }},
                    ReadOnlyEditCase{"CropZoom",
                                     [](CImagesView& v) {
                                         // A zoom by dragging is begun explicitly before its first
                                         // move; the pan row needs no such call.
                                         v.BeginDragZoom();
                                         v.ZoomCropByDrag(QRect(0, 0, 200, 220), 0, 30);
                                     }},
                    ReadOnlyEditCase{"HeadMark", [](CImagesView& v) { v.StepHeadMark(-5); }},
                    ReadOnlyEditCase{"FeetMarkByDrag", [](CImagesView& v) { v.SetFeetMarkByDrag(QRect(0, 0, 200, 220), 180, 5); }}),
    [](const testing::TestParamInfo<ReadOnlyEditCase>& info) { return std::string(info.param.name); });

TEST_F(ImagesViewSteps, MarkStepsStartFromTheTopForTheHeadAndTheBottomForTheFeet)
{
    // A mark step is 0.005 and a positive count goes down. The unset head starts at 1.0, so one
    // step gives 0.995.
    View().StepHeadMark(1);
    // Unset feet start at 0.0, and a step down from there would leave the picture, so the mark
    // stays unset.
    View().StepFeetMark(1);
    const ImageMarks marks = document->GetImageMarks(image);
    EXPECT_FALSE(marks.Head.Unset);
    EXPECT_NEAR(marks.Head.Value, 0.995, 1e-6);
    EXPECT_TRUE(marks.Feet.Unset);
    // Four steps up from the bottom: 4 * 0.005 = 0.02.
    View().StepFeetMark(-4);
    EXPECT_NEAR(document->GetImageMarks(image).Feet.Value, 0.02, 1e-6);
}

TEST_F(ImagesViewSteps, AThumbnailZoomOutOfRangeChangesNoSelectedThumbnail)
{
    const CObjectID other = AddSolidImage(*document, qRgb(90, 90, 90), 60, 80);
    View().FindOrAddImageCell(other);
    View().GetListCtl()->SetCellSelected(COwnerCellCtl::CellRef::ByIndex(1), true);
    // A thumbnail step is 0.04, so this image would go to 10.02, out of range, while the other
    // could well go from 1.0 to 1.04.
    View().GetThumbZoom(image).scale = 9.98;
    // One image that cannot take the step holds back the whole selection, which keeps the zooms
    // the same distance apart.
    View().ZoomThumbnail(1);
    EXPECT_DOUBLE_EQ(View().GetThumbZoom(image).scale, 9.98);
    EXPECT_DOUBLE_EQ(View().GetThumbZoom(other).scale, 1.0);
    // Downwards both have room, so both move by 0.04: to 9.94 and to 0.96.
    View().ZoomThumbnail(-1);
    EXPECT_NEAR(View().GetThumbZoom(image).scale, 9.94, 1e-9);
    EXPECT_NEAR(View().GetThumbZoom(other).scale, 0.96, 1e-9);
}

TEST_F(ImagesViewSteps, APanDragBackToItsStartWritesNothing)
{
    const QRect cell(0, 0, 200, 220);
    // The cell rectangle is passed in, so the drag can be tested without a mouse press or a cell
    // on the screen.
    View().PanCropByDrag(cell, 30, 0);
    const double moved = Crop().CropX;
    EXPECT_GT(moved, 0.0);
    // The drag is measured from where it began: back at the start, nothing is written, so the
    // crop keeps the last value stored.
    View().PanCropByDrag(cell, 0, 0);
    EXPECT_DOUBLE_EQ(Crop().CropX, moved);
}

TEST_F(ImagesViewSteps, AngleLabelsMoveDownALineAndDrawWithAShadow)
{
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    QRect line(10, 10, 100, 40);
    // The rectangle is also an output: its top moves down by the height of a line, so that a
    // caller can draw the next label with the same variable.
    CImagesView::DrawAngleLabel(&painter, line, QStringLiteral("pitch"), 0.05);
    painter.end();
    EXPECT_EQ(line.top(), 10 + QFontMetrics(painter.font()).height());
    // The picture was filled with black, so white can only come from the text and 0x404040 from
    // its shadow.
    EXPECT_GT(CountOf(picture, picture.rect(), 0xFFFFFF), 0);
    EXPECT_GT(CountOf(picture, picture.rect(), 0x404040), 0);
}

using ImagesViewDrawing = ImagesJobTest;

TEST_F(ImagesViewDrawing, ThePositionPastTheLastImageIsVoidInAGreyFrame)
{
    // The job has no images here, and index -1 asks for the cell of a position that holds none.
    const QImage cell = View().DrawCell(-1);
    EXPECT_EQ(At(cell, 50, 50), 0xE0E0E0u);
    // The first and last pixels of a 200 by 220 cell, so the frame runs along its outermost edge.
    EXPECT_EQ(At(cell, 0, 0), 0xC4C4C4u);
    EXPECT_EQ(At(cell, 199, 219), 0xC4C4C4u);
}

// The number box of a caption: white, grey for an image switched off, pale blue for an image
// linked to a folder even when it is switched off; the number dark grey when off.
struct CaptionCase {
    const char* name;
    bool off;
    bool folderLink;
    QRgb box;
    QRgb number;
};

class ImagesViewCaptions : public ImagesJobTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(ImagesViewCaptions, BoxAndNumberColours)
{
    const CObjectID image = AddSolidImage(*document, qRgb(0, 0, 200), 60, 80);
    document->SetImageOff(image, GetParam().off);
    if (GetParam().folderLink) {
        const CObjectID folder = document->CreateFolder(CObjectID(), QStringLiteral("Class 1"), DetailValues());
        document->Images().SetFolderImage(folder, image);
        // Without the link the case would silently test the plain colours, so it stops here if the
        // folder did not take the image.
        ASSERT_TRUE(document->HasImageFolderLink(image));
    }
    View().AddAllCells();
    // The cell is drawn with its corner at the origin, so the metrics are asked for the same
    // rectangle.
    const QRect band = CellMetrics::Get().CaptionBand(QRect(0, 0, 200, 220));
    const QImage cell = View().DrawCell(0);
    EXPECT_GT(CountOf(cell, band, GetParam().box), 0);
    EXPECT_GT(CountOf(cell, band, GetParam().number), 0);
    // Neither box colour may appear in the wrong case: the On row must have no grey and no pale
    // blue, the SwitchedOff row no pale blue.
    for (const QRgb other : {0xC4C4C4u, 0xDCF0FFu}) {
        if (other != GetParam().box) {
            EXPECT_EQ(CountOf(cell, band, other), 0) << std::hex << other;
        }
    }
}

// In the last row the link decides the box, and the dark grey number is what still shows that the
// image is off.
INSTANTIATE_TEST_SUITE_P(
    Images, ImagesViewCaptions,
    ::testing::Values(CaptionCase{"On", false, false, 0xFFFFFF, 0x000000},
                      CaptionCase{"SwitchedOff", true, false, 0xC4C4C4, 0x404040},
                      CaptionCase{"LinkedToAFolder", false, true, 0xDCF0FF, 0x000000},
                      CaptionCase{"LinkedToAFolderAndSwitchedOff", true, true, 0xDCF0FF, 0x404040}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return info.param.name; });

// A job with one aspect preset and the crop tool on: where its lines run shows how it was
// turned. A preset less tall than the frame has its top and bottom lines across the middle;
// one less wide its left and right lines.
struct PresetCase {
    const char* name;
    int width;
    int height;
    bool acrossTheMiddle;
};

class ImagesViewPresets : public ImagesJobTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(ImagesViewPresets, TurnLikeTheImage)
{
    AspectRatioSet set;
    // Pure green reads the same whether the red or the blue byte comes first, so the preset's
    // colour can be compared with a QRgb directly.
    set.Presets.push_back({0, CObjectID(), QStringLiteral("4:5"), 4, 5, 0x0000FF00, true});
    document->SetAspectRatios(kGroupImages, set);
    // The counts below look along a strip one pixel wide, which could pass through a gap in a
    // broken line.
    GetOptions().SolidARLines = true;
    AddSolidImage(*document, qRgb(200, 200, 200), GetParam().width, GetParam().height);
    View().AddAllCells();
    View().SetTool(CImagesView::kCropTool);
    const QImage cell = View().DrawCell(0);
    const QRect frame = FrameOf(GetParam().width, GetParam().height);
    const QRgb green = qRgb(0, 255, 0) & 0xFFFFFF;
    // A single column through the middle crosses horizontal lines, and a single row crosses
    // vertical ones. Three pixels are left out at both ends, so a line on the frame's edge does
    // not count.
    const int down = CountOf(cell, QRect(frame.center().x(), frame.top() + 3, 1, frame.height() - 6), green);
    const int across = CountOf(cell, QRect(frame.left() + 3, frame.center().y(), frame.width() - 6, 1), green);
    EXPECT_EQ(down > 0, GetParam().acrossTheMiddle);
    EXPECT_EQ(across > 0, !GetParam().acrossTheMiddle);
}

// The largest 4:5 box in 60 by 100 is 60 by 75, so its top and bottom lines cross the middle
// column. In 100 by 60 the preset turned to 5:4 gives 75 by 60, and its left and right lines cross
// the middle row.
INSTANTIATE_TEST_SUITE_P(Images, ImagesViewPresets,
                         ::testing::Values(PresetCase{"PortraitOnATallImage", 60, 100, true},
                                           PresetCase{"LandscapeOnAWideImage", 100, 60, false}),
                         [](const ::testing::TestParamInfo<PresetCase>& info) { return info.param.name; });

// A black image under the head guide; faces as the test adds them.
class ImagesViewHeadGuide : public ImagesJobTest {
protected:
    void SetUp() override
    {
        ImagesJobTest::SetUp();
        AspectRatioSet set;
        set.HeadGuideOn = true;
        document->SetAspectRatios(kGroupImages, set);
        image = AddSolidImage(*document, qRgb(0, 0, 0), 60, 80);
    }
    // Adds the cells and turns on the crop tool before drawing. Faces have to be stored before
    // this is called if they are to show.
    QImage Cell()
    {
        View().AddAllCells();
        View().SetTool(CImagesView::kCropTool);
        return View().DrawCell(0);
    }
    CObjectID image;
};

TEST_F(ImagesViewHeadGuide, SixtyPercentShadeLiftsBlackTo153OutsideTheGuide)
{
    const QImage cell = Cell();
    const QRect frame = FrameOf(60, 80);
    // The bottom left corner lies outside the guide: 60 percent of white over black is 0.6 * 255 =
    // 153. The centre lies inside and stays black.
    EXPECT_EQ(At(cell, frame.left() + 2, frame.bottom() - 2), qRgb(153, 153, 153) & 0xFFFFFF);
    EXPECT_EQ(At(cell, frame.center().x(), frame.center().y()), 0u);
}

TEST_F(ImagesViewHeadGuide, TwoFacesShowNoHeadGuide)
{
    document->StoreImageFaces(image, {StraightFace(0.3, 0.4), StraightFace(0.7, 0.4)});
    // Face lines are turned off so that they cannot colour the pixel tested below.
    GetOptionsVariables().FaceLinesOn = false;
    const QImage cell = Cell();
    const QRect frame = FrameOf(60, 80);
    // With a single guide shown this pixel would be 153, as in the test before; black means no
    // shade was laid over the image.
    EXPECT_EQ(At(cell, frame.left() + 2, frame.bottom() - 2), 0u);
}

TEST_F(ImagesViewHeadGuide, AnEyeClosedExactlyAtTheThresholdDrawsTheFaceRed)
{
    Face closed = StraightFace(0.5, 0.4);
    // The second number is compared with a threshold of 0.1, and a value equal to it already
    // counts as closed. One closed eye is enough, as the right one is open.
    closed.leftEye = {0, 0.1};
    closed.rightEye = {1, 0.9};
    document->StoreImageFaces(image, {closed});
    const QImage shut = Cell();
    EXPECT_GT(CountOf(shut, shut.rect(), qRgb(255, 64, 64) & 0xFFFFFF), 0);
    EXPECT_EQ(CountOf(shut, shut.rect(), qRgb(0x20, 0xBE, 0xBE) & 0xFFFFFF), 0);
    // Just below the threshold the eye no longer counts as closed, and the face goes from red to
    // the colour of open eyes.
    closed.leftEye = {0, 0.0999};
    document->StoreImageFaces(image, {closed});
    // The cell and the tool are still in place from the first drawing, so drawing again is enough
    // to pick up the new face.
    const QImage open = View().DrawCell(0);
    EXPECT_EQ(CountOf(open, open.rect(), qRgb(255, 64, 64) & 0xFFFFFF), 0);
    EXPECT_GT(CountOf(open, open.rect(), qRgb(0x20, 0xBE, 0xBE) & 0xFFFFFF), 0);
}

TEST_F(ImagesViewDrawing, MaskWhiteKeepsTheHatchAndMaskBlackShowsTheImage)
{
    const CObjectID image = AddSolidImage(*document, qRgb(0, 0, 255), 60, 80);
    QImage matte(60, 80, QImage::Format_RGB32);
    matte.fill(Qt::black);
    // White fills columns 0 to 29, the left half of the 60, and the rest stays black.
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 30; ++x)
            matte.setPixel(x, y, qRgb(255, 255, 255));
    }
    // The mask is handed over as an 8-bit grey picture, so the matte is converted after it has
    // been painted in RGB.
    QImage picture = matte.convertToFormat(QImage::Format_Grayscale8);
    const CObjectID mask = document->AddMask(testpictures::FromPicture(picture).Get(), QStringLiteral("half"));
    document->SetImageMask(image, mask);
    document->SetImageMaskOn(image, true);
    View().AddAllCells();
    const QImage cell = View().DrawCell(0);
    const QRect frame = FrameOf(60, 80);
    // Both rectangles keep two pixels or more away from the frame and from the seam in the middle,
    // where scaling may blend the halves.
    const QRect left(frame.left() + 2, frame.top() + 2, frame.width() / 2 - 4, frame.height() - 4);
    const QRect right(frame.center().x() + 2, frame.top() + 2, frame.width() / 2 - 4, frame.height() - 4);
    // Where the mask is black the image must cover the hatch completely, so every pixel is counted
    // and not just some.
    EXPECT_EQ(CountOf(cell, right, 0x0000FF), right.width() * right.height());
    EXPECT_EQ(CountOf(cell, left, 0x0000FF), 0);
    // The hatch consists of grey and white, and both must be there; white alone could be a plain
    // fill.
    EXPECT_GT(CountOf(cell, left, 0xC0C0C0), 0);
    EXPECT_GT(CountOf(cell, left, 0xFFFFFF), 0);
}

TEST_F(ImagesViewDrawing, AnImageWhoseFileIsGoneShowsBackgroundAndCaptionLoggedOnce)
{
    NewImageData data;
    // Nothing creates this file, so loading the image must fail when the cell is drawn.
    data.FilePath = JobPath(QStringLiteral("gone.jpg"));
    document->InsertImage(kGroupImages, -1, data, 1, ImageColorSettings());
    View().AddAllCells();
    // The log is opened after the cells are added, so it counts what drawing reports.
    CategoryLog log("brevanto.images");
    const QImage first = View().DrawCell(0);
    // A second drawing of the same cell must not repeat the message, or every repaint would add a
    // line.
    View().DrawCell(0, QSize(200, 220), COwnerCellCtl::DrawDeclined);
    EXPECT_EQ(log.Kept().size(), 1) << log.Kept().join(QLatin1Char('\n')).toStdString();
    const QRect picture = CellMetrics::Get().PictureRect(QRect(0, 0, 200, 220));
    // The whole picture area shows the default background colour, with no remnant of an image,
    // while the caption is still drawn.
    EXPECT_EQ(CountOf(first, picture, 0xD0D0D0), picture.width() * picture.height());
    EXPECT_GT(CountOf(first, CellMetrics::Get().CaptionBand(QRect(0, 0, 200, 220)), 0xFFFFFF), 0);
    // In a fast pass the cell is declined, to be drawn later.
    EXPECT_FALSE(View().DrawCellContent(nullptr, QRect(0, 0, 200, 220), View().GetImageIdAt(0), true));
}

} // namespace

namespace {

// How far apart the colour channels of the cell's middle are, for a saturation step.
struct SaturationCase {
    const char* name;
    std::int32_t step;
    // Bounds of the spread, both inclusive; ranges are used because scaling and rounding may shift
    // a channel slightly.
    int low;
    int high;
};

class ImagesViewSaturation : public ImagesJobTest, public ::testing::WithParamInterface<SaturationCase> {};

TEST_P(ImagesViewSaturation, StrengthensOrWeakensTheColoursOfTheCell)
{
    const CObjectID image = AddSolidImage(*document, qRgb(200, 100, 100), 60, 80);
    CColorCorrection colors;
    // The step is the one correction that is set, so a change of spread comes from it alone.
    colors.Saturation = GetParam().step;
    document->SetImageColorCorrection(image, colors);
    View().AddAllCells();
    const QRgb middle = View().DrawCell(0).pixel(FrameOf(60, 80).center());
    // Measures red against the weaker of the other two channels. The stored colour 200, 100, 100
    // has a spread of 100, which the bounds in the table are set around.
    const int spread = qRed(middle) - std::min(qGreen(middle), qBlue(middle));
    EXPECT_GE(spread, GetParam().low) << std::hex << middle;
    EXPECT_LE(spread, GetParam().high) << std::hex << middle;
}

// Step 0 must keep the spread of 100 within 2, and -20 must bring it to about half. The range for
// -4 ends at 97, below the 98 of the unchanged case, so a step without effect fails.
INSTANTIATE_TEST_SUITE_P(
    Drawing, ImagesViewSaturation,
    ::testing::Values(SaturationCase{"Unchanged", 0, 98, 102}, SaturationCase{"Strongest", 40, 150, 255},
                      SaturationCase{"Weakest", -20, 50, 70}, SaturationCase{"ALittleLess", -4, 85, 97}),
    [](const ::testing::TestParamInfo<SaturationCase>& info) { return std::string(info.param.name); });

} // namespace
