#pragma once

#include "document/groupnames/face.h"

#include <QList>

#include <map>
#include <tuple>

// Distance and slope of a pair of faces, measured from its left face to its right face.
struct FaceMeasure {
    // -1 when the two centres coincide.
    double distance = -1.0;
    // In turns: 0 for a level pair, +-0.25 for one straight above the other.
    double angle = 0.0;
};

// Every pair's measure over one list of faces, worked out once, and the mean pair distance.
class FaceDistances {
public:
    explicit FaceDistances(const QList<Face>& faces);

    // The measure seen from a: the angle changes sign when a is the pair's right face. A pair
    // that was not measured reads as coinciding.
    FaceMeasure measure(const Face& a, const Face& b) const;
    // The largest double with fewer than two faces, as there is no pair.
    double meanDistance() const { return m_meanDistance; }

private:
    // Faces are told apart by their box edges: left, top, right, bottom.
    using Key = std::tuple<double, double, double, double>;
    static Key KeyOf(const Face& face);
    // True when a is the pair's left face; firstWins settles coinciding centres.
    static bool IsLeft(const Face& a, const Face& b, bool firstWins);
    static FaceMeasure Measure(const Face& left, const Face& right);

    QList<Face> m_faces;
    std::map<Key, std::map<Key, FaceMeasure>> m_measures;
    double m_meanDistance;
};
