// While decode buffers are reused, a picture let go lends its memory to the next full decode of
// that size, and only then: pixels still held are never written over, every picture shows its
// own pixels, and pictures may outlive the reuse.
#include "imagingtestsupport.h"

#include "imaging/decodebuffers.h"
#include "imaging/picture_p.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace imagingtest {
namespace {

using qyvImage::DecodeBufferReuse;
using qyvImage::detail::Picture;

// The full decode of bytes, as the engine puts it off until pixels are asked.
QImage Decoded(const QByteArray& bytes)
{
    Picture picture;
    EXPECT_EQ(Picture::Read(bytes, 0, &picture), S_OK);
    QImage pixels;
    EXPECT_EQ(picture.Pixels(&pixels), S_OK);
    return pixels;
}

TEST(DecodeBufferReuse, LendsOnlyWhatWasLetGoAndEveryPictureKeepsItsPixels)
{
    const QByteArray first = Encoded(Pattern(64, 48), "jpeg", 90);
    const QByteArray second = Encoded(Gradient(64, 48), "jpeg", 90);
    const QImage firstAlone = QImage::fromData(first, "jpeg");
    const QImage secondAlone = QImage::fromData(second, "jpeg");

    std::optional<DecodeBufferReuse> reuse(std::in_place, 2);
    const uchar* letGo = nullptr;
    {
        const QImage pixels = Decoded(first);
        EXPECT_EQ(pixels, firstAlone);
        letGo = pixels.constBits();
    }
    // Memory given back to the system would serve this first.
    const std::vector<uchar> between(std::size_t(firstAlone.sizeInBytes()));
    const QImage held = Decoded(second);
    EXPECT_EQ(held.constBits(), letGo);
    EXPECT_EQ(held, secondAlone);

    const QImage other = Decoded(first);
    EXPECT_NE(other.constBits(), held.constBits());
    EXPECT_EQ(other, firstAlone);
    EXPECT_EQ(held, secondAlone);

    // A copy that is changed gets memory of its own; the picture it came from stays.
    QImage changed = held;
    changed.fill(Qt::black);
    EXPECT_EQ(held, secondAlone);

    reuse.reset();
    EXPECT_EQ(held, secondAlone);
    EXPECT_TRUE(qyvImage::detail::ReusedDecodeBuffer(QSize(64, 48), QImage::Format_RGB32).isNull());
}

} // namespace
} // namespace imagingtest
