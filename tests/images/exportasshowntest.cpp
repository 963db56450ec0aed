// The image export writes what the images view shows: a picture turned by quarter turns and
// moved or scaled by its crop comes out as the view draws it, compared point by point.
#include "imagesjobtest.h"
#include "../foundation/testpictures.h"

#include "document/images/aspectratios.h"
#include "document/images/imagecolorsettings.h"
#include "document/images/imagesets.h"
#include "foundation/graphics/aspectrect.h"
#include "images/cellgeometry.h"
#include "images/export/imageexportsettings.h"
#include "images/export/imagesexportdlg.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Red grows to the right and green downwards; blue stays 0, so that any part the picture
// does not cover (white on export, white and grey in the view) is told apart.
QImage Gradient(int width, int height)
{
    // Width and height must be at least 2, as the colour is scaled by the size less one. With a
    // width of 300, x = 0 gives red 0, x = 150 gives 127 and x = 299 gives 255.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(255 * x / (width - 1), 255 * y / (height - 1), 0));
    }
    return picture;
}

bool IsPicture(QRgb pixel)
{
    // The gradient has no blue, so the limit of 60 leaves room for blending when the view scales
    // the picture, while white with its blue of 255 stays clearly outside.
    return qBlue(pixel) < 60;
}

struct ShownCase {
    const char* name;
    // 0 none, 1 left, 3 right.
    int quarterTurns;
    // Offsets are fractions of the picture's size: 0.14 moves it by 14 %. Positive values move
    // right and down.
    double cropX;
    double cropY;
    // Above 1 the picture is enlarged past its frame; below 1 it leaves part of the frame
    // uncovered.
    double scale;
};

class ExportAsShown : public ImagesJobTest, public ::testing::WithParamInterface<ShownCase> {
protected:
    void SetUp() override
    {
        ImagesJobTest::SetUp();
        ASSERT_TRUE(files.isValid());
        // Numbered PNG files of the processed size, nothing added to the picture.
        CImageExportSettings& settings = GetImageExportSettings();
        settings.Path = files.filePath(QStringLiteral("out"));
        // One digit is enough for a single image, which comes out as IMG_1.png.
        settings.FilenameWidth = 1;
        settings.OriginalFilename[6] = 0;
        settings.FilenamePre[6] = QStringLiteral("IMG_");
        settings.FilenamePost[6] = QString();
        settings.FilenameExt = QStringLiteral("png");
        settings.Type = kImageExportTypePng;
        settings.Bits = 24;
        settings.SameSize = true;
        settings.LUT.clear();
        settings.Sharpen = SharpenValues();
        settings.DoSelected = settings.DoFiltered = settings.DoOff = false;
        settings.TransparencyUse = false;
        settings.CopyOriginals = settings.UseDrafts = false;
        // A mask or background would put content into the file that is not part of the picture the
        // view draws.
        settings.WithMask = settings.WithBackground = false;
    }

    CObjectID AddFileImage(const QImage& picture)
    {
        // The name is fixed, so a second call in the same test would overwrite the first image's
        // file. PNG is used so that the gradient reaches the job unchanged.
        const QString path = files.filePath(QStringLiteral("shot.png"));
        EXPECT_TRUE(picture.save(path));
        NewImageData data;
        data.Bitmap = testpictures::FromPicture(picture);
        data.FilePath = path;
        return document->InsertImage(kGroupImages, -1, data, 1, ImageColorSettings());
    }

    QTemporaryDir files;
};

