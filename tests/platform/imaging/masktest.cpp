// The engine's TIFF save, the transparency kept beside a picture and painting blank pictures.
#include "imagingtestsupport.h"

#include "imaging/maskinterfaces.h"

#include <QFile>

#include <gtest/gtest.h>

namespace imagingtest {
namespace {

using namespace qyvImage;

std::int32_t KindOf(IImage* image)
{
    // Starts at a value that no test expects, so a call that succeeds without writing the kind
    // does not pass unnoticed.
    std::int32_t kind = -5;
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be used
    // in a function that returns one.
    EXPECT_EQ(Ask<IImageMaskInfo>(image, IID_IImageMaskInfo)->GetMaskKind(&kind), S_OK);
    return kind;
}

TEST(TiffSave, LoadsBackWithTheSamePixels)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Grayscale8}) {
        SCOPED_TRACE(int(format));
        const auto image = ImageOf(Encoded(Pattern(13, 7, format), "png"));
        // A new folder for each format. It is declared before the file, so the file is closed
        // before the folder goes.
        TempFolder folder;
        ASSERT_EQ(image->SaveToFile(folder.Path("saved.tif").c_str(), kFormatTiff, 0, -1), S_OK);
        QFile file(folder.PathText("saved.tif"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A TIFF begins with its byte order, II or MM, and the number 42, which is the character *
        // in the little-endian form. After MM a zero byte follows, which a C string cannot hold,
        // so only the letters are compared.
        EXPECT_TRUE(bytes.startsWith("II*") || bytes.startsWith("MM"));
        const auto loaded = ImageOf(bytes);
        EXPECT_EQ(ShapeOf(loaded.Get()), ShapeOf(image.Get()));
        EXPECT_EQ(LinesOf(loaded.Get()), LinesOf(image.Get()));
    }
}

TEST(ImageMask, AColourOrAMaskImageIsKeptBesideThePictureAndCopied)
{
    const auto image = ImageOf(Encoded(Pattern(4, 3), "png"));
    const Lines pixels = LinesOf(image.Get());
    EXPECT_EQ(KindOf(image.Get()), kMaskNone);

    const auto mask = Ask<IImageMask>(image.Get(), IID_IImageMask);
    // The colour has red in its lowest byte: red 0x11, green 0x22, blue 0x33.
    ASSERT_EQ(mask->SetTransparentColour(0x00332211), S_OK);
    EXPECT_EQ(KindOf(image.Get()), kMaskColour);
    std::int32_t colour = 0;
    ASSERT_EQ(Ask<IImageMaskInfo>(image.Get(), IID_IImageMaskInfo)->GetMaskColour(&colour), S_OK);
    EXPECT_EQ(colour, 0x00332211);
    // Naming a transparent colour changes only what is kept beside the picture, not its pixels.
    EXPECT_EQ(LinesOf(image.Get()), pixels);

    const auto copy = NewImage();
    ASSERT_EQ(copy->Copy(image.Get()), S_OK);
    EXPECT_EQ(KindOf(copy.Get()), kMaskColour);

    const auto grey = ImageOf(Encoded(Pattern(4, 3, QImage::Format_Grayscale8), "png"));
    // The mask image takes the place of the transparent colour; the image reports one kind at a
    // time.
    ASSERT_EQ(mask->SetMaskImage(grey.Get()), S_OK);
    EXPECT_EQ(KindOf(image.Get()), kMaskImage);
    ComPtr<IImage> kept;
    ASSERT_EQ(Ask<IImageMaskInfo>(image.Get(), IID_IImageMaskInfo)->GetMaskImage(kept.ReleaseAndGetAddressOf()), S_OK);
    // S_OK alone does not prove that a mask was handed out, so the pointer is checked before it is
    // used.
    ASSERT_TRUE(kept);
    EXPECT_EQ(LinesOf(kept.Get()), LinesOf(grey.Get()));

    ASSERT_EQ(mask->ClearMask(), S_OK);
    EXPECT_EQ(KindOf(image.Get()), kMaskNone);
    EXPECT_EQ(mask->SetTransparentColour(-1), E_INVALIDARG);
}

TEST(ImageMask, AFileAlphaIsAMaskImageUntilCleared)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(10, 20, 30, 0));
    picture.setPixel(1, 0, qRgba(40, 50, 60, 200));
    const auto image = ImageOf(Encoded(picture, "png"));
    EXPECT_EQ(KindOf(image.Get()), kMaskImage);
    ComPtr<IImage> alpha;
    ASSERT_EQ(Ask<IImageMaskInfo>(image.Get(), IID_IImageMaskInfo)->GetMaskImage(alpha.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_TRUE(alpha);
    // The alpha values 0 and 200 come out as grey levels, three equal bytes for each pixel.
    EXPECT_EQ(LinesOf(alpha.Get()), (Lines{{0, 0, 0, 200, 200, 200}}));

    ASSERT_EQ(Ask<IImageMask>(image.Get(), IID_IImageMask)->ClearMask(), S_OK);
    // With the mask cleared the picture is a plain colour one, at the colour depth and the same
    // size.
    EXPECT_EQ(ShapeOf(image.Get()), (Shape{2, 1, kBitsColour}));
    // The colours stay as stored; they are not composed onto anything.
    EXPECT_EQ(LinesOf(image.Get()), (Lines{{30, 20, 10, 60, 50, 40}}));
}

TEST(ImageCanvas, BlankPicturesAreWhiteAndTakePaintedRectangles)
{
    const auto image = NewImage();
    const auto canvas = Ask<IImageCanvas>(image.Get(), IID_IImageCanvas);
    ASSERT_EQ(canvas->CreateBlank(3, 1, kBitsColour), S_OK);
    EXPECT_EQ(LinesOf(image.Get()), (Lines{{255, 255, 255, 255, 255, 255, 255, 255, 255}}));
    // The rectangle reaches past the 3 by 1 picture and is cut to it, not refused. The colour
    // 0x00030201 has blue 3, green 2 and red 1, which the lines give in that order.
    ASSERT_EQ(canvas->FillRectangle(1, 0, 5, 5, 0x00030201), S_OK);
    EXPECT_EQ(LinesOf(image.Get()), (Lines{{255, 255, 255, 3, 2, 1, 3, 2, 1}}));
    // A blank picture needs a width of at least one.
    EXPECT_EQ(canvas->CreateBlank(0, 1, kBitsColour), E_INVALIDARG);
}

// A picture of one colour and size, blue, green, red bytes as the lines give them.
ComPtr<IBitmapPersist> Solid(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return ImageOf(Encoded(picture, "png"));
}

TEST(ImageCanvas, ADrawnImageCoversThePictureAsItsTransparencySaysAndIsCutToIt)
{
    // Level 0 hides a pixel of the drawn image and 255 lets it cover. The picture is a single row,
    // so writing through bits() needs no line stride.
    QImage levels(3, 1, QImage::Format_Grayscale8);
    levels.bits()[0] = 0;
    levels.bits()[1] = 255;
    levels.bits()[2] = 255;
    const auto mask = ImageOf(Encoded(levels, "png"));

    const auto red = Solid(3, 1, qRgb(200, 0, 0));
    ASSERT_EQ(Ask<IImageMask>(red.Get(), IID_IImageMask)->SetMaskImage(mask.Get()), S_OK);
    const auto target = NewImage();
    const auto canvas = Ask<IImageCanvas>(target.Get(), IID_IImageCanvas);
    ASSERT_EQ(canvas->CreateBlank(4, 1, kBitsColour), S_OK);
    ASSERT_EQ(canvas->DrawImage(red.Get(), 1, 0), S_OK);
    // Drawn from column 1 on: the mask hides the first red pixel, so column 1 stays white and only
    // columns 2 and 3 turn red.
    EXPECT_EQ(LinesOf(target.Get()), (Lines{{255, 255, 255, 255, 255, 255, 0, 0, 200, 0, 0, 200}}));
    // The mask of the drawn image decides what is covered but is not passed on to the target.
    EXPECT_EQ(KindOf(target.Get()), kMaskNone);

    // A transparent colour clears exactly its pixels; without transparency all covers.
    const auto blue = Solid(2, 1, qRgb(0, 0, 90));
    // At column 3 of a picture four wide only the first of the two blue pixels fits; the other is
    // cut off.
    ASSERT_EQ(canvas->DrawImage(blue.Get(), 3, 0), S_OK);
    EXPECT_EQ(LinesOf(target.Get()), (Lines{{255, 255, 255, 255, 255, 255, 0, 0, 200, 90, 0, 0}}));
    // 0x005A0000 is blue 90, the colour of the whole image, so the next drawing covers nothing and
    // the target stays as it was.
    ASSERT_EQ(Ask<IImageMask>(blue.Get(), IID_IImageMask)->SetTransparentColour(0x005A0000), S_OK);
    ASSERT_EQ(canvas->DrawImage(blue.Get(), 0, 0), S_OK);
    EXPECT_EQ(LinesOf(target.Get()), (Lines{{255, 255, 255, 255, 255, 255, 0, 0, 200, 90, 0, 0}}));
    // An image that holds no picture cannot be drawn.
    EXPECT_EQ(canvas->DrawImage(NewImage().Get(), 0, 0), E_INVALIDARG);
}

TEST(ImageCanvas, ACopiedRectangleTakesThePixelsAndTheMaskOfThatPart)
{
    const QImage pattern = Pattern(4, 3);
    const auto source = ImageOf(Encoded(pattern, "png"));
    const auto levels = ImageOf(Encoded(Pattern(4, 3, QImage::Format_Grayscale8), "png"));
    ASSERT_EQ(Ask<IImageMask>(source.Get(), IID_IImageMask)->SetMaskImage(levels.Get()), S_OK);
    const auto part = NewImage();
    const auto canvas = Ask<IImageCanvas>(part.Get(), IID_IImageCanvas);
    // The numbers are left, top, width and height, as the 2 by 2 result shows: the part starts at
    // column 1, row 1.
    ASSERT_EQ(canvas->CopyRectangle(source.Get(), 1, 1, 2, 2), S_OK);
    EXPECT_EQ(ShapeOf(part.Get()), (Shape{2, 2, kBitsColour}));
    EXPECT_EQ(LinesOf(part.Get()), ExpectedLines(pattern.copy(1, 1, 2, 2)));
    ComPtr<IImage> cutMask;
    ASSERT_EQ(Ask<IImageMaskInfo>(part.Get(), IID_IImageMaskInfo)->GetMaskImage(cutMask.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IImage> wholeMask;
    ASSERT_EQ(Ask<IImageMaskInfo>(source.Get(), IID_IImageMaskInfo)->GetMaskImage(wholeMask.ReleaseAndGetAddressOf()), S_OK);
    const Lines whole = LinesOf(wholeMask.Get());
    const Lines cut = LinesOf(cutMask.Get());
    // The lines are indexed next, so a wrong count has to end the test here.
    ASSERT_EQ(cut.size(), 2u);
    // With three bytes a pixel, column 1 starts at byte 3 and two columns end before byte 9. Rows
    // 0 and 1 of the part are rows 1 and 2 of the source.
    EXPECT_EQ(cut[0], Line(whole[1].begin() + 3, whole[1].begin() + 9));
    EXPECT_EQ(cut[1], Line(whole[2].begin() + 3, whole[2].begin() + 9));

    // Resized, the picture takes its mask along.
    ASSERT_EQ(part->Resize(6, 4, kBitsColour), S_OK);
    ASSERT_EQ(Ask<IImageMaskInfo>(part.Get(), IID_IImageMaskInfo)->GetMaskImage(cutMask.ReleaseAndGetAddressOf()), S_OK);
    // The mask is fetched again after the resize; it has the picture's new size and is still grey.
    EXPECT_EQ(ShapeOf(cutMask.Get()), (Shape{6, 4, kBitsGrey}));

    // Columns 3 and 4 are asked of a picture four wide. Unlike filling and drawing, copying does
    // not cut the rectangle to the picture but refuses it, and an empty rectangle as well.
    EXPECT_EQ(canvas->CopyRectangle(source.Get(), 3, 0, 2, 1), E_INVALIDARG);
    EXPECT_EQ(canvas->CopyRectangle(source.Get(), 0, 0, 0, 1), E_INVALIDARG);
}

} // namespace
} // namespace imagingtest
