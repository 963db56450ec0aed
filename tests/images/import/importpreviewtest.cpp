// The reduced copies the imports show and hand between threads.
#include "images/import/importpreview.h"
#include "imaging/processinginterfaces.h"
#include "../../foundation/testpictures.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(ImportPreview, HoldsAboutSixtyFourKilobytesOrACopyOfASmallImage)
{
    testpictures::RegisterEngines();
    const struct {
        int width;
        int height;
        QSize preview;
    } cases[] = {{3000, 2000, QSize(181, 120)}, {100, 100, QSize(100, 100)}, {2000, 3000, QSize(120, 181)}};
    for (const auto& c : cases) {
        const ComPtr<qyvImage::IImage> source = testpictures::Solid(qRgb(10, 20, 30), c.width, c.height);
        const ComPtr<qyvImage::IImage> preview = MakeImportPreview(source.Get(), false);
        ASSERT_TRUE(preview);
        EXPECT_NE(preview.Get(), source.Get());
        EXPECT_EQ(testpictures::SizeOf(preview.Get()), c.preview) << c.width << " x " << c.height;
        EXPECT_EQ(testpictures::SizeOf(source.Get()), QSize(c.width, c.height));
    }
    EXPECT_FALSE(MakeImportPreview(nullptr, false));
}

// Fine stripes: the draft resize samples them (pure black or white stays), the resampling
// one mixes them into greys.
TEST(ImportPreview, TheDraftSettingPicksTheFastResize)
{
    testpictures::RegisterEngines();
    QImage stripes(1200, 800, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x) {
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    const ComPtr<qyvImage::IImage> source = testpictures::FromPicture(stripes);
    // Mirrored twice, the picture is the same but its pixels are decoded: the draft resize then
    // samples them instead of asking the file's reader for a smaller picture.
    ComPtr<qyvImage::IImageProcessing> processing;
    ASSERT_EQ(source->QueryInterface(qyvImage::IID_IImageProcessing,
                                     reinterpret_cast<void**>(processing.ReleaseAndGetAddressOf())),
              S_OK);
    ASSERT_EQ(processing->FlipHorizontal(), S_OK);
    ASSERT_EQ(processing->FlipHorizontal(), S_OK);
    for (const bool draft : {true, false}) {
        const ComPtr<qyvImage::IImage> preview = MakeImportPreview(source.Get(), draft);
        ASSERT_TRUE(preview);
        const QImage pixels =
            QImage::fromData(testpictures::SavedImage(preview.Get(), qyvImage::kFormatLossless, 0), "PNG");
        ASSERT_FALSE(pixels.isNull());
        bool onlyPure = true;
        for (int x = 0; x < pixels.width(); ++x) {
            const int grey = qGray(pixels.pixel(x, pixels.height() / 2));
            onlyPure = onlyPure && (grey == 0 || grey == 255);
        }
        EXPECT_EQ(onlyPure, draft) << (draft ? "draft" : "resampled");
    }
}

} // namespace
