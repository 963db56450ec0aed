// A batch processed ahead on several engines gives each image's faces in the images' order,
// throws an image's failure when that image is taken, and going early starts no further image.

#include "groupnames/faces/parallelfacesbatch.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <stdexcept>

namespace {

// Finds one face whose x is the image's width; an image 13 pixels wide makes it fail. Wider
// images take longer, so that later images may be ready first.
class MarkingFaces : public Faces {
public:
    QString name() override { return QStringLiteral("marking"); }
    std::int32_t templateType() override { return 0; }
    QRect detectFace(const QImage&, const MinFaceSize&) override { return {}; }
    QList<QRect> detectFaceRects(const QImage&, const MinFaceSize&) override { return {}; }
    QList<Face> process(const QImage& image, const MinFaceSize&) override
    {
        ++processed;
        QThread::msleep(static_cast<unsigned long>(image.width() % 5) * 4);
        if (image.width() == 13)
            throw std::runtime_error("cannot process");
        Face face;
        face.captureX = image.width();
        return {face};
    }
    double verify(const QByteArray&, const QByteArray&) override { return 0.0; }
    QSharedPointer<TemplateIndex> createIndex() override { return {}; }
    FaceMatch search(TemplateIndex*, const QByteArray&, std::uint32_t) override { return {}; }

    std::atomic<int> processed{0};
};

QList<QImage> Images(std::initializer_list<int> widths)
{
    QList<QImage> images;
    for (const int width : widths)
        images.append(QImage(width, 4, QImage::Format_RGB32));
    return images;
}

TEST(ParallelFacesBatch, GivesEachImagesFacesInOrderAndItsFailureInItsPlace)
{
    MarkingFaces first;
    MarkingFaces second;
    MarkingFaces third;
    ParallelFacesBatch batch({&first, &second, &third}, Images({9, 3, 13, 7, 1, 8}), MinFaceSize());
    for (const int width : {9, 3}) {
        const QList<Face> faces = batch.next();
        ASSERT_EQ(faces.size(), 1);
        EXPECT_EQ(faces.front().captureX, width);
    }
    EXPECT_THROW(batch.next(), std::runtime_error);
    for (const int width : {7, 1, 8})
        EXPECT_EQ(batch.next().value(0).captureX, width);
    EXPECT_EQ(first.processed + second.processed + third.processed, 6);
}

TEST(ParallelFacesBatch, GoingEarlyStartsNoFurtherImage)
{
    MarkingFaces only;
    {
        ParallelFacesBatch batch({&only}, Images({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}), MinFaceSize());
        EXPECT_EQ(batch.next().value(0).captureX, 4);
    }
    const int processed = only.processed;
    // The image taken, and at most the one its thread had begun meanwhile.
    EXPECT_LE(processed, 2);
    QThread::msleep(50);
    EXPECT_EQ(only.processed, processed);
}

} // namespace
