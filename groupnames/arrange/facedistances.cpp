#include "groupnames/arrange/facedistances.h"

#include <cmath>
#include <limits>
#include <numbers>

FaceDistances::FaceDistances(const QList<Face>& faces)
    : m_faces(faces)
    , m_meanDistance(std::numeric_limits<double>::max())
{
    double sum = 0.0;
    long long pairs = 0;
    for (int i = 0; i < m_faces.size(); ++i) {
        for (int j = i + 1; j < m_faces.size(); ++j) {
            const Face& a = m_faces.at(i);
            const Face& b = m_faces.at(j);
            const bool aLeft = IsLeft(a, b, true);
            const Face& left = aLeft ? a : b;
            const Face& right = aLeft ? b : a;
            const FaceMeasure pair = Measure(left, right);
            m_measures[KeyOf(left)][KeyOf(right)] = pair;
            // A coinciding pair adds its -1 too, which pulls the mean down.
            sum += pair.distance;
            ++pairs;
        }
    }
    if (pairs > 0)
        m_meanDistance = sum / static_cast<double>(pairs);
}

FaceDistances::Key FaceDistances::KeyOf(const Face& face)
{
    return {face.captureX - face.captureCX / 2, face.captureY - face.captureCY / 2,
            face.captureX + face.captureCX / 2, face.captureY + face.captureCY / 2};
}

bool FaceDistances::IsLeft(const Face& a, const Face& b, bool firstWins)
{
    if (a.captureX != b.captureX)
        return a.captureX < b.captureX;
    if (a.captureY != b.captureY)
        return a.captureY < b.captureY;
    return firstWins;
}

FaceMeasure FaceDistances::Measure(const Face& left, const Face& right)
{
    const double dx = right.captureX - left.captureX;
    const double dy = right.captureY - left.captureY;
    if (std::abs(dx) <= 1e-12 && std::abs(dy) <= 1e-12)
        return {-1.0, 0.0};
    // atan of an infinite slope is a quarter turn, so a vertical pair needs no case of its own.
    return {std::sqrt(dx * dx + dy * dy), std::atan(dy / dx) / (2 * std::numbers::pi)};
}

FaceMeasure FaceDistances::measure(const Face& a, const Face& b) const
{
    const bool aLeft = IsLeft(a, b, true);
    const auto outer = m_measures.find(KeyOf(aLeft ? a : b));
    if (outer == m_measures.end())
        return {};
    const auto inner = outer->second.find(KeyOf(aLeft ? b : a));
    if (inner == outer->second.end())
        return {};
    FaceMeasure result = inner->second;
    if (!aLeft)
        result.angle = -result.angle;
    return result;
}
