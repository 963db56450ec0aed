/*
 * Filters, converts and repositions lists of detected faces. Each list function builds a new list
 * in the input's order and leaves the input unchanged, so callers must use the returned one.
 * Template conversion in both directions shares one loop, and removal by rectangle relies on
 * SameFaceBox to tolerate tiny floating-point differences.
 */
#include "document/images/imagefaces.h"

#include "document/images/facetemplates.h"

#include <QSize>

#include <algorithm>
#include <cmath>

namespace {

bool WithinLimit(double angle, double limit)
{
    // A limit of zero or less switches the check off. Otherwise the bound is exclusive: with limit
    // 30, -29.9 passes and 30 does not.
    return limit <= 0 || std::fabs(angle) < limit;
}

bool NearlyEqual(double a, double b)
{
    // The tolerance is relative to the larger value, about 5e-13 near 0.5. Against zero it
    // therefore shrinks with the other value, and only an exact zero matches.
    return a == b || std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

double RoundToTenThousandths(double value)
{
    return RoundToDecimals(value, 4);
}

template <class Transform>
ImageFaceList WithTemplates(const ImageFaceList& faces, Transform transform)
{
    ImageFaceList result;
    result.reserve(faces.size());
    // The face is copied on purpose, as its template is overwritten below; type and value are
    // replaced together because the transform may change both.
    for (Face face : faces) {
        const FaceTemplate changed = transform(FaceTemplate{face.templateType, face.templateValue});
        face.templateType = changed.type;
        face.templateValue = changed.value;
        result.append(face);
    }
    return result;
}

} // namespace

ImageFaceList FilterFacesByAngle(const ImageFaceList& faces, const FaceCaptureLimits& limits)
{
    ImageFaceList kept;
    for (const Face& face : faces) {
        if (WithinLimit(face.pitch, limits.maxPitch) && WithinLimit(face.yaw, limits.maxYaw)
            && WithinLimit(face.roll, limits.maxRoll))
            kept.append(face);
    }
    return kept;
}

ImageFaceList EncodeFaceTemplates(const ImageFaceList& faces)
{
    return WithTemplates(faces, EncodeFaceTemplate);
}

ImageFaceList DecodeFaceTemplates(const ImageFaceList& faces)
{
    return WithTemplates(faces, DecodeFaceTemplate);
}

bool SameFaceBox(const FaceBox& a, const FaceBox& b)
{
    return NearlyEqual(a.x, b.x) && NearlyEqual(a.y, b.y) && NearlyEqual(a.cx, b.cx) && NearlyEqual(a.cy, b.cy);
}

ImageFaceList RemoveFaceByRect(const ImageFaceList& faces, const FaceBox& box)
{
    ImageFaceList kept;
    for (const Face& face : faces) {
        // Every face with a matching box is dropped, duplicates included; without a match the
        // whole list comes back.
        if (!SameFaceBox({face.captureX, face.captureY, face.captureCX, face.captureCY}, box))
            kept.append(face);
    }
    return kept;
}

ImageFaceList MapFacesToImage(const ImageFaceList& faces, const QRect& part, const QSize& imageSize)
{
    // Face coordinates are fractions of the part and become fractions of the whole image, whose
    // sides must not be zero. With an image 1000 wide and a part 500 wide at left 200, the ratio
    // is 0.5 and the offset 0.2, so captureX 0.4 stays 0.4 and captureCX 0.3 becomes 0.15.
    const double ratioX = static_cast<double>(part.width()) / imageSize.width();
    const double ratioY = static_cast<double>(part.height()) / imageSize.height();
    const double offsetX = static_cast<double>(part.left()) / imageSize.width();
    const double offsetY = static_cast<double>(part.top()) / imageSize.height();
    ImageFaceList mapped;
    mapped.reserve(faces.size());
    for (Face face : faces) {
        face.captureX = RoundToTenThousandths(offsetX + face.captureX * ratioX);
        face.captureY = RoundToTenThousandths(offsetY + face.captureY * ratioY);
        face.captureCX = RoundToTenThousandths(face.captureCX * ratioX);
        face.captureCY = RoundToTenThousandths(face.captureCY * ratioY);
        QList<QPointF> points = Face::toPointList(face.landmarks);
        // Landmarks take the ratios only, with neither the offset nor the rounding.
        for (QPointF& point : points)
            point = QPointF(point.x() * ratioX, point.y() * ratioY);
        face.landmarks = Face::fromPointList(points);
        mapped.append(face);
    }
    return mapped;
}

double RoundToDecimals(double value, int decimals)
{
    const double unit = std::pow(10.0, decimals);
    // std::round takes halves away from zero; with 4 decimals 0.12346 scales to 1234.6 and gives
    // 0.1235.
    return std::round(value * unit) / unit;
}
