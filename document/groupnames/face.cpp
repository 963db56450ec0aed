/*
 * Converts face landmarks to and from JSON and a flat point list, packs an eye estimate into one
 * signed number, and works out a face box and a crown point from landmarks. Not-a-number
 * coordinates stand for an unset point throughout: triples leave such points out of the JSON,
 * reading restores them for absent keys, and the geometry lets them carry through its arithmetic
 * into the result. The functions share no changing state.
 */
#include "document/groupnames/face.h"

#include <QLatin1String>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One not-a-number coordinate is enough to make a point unset. A comparison with UnsetFacePoint
// would not do, as not-a-number equals nothing, itself included.
bool IsSet(const QPointF& point)
{
    return !std::isnan(point.x()) && !std::isnan(point.y());
}

QJsonObject PointObject(const QPointF& point)
{
    QJsonObject object;
    object.insert(QLatin1String("x"), point.x());
    object.insert(QLatin1String("y"), point.y());
    return object;
}

QJsonObject TripleObject(const FaceLandmarkTriple& triple)
{
    QJsonObject object;
    const std::array<std::pair<const char*, const QPointF*>, 3> members{
        {{"p", &triple.p}, {"p1", &triple.p1}, {"p2", &triple.p2}}};
    for (const auto& [key, point] : members) {
        if (IsSet(*point))
            object.insert(QLatin1String(key), PointObject(*point));
    }
    return object;
}

QPointF ReadPoint(const QJsonValue& value)
{
    // A missing key arrives as an undefined value, which is no object, so the points TripleObject
    // left out come back unset.
    if (!value.isObject())
        return UnsetFacePoint();
    const QJsonObject object = value.toObject();
    return QPointF(object.value(QLatin1String("x")).toDouble(0.0), object.value(QLatin1String("y")).toDouble(0.0));
}

FaceLandmarkTriple ReadTriple(const QJsonValue& value)
{
    FaceLandmarkTriple triple;
    if (!value.isObject())
        return triple;
    const QJsonObject object = value.toObject();
    triple.p = ReadPoint(object.value(QLatin1String("p")));
    triple.p1 = ReadPoint(object.value(QLatin1String("p1")));
    triple.p2 = ReadPoint(object.value(QLatin1String("p2")));
    return triple;
}

// The members in point-list order, for the two list conversions to walk alike.
template <class Landmarks>
auto PointMembers(Landmarks& l)
{
    // Indexes 0 to 11 are the eye and brow triples, 12 and 13 the ear lobes, 14 to 19 nose and
    // mouth, 20 the chin. A const argument gives pointers to read through, a mutable one pointers
    // to write through; they point into the argument, which must outlive them.
    return std::array{&l.le.p, &l.le.p1, &l.le.p2, &l.re.p, &l.re.p1, &l.re.p2, &l.leb.p, &l.leb.p1,
                      &l.leb.p2, &l.reb.p, &l.reb.p1, &l.reb.p2, &l.lel, &l.rel, &l.n.p, &l.n.p1,
                      &l.n.p2, &l.m.p, &l.m.p1, &l.m.p2, &l.c};
}

} // namespace

QPointF UnsetFacePoint()
{
    return QPointF(kNaN, kNaN);
}

std::optional<double> EyeEstimateToNumber(const EyeEstimate& estimate)
{
    // The sign carries the state, so the score must not be negative: closed with 0.8 becomes -0.8.
    // Closed with 0 becomes -0.0, which equals 0 and reads back as not estimated.
    switch (estimate.state) {
    case 1:
        return estimate.score;
    case 0:
        return -estimate.score;
    default:
        return std::nullopt;
    }
}

EyeEstimate EyeEstimateFromNumber(std::optional<double> number)
{
    if (!number || *number == 0.0)
        return EyeEstimate{};
    return *number > 0.0 ? EyeEstimate{1, *number} : EyeEstimate{0, -*number};
}

