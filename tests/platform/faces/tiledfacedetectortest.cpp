// The detector spread over tiles finds exactly what dlib's detector finds on the whole picture:
// the same boxes, filters and confidences in the same order, also for faces that straddle a
// tile's border and for those found only on the pyramid's smaller levels.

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

std::string Text(const std::vector<dlib::rect_detection>& detections)
{
    std::string text;
    for (const dlib::rect_detection& d : detections)
        text += std::to_string(d.rect.left()) + "," + std::to_string(d.rect.top()) + " " + std::to_string(d.rect.width())
                + " #" + std::to_string(d.weight_index) + " " + std::to_string(d.detection_confidence) + "\n";
    return text;
}

TEST(TiledFaceDetector, FindsWhatTheDetectorFindsOnTheWholePicture)
{
    const cv::Mat picture = Collage(cv::Size(4100, 3300));
    if (picture.empty())
        GTEST_SKIP() << "No face photographs in " BREVANTO_FACE_PHOTOS " (scripts/facephotos)";
    dlib::frontal_face_detector whole = dlib::get_frontal_face_detector();
    // The small tiles cut the collage where its faces lie; the program's own leave a strip
    // of a few pixels at the right.
    const facesdk::TiledFaceDetector small(1536);
    const facesdk::TiledFaceDetector standard;
    // A low threshold keeps many faint positions, where a difference would show first.
    for (const double threshold : {0.0, -0.8}) {
        std::vector<dlib::rect_detection> expected;
        whole(dlib::cv_image<unsigned char>(picture), expected, threshold);
        ASSERT_GE(expected.size(), 4u);
        EXPECT_EQ(Text(small.detect(picture, threshold)), Text(expected)) << "small tiles, threshold " << threshold;
        EXPECT_EQ(Text(standard.detect(picture, threshold)), Text(expected)) << "standard tiles, threshold " << threshold;
    }
}

TEST(TiledFaceDetector, RefusesTilesOffTheCellGrid)
{
    for (const int side : {0, -8, 1000 + 4})
        EXPECT_THROW(facesdk::TiledFaceDetector{side}, std::invalid_argument) << side;
}

} // namespace
