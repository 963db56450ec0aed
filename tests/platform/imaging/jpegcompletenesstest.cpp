// A JPEG stream cut short is told from a whole one, whatever comes before its scan.
#include "imaging/jpegcompleteness.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The factors keep every channel within a byte: the largest red is 63 * 4 = 252 and the largest
// green 47 * 5 = 235.
QByteArray WholeJpeg()
{
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 5, 128));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, "jpg", 90));
    return bytes;
}

// A segment of an application marker holding the payload, as EXIF puts a thumbnail there.
QByteArray AppSegment(const QByteArray& payload)
{
    // A JPEG segment length counts its own two bytes but not the marker. A payload of 4 bytes
    // gives 6, written high byte first as 0 and 6.
    const int length = payload.size() + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload;
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct StreamCase {
    const char* name;
    std::function<QByteArray(const QByteArray& whole)> make;
    bool cutShort;
};

class JpegStreams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(JpegStreams, AreCutShortOnlyWhenTheirPictureIsMissingPart)
{
    EXPECT_EQ(qyvImage::IsJpegCutShort(GetParam().make(WholeJpeg())), GetParam().cutShort);
}

// Bytes after the end marker are allowed, while losing the last two bytes removes that marker.
// Bytes that are no JPEG, or none at all, are expected to give false, so false does not mean that
// the bytes hold a picture.
INSTANTIATE_TEST_SUITE_P(
    Imaging, JpegStreams,
    ::testing::Values(
        StreamCase{"Whole", [](const QByteArray& whole) { return whole; }, false},
        StreamCase{"WholeWithBytesAfter", [](const QByteArray& whole) { return whole + QByteArray(40, '\0'); }, false},
        StreamCase{"EndsInTheScan", [](const QByteArray& whole) { return whole.left(whole.size() * 2 / 3); }, true},
        StreamCase{"EndsInTheHeaders", [](const QByteArray& whole) { return whole.left(30); }, true},
        StreamCase{"EndsBeforeTheEndMarker", [](const QByteArray& whole) { return whole.left(whole.size() - 2); }, true},
        // A thumbnail's own end marker ahead of the picture's scan does not make it whole.
        StreamCase{"AThumbnailAheadAndTheScanCut",
                   [](const QByteArray& whole) {
                       // The smallest stand-alone stream: a start marker followed directly by an
                       // end marker.
                       const QByteArray thumbnail = QByteArray("\xFF\xD8\xFF\xD9", 4);
                       const QByteArray cut = whole.left(whole.size() * 2 / 3);
                       // The segment goes in behind the two bytes of the start marker, so the
                       // stream still begins as a JPEG. A plain search for an end marker would
                       // find the thumbnail's and take the cut stream for whole.
                       return cut.left(2) + AppSegment(thumbnail) + cut.mid(2);
                   },
                   true},
        StreamCase{"NotAJpegStream", [](const QByteArray&) { return QByteArray("@vqt@ a template"); }, false},
        StreamCase{"Empty", [](const QByteArray&) { return QByteArray(); }, false}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

} // namespace
