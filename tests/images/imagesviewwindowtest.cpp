// The images view in a main window over a job file of twenty made-up portraits, with the
// crop tool, the name labels, the face lines and the face details on, as a user sees it: every
// cell gets its thumbnail once the idle passes have run. Under a display, with the variable
// BREVANTO_IMAGES_SHOT naming a file, the window's picture is saved there to be looked at.
#include "imagesjobtest.h"

#include "document/documentevents.h"
#include "document/images/aspectratios.h"
#include "document/images/imageevents.h"
#include "document/images/imagesets.h"
#include "document/settings/options.h"
#include "document/settings/optionsvariables.h"
#include "images/imagecorrectdlg.h"
#include "registry/profile.h"
#include "shell/controls/menulist.h"
#include "shell/controls/sliderbutton.h"
#include "shell/modalrunner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputDialog>
#include <QMainWindow>
#include <QPainter>

namespace {

// A head and shoulders on a coloured backdrop, the face where the landmarks below put it.
QImage Portrait(int number, bool wide)
{
    QImage picture(wide ? 300 : 240, wide ? 240 : 300, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv((number * 37) % 360, 90, 200));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(picture.width() * 0.5, picture.height() * 0.4);
    painter.setBrush(QColor(60, 60, 90));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(centre.x(), picture.height() * 1.0), picture.width() * 0.35, picture.height() * 0.3);
    painter.setBrush(QColor(235, 200, 170));
    painter.drawEllipse(centre, picture.width() * 0.12, picture.height() * 0.15);
    return picture;
}

Face PortraitFace(double pitch, bool eyesClosed)
{
    Face face = StraightFace(0.5, 0.4, pitch);
    face.yaw = 0.02;
    face.roll = -0.01;
    face.leftEye = {eyesClosed ? 0 : 1, 0.8};
    face.rightEye = {1, 0.8};
    return face;
}

// The window's picture once the idle loop, which the test runs here in the application's
// place, has drawn the cells the paint declined; saved where the variable names a file.
QImage DrawnWindow(QMainWindow& window, COwnerCellCtl* cells, const char* variable)
{
    DrawCellsWhenIdle(*cells);
    const QImage picture = window.grab().toImage();
    if (const QString shot = qEnvironmentVariable(variable); !shot.isEmpty())
        picture.save(shot);
    return picture;
}

using ImagesViewWindow = ImagesJobTest;

TEST_F(ImagesViewWindow, TwentyImagesWithGuidesFacesAndCaptions)
{
    AspectRatioSet ratios = GetDefaultAspectRatios();
    ratios.HeadGuideOn = true;
    document->SetAspectRatios(kGroupImages, ratios);
    for (int number = 0; number < 20; ++number) {
        const CObjectID image = AddPictureImage(*document, Portrait(number, number % 5 == 3));
        if (number % 4 != 1)
            document->StoreImageFaces(image, {PortraitFace(number == 6 ? 0.25 : 0.005 * number, number % 7 == 2)});
        if (number % 6 == 5)
            document->SetImageOff(image, true);
    }
    GetOptions().ViewImageTags = true;
    GetOptionsVariables().FaceLinesOn = true;
    GetOptionsVariables().FaceDetailsOn = true;
    // All twenty on one page.
    WriteProfileInt(QStringLiteral("Settings\\ImageList"), QStringLiteral("CellNoAcross"), 5);
    WriteProfileInt(QStringLiteral("Settings\\ImageList"), QStringLiteral("CellNoDown"), 4);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Images"));
    auto* shown = new AllImagesView(document.get());
    window.setCentralWidget(shown);
    window.resize(1200, 860);
    shown->Create();
    // As the frame shows the view: made active, then the open job shown.
    shown->SetActive(true);
    shown->Refresh();
    shown->SetTool(CImagesView::kCropTool);
    window.show();
    COwnerCellCtl* cells = shown->GetListCtl();
    cells->setFocus();
    cells->SetSelection(COwnerCellCtl::CellRef::ByIndex(1), false);

    const QImage picture = DrawnWindow(window, cells, "BREVANTO_IMAGES_SHOT");
    const QPoint origin = cells->mapTo(&window, QPoint(0, 0));
    for (int position = 0; position < 20; ++position) {
        const QRect cell = cells->GetCellRect(position).translated(origin);
        const QRgb middle = picture.pixel(cell.center()) & 0xFFFFFF;
        EXPECT_NE(middle, 0xD0D0D0u) << "cell " << position;
        EXPECT_NE(middle, 0x909090u) << "cell " << position;
    }
    delete window.takeCentralWidget();
}

