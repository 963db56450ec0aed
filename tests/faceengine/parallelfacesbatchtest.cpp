// A batch processed ahead on several engines gives each picture's faces in the order the
// pictures were added, throws a picture's failure when that picture is taken, makes no more
// pictures ahead than it may hold, and going early starts no further picture.

#include "faceengine/parallelfacesbatch.h"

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

// Adds a picture of each width; made counts the pictures made.
void Add(ParallelFacesBatch& batch, std::initializer_list<int> widths, std::atomic<int>* made = nullptr)
{
    for (const int width : widths) {
        batch.add([width, made] {
            if (made)
                ++*made;
            return QImage(width, 4, QImage::Format_RGB32);
        });
    }
}

TEST(ParallelFacesBatch, GivesEachImagesFacesInOrderAndItsFailureInItsPlace)
{
    MarkingFaces first;
    MarkingFaces second;
    MarkingFaces third;
    ParallelFacesBatch batch({&first, &second, &third}, MinFaceSize(), 6);
    Add(batch, {9, 3, 13});
    for (const int width : {9, 3}) {
        const Faces::PictureFaces found = batch.next();
        ASSERT_EQ(found.faces.size(), 1);
        EXPECT_EQ(found.faces.front().captureX, width);
        EXPECT_EQ(found.picture.width(), width);
    }
    EXPECT_THROW(batch.next(), std::runtime_error);
    Add(batch, {7, 1, 8});
    for (const int width : {7, 1, 8})
        EXPECT_EQ(batch.next().faces.value(0).captureX, width);
    EXPECT_EQ(first.processed + second.processed + third.processed, 6);
}

TEST(ParallelFacesBatch, GoingEarlyStartsNoFurtherImage)
{
    MarkingFaces only;
    {
        ParallelFacesBatch batch({&only}, MinFaceSize(), 20);
        Add(batch, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
        EXPECT_EQ(batch.next().faces.value(0).captureX, 4);
    }
    const int processed = only.processed;
    // The image taken, and at most the one its thread had begun meanwhile.
    EXPECT_LE(processed, 2);
    QThread::msleep(50);
    EXPECT_EQ(only.processed, processed);
}

TEST(ParallelFacesBatch, MakesNoMorePicturesAheadThanItMayHold)
{
    MarkingFaces first;
    MarkingFaces second;
    MarkingFaces third;
    std::atomic<int> made{0};
    ParallelFacesBatch batch({&first, &second, &third}, MinFaceSize(), 2);
    Add(batch, {5, 6, 7, 8, 9}, &made);
    QThread::msleep(50);
    EXPECT_EQ(made, 2) << "two pictures are held made while none is taken";
    EXPECT_TRUE(batch.ready(1000));
    EXPECT_EQ(batch.next().picture.width(), 5);
    for (const int width : {6, 7, 8, 9}) {
        EXPECT_LE(made - (width - 5), 2);
        EXPECT_EQ(batch.next().picture.width(), width);
    }
    EXPECT_EQ(made, 5);
}

} // namespace
