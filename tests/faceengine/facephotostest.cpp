// The engine over dlib and OpenCV on real photographs: the faces it finds, what it makes of
// them, and how templates of the same and of other people compare.

#include "faceengine/facephotos.h"

#include "document/groupnames/face.h"
#include "document/settings/optionsvariables.h"
#include "faceengine/facesdlib.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

namespace {

// Runs the real engine over the system's models. The service maker is installed once for the suite
// and cleared after it, so that other suites in the program do not inherit it, while each test
// gets an engine of its own.
class FacePhotosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseSystemFaceModels(); }
    static void TearDownTestSuite() { SetFaceServiceMaker({}); }

    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests need not check for
        // the photographs themselves.
        if (!HaveFacePhotos())
            GTEST_SKIP() << "No face photographs in " << FacePhotosFolder().toStdString() << " (scripts/facephotos)";
    }

    Faces_Dlib m_engine;
};

// A coordinate that is not a number counts as a landmark that was never set; one such point is
// enough to fail the face.
bool AllSet(const Face& face)
{
    for (const QPointF& point : Face::toPointList(face.landmarks))
        if (std::isnan(point.x()) || std::isnan(point.y()))
            return false;
    return true;
}

struct PhotoCase {
    const char* name;
    const char* file;
    int faces;
};

class PhotoTest : public FacePhotosTest, public ::testing::WithParamInterface<PhotoCase> {};

