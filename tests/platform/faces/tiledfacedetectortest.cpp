// The detector spread over tiles finds exactly what dlib's detector finds on the whole picture:
// the same boxes, filters and confidences in the same order, also for faces that straddle a
// tile's border and for those found only on the pyramid's smaller levels. The scan built for
// AVX2 and FMA finds the same faces in the same order; its sums of eight floats at a time may
// round the confidences a little otherwise.

#include "faces/tiledfacedetector.h"

#include <gtest/gtest.h>

#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/opencv/cv_image.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <QDir>
#include <QString>

#include <stdexcept>
#include <string>

namespace {

const char* const kPhotos[] = {"face_swapped.jpg", "julia_facedetect_sample.jpg", "messi5.jpg", "facereg.jpg"};

// The photographs, each scaled to the width given, pasted across the borders of the tiles of
// the pyramid's first levels (every 1536 pixels of the picture, every 1280 of the next level)
// and, largest, where the picture is no longer cut.
cv::Mat Collage(const cv::Size& size)
{
    cv::Mat canvas(size, CV_8UC1, cv::Scalar(128));
    struct Place {
        int photo;
        int width;
        int x;
        int y;
    };
    const Place places[] = {{0, 120, 1480, 1470}, {1, 150, 3010, 1490}, {2, 300, 1380, 2950}, {3, 240, 1400, 300},
                            {0, 900, 2200, 200}};
    for (const Place& at : places) {
        const int i = at.photo;
        const int x = at.x;
        const int y = at.y;
        const cv::Mat photo = cv::imread(QDir(QStringLiteral(BREVANTO_FACE_PHOTOS)).filePath(QString::fromLatin1(kPhotos[i])).toStdString(),
                                         cv::IMREAD_GRAYSCALE);
        if (photo.empty())
            return {};
        cv::Mat scaled;
        cv::resize(photo, scaled, cv::Size(at.width, at.width * photo.rows / photo.cols), 0, 0, cv::INTER_AREA);
        const cv::Rect place(x, y, std::min(scaled.cols, size.width - x), std::min(scaled.rows, size.height - y));
        scaled(cv::Rect(0, 0, place.width, place.height)).copyTo(canvas(place));
    }
    return canvas;
}

using Instructions = facesdk::TiledFaceDetector::Instructions;

std::string Boxes(const std::vector<dlib::rect_detection>& detections)
{
    std::string text;
    for (const dlib::rect_detection& d : detections)
        text += std::to_string(d.rect.left()) + "," + std::to_string(d.rect.top()) + " " + std::to_string(d.rect.width())
                + " #" + std::to_string(d.weight_index) + "\n";
    return text;
}

void ExpectSameFaces(const std::vector<dlib::rect_detection>& found, const std::vector<dlib::rect_detection>& expected,
                     double tolerance)
{
    ASSERT_EQ(Boxes(found), Boxes(expected));
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_NEAR(found[i].detection_confidence, expected[i].detection_confidence, tolerance) << "face " << i;
}

struct Build {
    const char* name;
    Instructions instructions;
    // How far a confidence may lie from the baseline build's.
    double tolerance;
};

class TiledFaceDetectorBuild : public testing::TestWithParam<Build> {
protected:
    void SetUp() override
    {
        if (GetParam().instructions == Instructions::Avx2 && !facesdk::TiledFaceDetector::HasAvx2())
            GTEST_SKIP() << "This processor has no AVX2 and FMA";
    }
};

TEST_P(TiledFaceDetectorBuild, FindsWhatTheDetectorFindsOnTheWholePicture)
{
    const cv::Mat picture = Collage(cv::Size(4100, 3300));
    if (picture.empty())
        GTEST_SKIP() << "No face photographs in " BREVANTO_FACE_PHOTOS " (scripts/facephotos)";
    dlib::frontal_face_detector whole = dlib::get_frontal_face_detector();
    // The small tiles cut the collage where its faces lie; the program's own leave a strip
    // of a few pixels at the right.
    const facesdk::TiledFaceDetector small(1536, GetParam().instructions);
    const facesdk::TiledFaceDetector standard(facesdk::TiledFaceDetector::kTileSide, GetParam().instructions);
    // A low threshold keeps many faint positions, where a difference would show first.
    for (const double threshold : {0.0, -0.8}) {
        std::vector<dlib::rect_detection> expected;
        whole(dlib::cv_image<unsigned char>(picture), expected, threshold);
        ASSERT_GE(expected.size(), 4u);
        SCOPED_TRACE("threshold " + std::to_string(threshold));
        {
            SCOPED_TRACE("small tiles");
            ExpectSameFaces(small.detect(picture, threshold), expected, GetParam().tolerance);
        }
        {
            SCOPED_TRACE("standard tiles");
            ExpectSameFaces(standard.detect(picture, threshold), expected, GetParam().tolerance);
        }
    }
}

// A picture below the size worth cutting goes through the build's whole detector.
TEST_P(TiledFaceDetectorBuild, FindsWhatTheDetectorFindsOnASmallPicture)
{
    const cv::Mat collage = Collage(cv::Size(4100, 3300));
    if (collage.empty())
        GTEST_SKIP() << "No face photographs in " BREVANTO_FACE_PHOTOS " (scripts/facephotos)";
    cv::Mat picture;
    cv::resize(collage, picture, cv::Size(1640, 1320), 0, 0, cv::INTER_AREA);
    dlib::frontal_face_detector whole = dlib::get_frontal_face_detector();
    std::vector<dlib::rect_detection> expected;
    whole(dlib::cv_image<unsigned char>(picture), expected, -0.8);
    ASSERT_GE(expected.size(), 2u);
    const facesdk::TiledFaceDetector detector(facesdk::TiledFaceDetector::kTileSide, GetParam().instructions);
    ExpectSameFaces(detector.detect(picture, -0.8), expected, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(Builds, TiledFaceDetectorBuild,
                         testing::Values(Build{"Baseline", Instructions::Baseline, 0.0}, Build{"Avx2", Instructions::Avx2, 1e-5}),
                         [](const testing::TestParamInfo<Build>& info) { return std::string(info.param.name); });

TEST(TiledFaceDetector, RefusesTilesOffTheCellGrid)
{
    for (const int side : {0, -8, 1000 + 4})
        EXPECT_THROW(facesdk::TiledFaceDetector{side}, std::invalid_argument) << side;
}

} // namespace