TEST_P(ExportAsShown, TheWrittenFileIsWhatTheViewDraws)
{
    const ShownCase& shown = GetParam();
    // With one guide of the picture's shape the view's frame is the whole picture, which the
    // export writes.
    AspectRatioSet guides;
    guides.Presets.push_back({0, CObjectID(), QStringLiteral("3:2"), 3, 2, 0x0000FF00, true});
    document->SetAspectRatios(kGroupImages, guides);
    const CObjectID image = AddFileImage(Gradient(300, 200));
    // The turn is made before the crop is set, so the offsets of a case are applied to the image
    // already turned.
    if (shown.quarterTurns == 1) {
        ASSERT_TRUE(document->RotateImageLeft(image));
    } else if (shown.quarterTurns == 3) {
        ASSERT_TRUE(document->RotateImageRight(image));
    }
    document->SetImageCropScale(image, ImageCropScale(shown.cropX, shown.cropY, shown.scale), CObjectID());

    // The cells have to exist before cell 0 can be drawn.
    View().AddAllCells();
    const QSize cellSize(420, 460);
    const QImage cell = View().DrawCell(0, cellSize);
    {
        CImagesExportDlg dialog(*document, nullptr);
        dialog.show();
        dialog.StartButton()->click();
    }
    const QImage written(GetImageExportSettings().Path + QStringLiteral("/IMG_1.png"));
    ASSERT_FALSE(written.isNull());
    // An odd number of quarter turns swaps width and height: 300 x 200 becomes 200 x 300. The crop
    // does not change the size of the file.
    const QSize turned = shown.quarterTurns % 2 ? QSize(200, 300) : QSize(300, 200);
    ASSERT_EQ(written.size(), turned);

    // The part of the cell that the picture fills: the cell's picture area, narrowed to the
    // proportions of the turned image. Points are taken relative to this frame, as the cell and
    // the file differ in size.
    const QRect frame =
        FitAspectRect(CellMetrics::Get().PictureRect(QRect(QPoint(0, 0), cellSize)), turned.width(), turned.height());
    constexpr int kSteps = 12;
    int compared = 0;
    std::string mismatches;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            // The middle of each of 12 x 12 fields, which keeps clear of the borders: in a file
            // 300 wide the first column is x = 12 and the last x = 287.
            const double u = (i + 0.5) / kSteps;
            const double v = (j + 0.5) / kSteps;
            const QRgb onScreen = cell.pixel(frame.x() + int(u * frame.width()), frame.y() + int(v * frame.height()));
            const QRgb inFile = written.pixel(int(u * written.width()), int(v * written.height()));
            // Coverage is compared before colour. A point that is picture on one side and empty on
            // the other means a wrong shift or scale, and its colours would say nothing more.
            if (IsPicture(onScreen) != IsPicture(inFile)) {
                mismatches += " (" + std::to_string(i) + "," + std::to_string(j) + ") covered differently;";
                continue;
            }
            if (!IsPicture(onScreen))
                continue;
            ++compared;
            // The limit of 24 allows for the scaling in the view but not for a missed shift: 14 %
            // of 300 pixels is 42 pixels, a step of about 35 in red.
            if (std::abs(qRed(onScreen) - qRed(inFile)) > 24 || std::abs(qGreen(onScreen) - qGreen(inFile)) > 24)
                mismatches += " (" + std::to_string(i) + "," + std::to_string(j) + ") differs;";
        }
    }
    // More than 36 of the 144 points must lie on the picture in both. Otherwise two empty results
    // would agree everywhere and pass.
    EXPECT_GT(compared, kSteps * kSteps / 4);
    EXPECT_TRUE(mismatches.empty()) << mismatches;
}

// The case names become part of the test names, so they have to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Images, ExportAsShown,
                         ::testing::Values(ShownCase{"Upright", 0, 0.0, 0.0, 1.0},
                                           ShownCase{"TurnedRight", 3, 0.0, 0.0, 1.0},
                                           ShownCase{"TurnedLeft", 1, 0.0, 0.0, 1.0},
                                           // X +14 % and Y -10 % in the correction bar.
                                           ShownCase{"MovedRightAndDown", 0, 0.14, 0.10, 1.0},
                                           ShownCase{"TurnedRightAndMoved", 3, 0.14, 0.10, 1.0},
                                           ShownCase{"Enlarged", 0, 0.0, 0.0, 1.5},
                                           ShownCase{"MovedAndReduced", 0, -0.2, 0.05, 0.8}),
                         [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

} // namespace