TEST_P(PhotoTest, FindsEachFaceWithLandmarksAndOpenEyes)
{
    // The second argument is the smallest face to look for: kind 0 means pixels, here 30.
    const QList<Face> faces = m_engine.process(LoadFacePhoto(GetParam().file), {0, 30});
    // Stops here on a wrong count, since the checks below would pass without testing anything on
    // an empty list.
    ASSERT_EQ(faces.size(), GetParam().faces);
    for (const Face& face : faces) {
        EXPECT_TRUE(AllSet(face));
        EXPECT_EQ(face.leftEye.state, 1);
        EXPECT_EQ(face.rightEye.state, 1);
        EXPECT_EQ(face.templateType, m_engine.templateType());
        EXPECT_FALSE(face.templateValue.isEmpty());
        // The width is a fraction of the image's width, so any real face has one above zero.
        EXPECT_GT(face.captureCX, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Photos, PhotoTest,
                         ::testing::Values(PhotoCase{"Swapped", "face_swapped.jpg", 1},
                                           PhotoCase{"Detection", "faceDetection.png", 1},
                                           PhotoCase{"Julia", "julia_facedetect_sample.jpg", 1},
                                           PhotoCase{"Group", "facereg.jpg", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FacePhotosTest, AFrontalFaceHasSmallAnglesThatTurnWithAMirror)
{
    const QList<Face> faces = m_engine.process(LoadFacePhoto("face_swapped.jpg"), {0, 30});
    ASSERT_EQ(faces.size(), 1);
    // The bounds leave room for a head that is not quite straight. For the roll, which is a
    // fraction of a full turn, 0.05 is 18 degrees.
    EXPECT_LT(std::abs(faces[0].yaw), 0.05) << faces[0].yaw;
    EXPECT_LT(std::abs(faces[0].pitch), 0.05) << faces[0].pitch;
    EXPECT_LT(std::abs(faces[0].roll), 0.05) << faces[0].roll;
    // Mirrored, the head turns the other way by as much.
    const QList<Face> mirrored = m_engine.process(LoadFacePhoto("face_swapped.jpg").mirrored(true, false), {0, 30});
    ASSERT_EQ(mirrored.size(), 1);
    // A mirror swaps left and right, so yaw and roll change sign, while pitch, the nod up or down,
    // stays the same.
    EXPECT_NEAR(mirrored[0].yaw, -faces[0].yaw, 0.01);
    EXPECT_NEAR(mirrored[0].roll, -faces[0].roll, 0.01);
    EXPECT_NEAR(mirrored[0].pitch, faces[0].pitch, 0.01);
}

// Turned clockwise on the image (Qt's positive angle, y pointing down), the head rolls
// clockwise by as much.
class RollTest : public FacePhotosTest, public ::testing::WithParamInterface<double> {};

TEST_P(RollTest, AFaceTurnedOnTheImageRollsByTheTurn)
{
    const QImage photo = LoadFacePhoto("face_swapped.jpg");
    // The turned image grows to hold the whole photograph, so the face is not cut off at the
    // edges.
    QImage turned = photo.transformed(QTransform().rotate(GetParam()), Qt::SmoothTransformation);
    const QList<Face> faces = m_engine.process(turned, {0, 30});
    ASSERT_EQ(faces.size(), 1);
    // Degrees become a fraction of a full turn: 15 gives 15 / 360, about 0.042. The tolerance of
    // 0.01 is 3.6 degrees, small enough to catch a roll of the wrong sign.
    EXPECT_NEAR(faces[0].roll, GetParam() / 360.0, 0.01);
    EXPECT_LT(std::abs(faces[0].yaw), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Turns, RollTest, ::testing::Values(-15.0, 15.0),
                         [](const auto& info) { return info.param < 0 ? std::string("Anticlockwise") : std::string("Clockwise"); });

// The lower thresholds of the detection commands keep every face the higher ones keep, each
// with a score at least the threshold.
TEST_F(FacePhotosTest, LowerScoreThresholdsKeepEverMoreFaces)
{
    const QImage photo = LoadFacePhoto("facereg.jpg");
    int kept = 0;
    // Runs from the strictest threshold to the loosest, which is what lets each count be compared
    // with the one before.
    for (const double threshold : {0.6, 0.5, 0.4}) {
        // Must be set before the capturer is made, because a new capturer takes its threshold from
        // these options.
        GetOptionsVariables().FaceCaptureScoreThreshold = threshold;
        const SdkCreateResult<facesdk::Capturer> capturer = CreateCapturer();
        ASSERT_TRUE(capturer.object);
        // The capturer is used here without the engine, which would otherwise set the minimum
        // size.
        capturer.object->setParameter("min_size", 30);
        const std::vector<facesdk::RawSamplePtr> samples = capturer.object->capture(PackedRgb(photo));
        EXPECT_GE(static_cast<int>(samples.size()), kept) << threshold;
        kept = static_cast<int>(samples.size());
        for (const facesdk::RawSamplePtr& sample : samples)
            EXPECT_GE(sample->getScore(), threshold);
    }
    // The options are global to the program, so they go back to their defaults for the tests that
    // follow.
    GetOptionsVariables() = OptionsVariables();
    // By now the count is that of the loosest threshold, 0.4, and it must cover at least the four
    // faces the group photograph is known to hold.
    EXPECT_GE(kept, 4);
}

TEST_F(FacePhotosTest, ATilingGivesExactlyItsFaces)
{
    const FaceTiling tiling = TileFacePhotos(QSize(2400, 1600));
    const QList<Face> faces = m_engine.process(tiling.image, {0, 50});
    // Equal counts, together with the removal of each matched cell below, make the match one to
    // one: no cell is left empty and none is used twice.
    ASSERT_EQ(faces.size(), tiling.cells.size());
    QList<QRect> unmatched = tiling.cells;
    for (const Face& face : faces) {
        // The capture position is the centre of the face as a fraction of the image, so it is
        // scaled back to pixels. A face at 0.5 across a width of 2400 lies at 1200.
        const QPoint centre(static_cast<int>(face.captureX * tiling.image.width()),
                            static_cast<int>(face.captureY * tiling.image.height()));
        const auto cell = std::find_if(unmatched.begin(), unmatched.end(), [&](const QRect& r) { return r.contains(centre); });
        ASSERT_NE(cell, unmatched.end()) << "a face at " << centre.x() << ", " << centre.y() << " in no cell of its own";
        // A second face in the same cell would now find no cell and fail the test.
        unmatched.erase(cell);
    }
}

// Gives an empty template unless the image holds exactly one face, so a missed or an extra face
// shows up as an empty value and not as a comparison with the wrong person.
QByteArray OnlyTemplate(Faces& engine, const QImage& image)
{
    const QList<Face> faces = engine.process(image, {0, 30});
    return faces.size() == 1 ? faces[0].templateValue : QByteArray();
}

TEST_F(FacePhotosTest, TheSameFaceAtTwoScalesVerifiesAndOthersDoNot)
{
    const QImage swapped = LoadFacePhoto("face_swapped.jpg");
    const QByteArray full = OnlyTemplate(m_engine, swapped);
    const QByteArray small = OnlyTemplate(m_engine, swapped.scaledToWidth(220, Qt::SmoothTransformation));
    ASSERT_FALSE(full.isEmpty());
    ASSERT_FALSE(small.isEmpty());
    // The same limit of 0.9 serves both ways: the same face must reach it, and every other face
    // must stay below it, whichever of the two scales it is compared with.
    EXPECT_GE(m_engine.verify(full, small), 0.9);
    for (const LabelledTemplate& other : OtherFaceTemplates(m_engine)) {
        EXPECT_LT(m_engine.verify(full, other.faceTemplate), 0.9) << other.label.toStdString();
        EXPECT_LT(m_engine.verify(small, other.faceTemplate), 0.9) << other.label.toStdString();
    }
}

// Recognition cuts each face out of a group photo by the box its landmarks give, which ends
// close around the face: the face in that cut must make nearly the template of the whole
// photograph, or a face would hardly match the portrait it was taken from.
TEST_F(FacePhotosTest, AFaceCutOutByItsBoxKeepsItsTemplate)
{
    for (const char* file : {"face_swapped.jpg", "astronaut.png"}) {
        SCOPED_TRACE(file);
        const QImage photo = LoadFacePhoto(file);
        const QList<Face> faces = m_engine.process(photo, {0, 30});
        ASSERT_EQ(faces.size(), 1);
        const FaceBox box = FaceBoxFromLandmarks(faces[0]);
        // The box is given by its centre and size as fractions of the photograph, while QRect
        // wants the top left corner in pixels. With x = 0.5 and cx = 0.2 in a photograph 1000
        // wide, the cut starts at 400 and is 200 wide.
        const QRect cut(int(photo.width() * (box.x - box.cx / 2)), int(photo.height() * (box.y - box.cy / 2)),
                        int(photo.width() * box.cx), int(photo.height() * box.cy));
        // The cut has no margin beyond the box, so the detector must find the face again with very
        // little around it.
        const QList<Face> inCut = m_engine.process(photo.copy(cut), {0, 50});
        ASSERT_EQ(inCut.size(), 1);
        EXPECT_GE(m_engine.verify(faces[0].templateValue, inCut[0].templateValue), 0.955);
    }
}

TEST_F(FacePhotosTest, ASearchFindsTheRightLabelFirst)
{
    const QImage swapped = LoadFacePhoto("face_swapped.jpg");
    const QSharedPointer<Faces::TemplateIndex> index = m_engine.createIndex();
    for (const LabelledTemplate& other : OtherFaceTemplates(m_engine))
        index->add(other.label, other.faceTemplate);
    // Added last, so that coming first in the search is owed to the score and not to the order of
    // adding.
    index->add("swapped", OnlyTemplate(m_engine, swapped));
    // The last argument is the rank, counted from 0 for the best match. The face searched for
    // comes from the smaller copy, so it is not simply the indexed template again.
    const FaceMatch best = m_engine.search(index.data(), OnlyTemplate(m_engine, swapped.scaledToWidth(220, Qt::SmoothTransformation)), 0);
    EXPECT_EQ(best.label, "swapped");
    EXPECT_GE(best.score, 0.9);
    const FaceMatch second = m_engine.search(index.data(), OnlyTemplate(m_engine, swapped.scaledToWidth(220, Qt::SmoothTransformation)), 1);
    // Each label was added once, so the next rank must belong to somebody else and score lower.
    EXPECT_NE(second.label, "swapped");
    EXPECT_LT(second.score, best.score);
}

} // namespace
