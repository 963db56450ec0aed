// The engine's copy onto a painter: the part asked for, stretched over the destination,
// opaque whatever the image's alpha; a painter without a colour context gets the pixels as
// they are.
#include "imagingtestsupport.h"

#include "imaging/imagerender.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace imagingtest {
namespace {

using namespace qyvImage;

// Left half red, right half blue, the right half half transparent in the alpha case.
QImage Halves(QImage::Format format)
{
    QImage picture(4, 2, format);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, x < 2 ? qRgba(200, 0, 0, 255) : qRgba(0, 0, 200, 128));
    return picture;
}

struct BlitCase {
    const char* name;
    QImage::Format format;
    int bits;
    QRect source;
    std::uint32_t operation;
    HRESULT result;
    QRgb left;
    QRgb right;
};

class Blit : public ::testing::TestWithParam<BlitCase> {};

TEST_P(Blit, CopiesThePartAskedForOpaque)
{
    const BlitCase& c = GetParam();
    const ComPtr<IBitmapPersist> image = ImageOf(Encoded(Halves(c.format), "png"), c.bits);
    const ComPtr<IImageRender> render = Ask<IImageRender>(image.Get(), IID_IImageRender);
    ASSERT_TRUE(render);
    QImage target(8, 2, QImage::Format_RGB32);
    target.fill(qRgb(0, 255, 0));
    {
        QPainter painter(&target);
        EXPECT_EQ(render->Blit(&painter, QRect(0, 0, 8, 2), c.source, c.operation), c.result);
    }
    EXPECT_EQ(target.pixel(1, 0), c.left);
    EXPECT_EQ(target.pixel(6, 1), c.right);
}

constexpr QRgb kRed = 0xFFC80000;
constexpr QRgb kBlue = 0xFF0000C8;
constexpr QRgb kUntouched = 0xFF00FF00;

INSTANTIATE_TEST_SUITE_P(ImageRender, Blit,
    ::testing::Values(BlitCase {"Whole", QImage::Format_RGB32, 24, QRect(), kSrcCopy, S_OK, kRed, kBlue},
        BlitCase {"RightHalfStretched", QImage::Format_RGB32, 24, QRect(2, 0, 2, 2), kSrcCopy, S_OK, kBlue, kBlue},
        BlitCase {"AlphaIsIgnored", QImage::Format_ARGB32, 32, QRect(), kSrcCopy, S_OK, kRed, kBlue},
        BlitCase {"PartOutsideTheImage", QImage::Format_RGB32, 24, QRect(3, 0, 2, 2), kSrcCopy, E_INVALIDARG,
            kUntouched, kUntouched},
        BlitCase {"AnotherOperation", QImage::Format_RGB32, 24, QRect(), 0x00EE0086, E_INVALIDARG, kUntouched,
            kUntouched}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace imagingtest