// The correction bar docked on the left of the view over twelve portraits, as the images mode
// shows them: crops dragged, colours stepped and a view added. Under a display, with the
// variable BREVANTO_CORRECTIONS_SHOT naming a file, the window's picture is saved there.
TEST_F(ImagesViewWindow, TheCorrectionBarDockedBesideTwelveImages)
{
    for (int number = 0; number < 12; ++number) {
        const CObjectID image = AddPictureImage(*document, Portrait(number, number % 4 == 3));
        document->StoreImageFaces(image, {PortraitFace(0.0, false)});
    }
    WriteProfileInt(QStringLiteral("Settings\\ImageList"), QStringLiteral("CellNoAcross"), 4);
    WriteProfileInt(QStringLiteral("Settings\\ImageList"), QStringLiteral("CellNoDown"), 3);
    GetOptions().ShowCorrectionButtons = true;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Images"));
    auto* shown = new AllImagesView(document.get());
    window.setCentralWidget(shown);
    window.resize(1200, 860);
    shown->Create();
    auto* bar = new CImageCorrectDlg(document.get());
    ASSERT_TRUE(bar->Create(&window, Qt::LeftDockWidgetArea, CImageCorrectDlg::IDD_IMAGE_CORRECT));
    window.addDockWidget(Qt::LeftDockWidgetArea, bar);
    shown->SetActive(true);
    shown->Refresh();
    FileOpenEvent opened;
    bar->OnEvent(document.get(), opened);
    shown->SetTool(CImagesView::kCropTool);
    window.show();
    QCoreApplication::processEvents();
    COwnerCellCtl* cells = shown->GetListCtl();

    // A view added, then two images' crops dragged and one image's colours stepped.
    {
        const ScopedModalRunner runner([](QDialog& dialog) {
            static_cast<QInputDialog&>(dialog).setTextValue(QStringLiteral("Yearbook"));
            return int(QDialog::Accepted);
        });
        bar->OnCmdMsg(CImageCorrectDlg::ID_VIEW_ADD, nullptr);
    }
    const QRect cell = cells->GetCellRect(0);
    cells->SetSelection(COwnerCellCtl::CellRef::ByIndex(1), false);
    cells->SetCellSelected(COwnerCellCtl::CellRef::ByIndex(2), true);
    shown->PanCropByDrag(cell, 24, -12);
    cells->SetSelection(COwnerCellCtl::CellRef::ByIndex(5), false);
    shown->BeginDragZoom();
    shown->ZoomCropByDrag(cell, 0, -40);
    for (const auto& [component, step] : {std::pair{1, 6}, std::pair{5, 3}, std::pair{6, -4}}) {
        ImageDoColorCorrectEvent correct(component, step);
        document->Fire(correct);
    }
    // The bar shows the image again from what the job now holds.
    cells->SetSelection(COwnerCellCtl::CellRef::ByIndex(2), false);
    cells->SetSelection(COwnerCellCtl::CellRef::ByIndex(5), false);

    DrawnWindow(window, cells, "BREVANTO_CORRECTIONS_SHOT");

    EXPECT_EQ(bar->GetViewList()->CurrentText(), QStringLiteral("Yearbook"));
    EXPECT_EQ(bar->GetField(CImageCorrectDlg::IDC_RED)->text(), QStringLiteral("+6"));
    EXPECT_EQ(bar->GetField(CImageCorrectDlg::IDC_CONTRAST)->text(), QStringLiteral("+3"));
    EXPECT_EQ(bar->GetField(CImageCorrectDlg::IDC_SATURATION)->text(), QStringLiteral("-4"));
    EXPECT_NE(bar->GetField(CImageCorrectDlg::IDC_SIZE)->GetValue(), 100);
    const ImageIdList images = document->GetImages(-1);
    EXPECT_NE(document->GetImageView(images[1], bar->GetCurrentViewId()), ImageCropScale());
    EXPECT_EQ(document->GetImageView(images[1], CObjectID()), ImageCropScale());
    EXPECT_LT(bar->geometry().right(), shown->geometry().left());
    delete window.takeCentralWidget();
}

} // namespace