// Every triple gets its key; one with no point set is written as an empty object, which reads back
// as three unset points.
QJsonObject Face::toVariantMap(const FaceLandmarks& landmarks)
{
    QJsonObject object;
    object.insert(QLatin1String("le"), TripleObject(landmarks.le));
    object.insert(QLatin1String("re"), TripleObject(landmarks.re));
    object.insert(QLatin1String("leb"), TripleObject(landmarks.leb));
    object.insert(QLatin1String("reb"), TripleObject(landmarks.reb));
    object.insert(QLatin1String("lel"), PointObject(landmarks.lel));
    object.insert(QLatin1String("rel"), PointObject(landmarks.rel));
    object.insert(QLatin1String("n"), TripleObject(landmarks.n));
    object.insert(QLatin1String("m"), TripleObject(landmarks.m));
    object.insert(QLatin1String("c"), PointObject(landmarks.c));
    return object;
}

FaceLandmarks Face::fromVariantMap(const QJsonValue& value)
{
    FaceLandmarks landmarks;
    if (!value.isObject())
        return landmarks;
    const QJsonObject object = value.toObject();
    landmarks.le = ReadTriple(object.value(QLatin1String("le")));
    landmarks.re = ReadTriple(object.value(QLatin1String("re")));
    landmarks.leb = ReadTriple(object.value(QLatin1String("leb")));
    landmarks.reb = ReadTriple(object.value(QLatin1String("reb")));
    landmarks.lel = ReadPoint(object.value(QLatin1String("lel")));
    landmarks.rel = ReadPoint(object.value(QLatin1String("rel")));
    landmarks.n = ReadTriple(object.value(QLatin1String("n")));
    landmarks.m = ReadTriple(object.value(QLatin1String("m")));
    landmarks.c = ReadPoint(object.value(QLatin1String("c")));
    return landmarks;
}

QList<QPointF> Face::toPointList(const FaceLandmarks& landmarks)
{
    QList<QPointF> points;
    for (const QPointF* point : PointMembers(landmarks))
        points.append(*point);
    return points;
}

FaceLandmarks Face::fromPointList(const QList<QPointF>& points)
{
    FaceLandmarks landmarks;
    int index = 0;
    for (QPointF* member : PointMembers(landmarks)) {
        // A list of 14 points fills the members up to the right ear lobe and leaves nose, mouth
        // and chin unset.
        if (index == points.size())
            break;
        *member = points.at(index++);
    }
    return landmarks;
}

FaceBox FaceBoxFromLandmarks(const Face& face)
{
    const FaceLandmarks& l = face.landmarks;
    const double k = std::cos(2.0 * std::numbers::pi * face.pitch);
    // The top lies 1.3 times the chin-to-eye height above the chin, divided by the cosine of the
    // pitch. With the chin at 0.2, the eyes at -0.1 and no pitch it is 0.2 - 0.3 * 1.3 = -0.19.
    const double top = k == 0.0 ? kNaN : l.c.y() - (l.c.y() - (l.le.p.y() + l.re.p.y()) / 2.0) * 1.3 / k;
    FaceBox box;
    // Landmarks are offsets from the old box's centre, so captureX and captureY turn the midpoints
    // into image fractions.
    box.x = face.captureX + l.lel.x() + (l.rel.x() - l.lel.x()) / 2.0;
    box.y = face.captureY + top + (l.c.y() - top) / 2.0;
    // The factor is 1.3 for a face seen from the front and 1.1 at a quarter turn: lobes 0.2 apart
    // give a width of 0.26 or 0.22.
    box.cx = (1.1 + 0.2 * std::cos(2.0 * std::numbers::pi * face.yaw)) * (l.rel.x() - l.lel.x());
    box.cy = 1.2 * (l.c.y() - top);
    return box;
}

// The result stays relative to the face box's centre. With the chin at y 0.2, the eyes at -0.1 and
// angle 0, the crown is at 0.2 - 2 * 0.3 = -0.4.
QPointF FaceHeadTop(const FaceLandmarks& l, double angle)
{
    const double k = std::cos(2.0 * std::numbers::pi * angle);
    if (k == 0.0)
        return UnsetFacePoint();
    const double x = l.c.x() - 2.0 * (l.c.x() - (l.le.p.x() + (l.re.p.x() - l.le.p.x()) / 2.0)) / k;
    const double y = l.c.y() - 2.0 * (l.c.y() - (l.le.p.y() + l.re.p.y()) / 2.0) / k;
    return QPointF(x, y);
}
