#include "document/groupnames/face.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

bool IsUnset(const QPointF& point)
{
    return std::isnan(point.x()) && std::isnan(point.y());
}

int UnsetCount(const FaceLandmarks& landmarks)
{
    int unset = 0;
    for (const QPointF& point : Face::toPointList(landmarks))
        unset += IsUnset(point) ? 1 : 0;
    return unset;
}

// Landmarks whose points are all set and all different.
FaceLandmarks NumberedLandmarks()
{
    QList<QPointF> points;
    for (int i = 0; i < 21; ++i)
        points.append(QPointF(i / 100.0, -i / 50.0));
    return Face::fromPointList(points);
}

TEST(FaceRecord, DefaultHasNoTemplateNoBoxUnsetLandmarksAndUnestimatedEyes)
{
    const Face face;
    EXPECT_EQ(face.templateType, 0);
    EXPECT_TRUE(face.templateValue.isEmpty());
    EXPECT_EQ(face.captureCX, 0.0);
    EXPECT_EQ(UnsetCount(face.landmarks), 21);
    EXPECT_EQ(face.leftEye.state, -1);
    EXPECT_EQ(face.rightEye.score, 0.0);
}

TEST(FaceLandmarkObject, DefaultWritesUnsetSinglePointsAndEmptyTriplesAndReadsBackUnset)
{
    const QJsonObject object = Face::toVariantMap(FaceLandmarks());
    EXPECT_EQ(object.keys().size(), 9);
    for (const char* triple : {"le", "re", "leb", "reb", "n", "m"})
        EXPECT_TRUE(object.value(QLatin1String(triple)).toObject().isEmpty()) << triple;
    for (const char* single : {"lel", "rel", "c"})
        EXPECT_TRUE(std::isnan(object.value(QLatin1String(single)).toObject().value(QLatin1String("x")).toDouble()))
            << single;
    EXPECT_EQ(UnsetCount(Face::fromVariantMap(object)), 21);
}

TEST(FaceLandmarkObject, SetPointsSurviveAndMissingMembersReadUnset)
{
    const FaceLandmarks stored = NumberedLandmarks();
    QJsonObject object = Face::toVariantMap(stored);
    object.remove(QLatin1String("m"));
    const FaceLandmarks read = Face::fromVariantMap(object);
    EXPECT_EQ(UnsetCount(read), 3);
    EXPECT_TRUE(IsUnset(read.m.p) && IsUnset(read.m.p1) && IsUnset(read.m.p2));
    EXPECT_EQ(read.le.p1, stored.le.p1);
    EXPECT_EQ(read.c, stored.c);
    EXPECT_EQ(read.n.p2, stored.n.p2);
}

TEST(FaceLandmarkObject, UnusableInputGivesUnsetOrZeroCoordinates)
{
    EXPECT_EQ(UnsetCount(Face::fromVariantMap(QJsonValue(3))), 21);
    const QJsonObject object = QJsonDocument::fromJson(R"({"c": {"x": 0.25}, "lel": 7, "le": {"p": {"y": "a"}}})").object();
    const FaceLandmarks read = Face::fromVariantMap(object);
    EXPECT_EQ(read.c, QPointF(0.25, 0.0));
    EXPECT_TRUE(IsUnset(read.lel));
    EXPECT_EQ(read.le.p, QPointF(0.0, 0.0));
    EXPECT_TRUE(IsUnset(read.le.p1));
}

TEST(FacePointList, RoundTripsAndShortListsLeaveTheRestUnset)
{
    const FaceLandmarks landmarks = NumberedLandmarks();
    EXPECT_EQ(Face::toPointList(Face::fromPointList(Face::toPointList(landmarks))), Face::toPointList(landmarks));
    EXPECT_EQ(UnsetCount(Face::fromPointList({})), 21);

    const FaceLandmarks fourteen = Face::fromPointList(Face::toPointList(landmarks).mid(0, 14));
    EXPECT_EQ(fourteen.rel, landmarks.rel);
    EXPECT_EQ(fourteen.reb.p2, landmarks.reb.p2);
    EXPECT_TRUE(IsUnset(fourteen.n.p) && IsUnset(fourteen.m.p2) && IsUnset(fourteen.c));
}

TEST(FaceGeometry, BoxFromLandmarksSpansEarLobesAndChinToAboveTheEyes)
{
    Face face;
    face.captureX = 0.5;
    face.captureY = 0.5;
    face.landmarks.c = QPointF(0.0, 0.2);
    face.landmarks.le.p = QPointF(-0.05, -0.1);
    face.landmarks.re.p = QPointF(0.05, -0.1);
    face.landmarks.lel = QPointF(-0.15, 0.0);
    face.landmarks.rel = QPointF(0.15, 0.0);
    const FaceBox box = FaceBoxFromLandmarks(face);
    EXPECT_NEAR(box.x, 0.5, 1e-12);
    EXPECT_NEAR(box.y, 0.505, 1e-12);
    EXPECT_NEAR(box.cx, 0.39, 1e-12);
    EXPECT_NEAR(box.cy, 0.468, 1e-12);
    EXPECT_TRUE(std::isnan(FaceBoxFromLandmarks(Face()).x));
}

TEST(FaceGeometry, HeadTopLiesTwiceTheChinToEyesDistanceAboveTheChin)
{
    FaceLandmarks landmarks;
    landmarks.c = QPointF(0.0, 0.2);
    landmarks.le.p = QPointF(-0.05, -0.1);
    landmarks.re.p = QPointF(0.05, -0.1);
    const QPointF top = FaceHeadTop(landmarks, 0.0);
    EXPECT_NEAR(top.x(), 0.0, 1e-12);
    EXPECT_NEAR(top.y(), -0.4, 1e-12);
    // Tilted by a sixth of a turn, the distance doubles.
    EXPECT_NEAR(FaceHeadTop(landmarks, 1.0 / 6.0).y(), -1.0, 1e-12);
}

TEST(EyeEstimateNumber, SignCarriesTheStateAndZeroReadsAsNotEstimated)
{
    EXPECT_EQ(EyeEstimateToNumber({1, 0.75}), std::optional<double>(0.75));
    EXPECT_EQ(EyeEstimateToNumber({0, 0.5}), std::optional<double>(-0.5));
    EXPECT_EQ(EyeEstimateToNumber({-1, 0.5}), std::nullopt);
    EXPECT_EQ(EyeEstimateFromNumber(-0.5).state, 0);
    EXPECT_EQ(EyeEstimateFromNumber(-0.5).score, 0.5);
    EXPECT_EQ(EyeEstimateFromNumber(0.75).state, 1);
    EXPECT_EQ(EyeEstimateFromNumber(std::nullopt).state, -1);
    const EyeEstimate openWithoutScore = EyeEstimateFromNumber(EyeEstimateToNumber({1, 0.0}));
    EXPECT_EQ(openWithoutScore.state, -1);
}

} // namespace
