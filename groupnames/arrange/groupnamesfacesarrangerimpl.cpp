#include "groupnames/arrange/groupnamesfacesarrangerimpl.h"

#include "groupnames/arrange/facedistances.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

using Links = std::map<int, int>; // face -> its right neighbour

// One pass at a fixed distance limit and angle tolerance over the faces still without a left
// neighbour. A face that loses its left neighbour to a closer face joins the end of the list,
// so it gets another chance in the same pass.
void LinkPass(const QList<Face>& faces, const FaceDistances& distances, double maxDist, double tol,
              QList<int>& remaining, Links& next)
{
    int k = 0;
    while (k < remaining.size()) {
        const int a = remaining.at(k);
        int best = -1;
        double bestDistance = std::numeric_limits<double>::max();
        for (int i = 0; i < faces.size(); ++i) {
            if (i == a || faces.at(i).captureX > faces.at(a).captureX)
                continue;
            const FaceMeasure pair = distances.measure(faces.at(i), faces.at(a));
            if (pair.distance <= maxDist && std::abs(pair.angle) <= tol && pair.distance < bestDistance) {
                best = i;
                bestDistance = pair.distance;
            }
        }
        if (best < 0) {
            ++k;
            continue;
        }
        const auto taken = next.find(best);
        if (taken != next.end()) {
            const int c = taken->second;
            if (distances.measure(faces.at(best), faces.at(c)).distance
                <= distances.measure(faces.at(best), faces.at(a)).distance) {
                ++k;
                continue;
            }
            remaining.append(c);
        }
        next[best] = a;
        remaining.removeAt(k);
    }
}

double MeanY(const QList<Face>& row)
{
    double sum = 0.0;
    for (const Face& face : row)
        sum += face.captureY;
    return sum / row.size();
}

} // namespace

QList<QList<Face>> GroupNamesFacesArrangerImpl::arrange(const QList<Face>& faces) const
{
    if (faces.isEmpty())
        return {};
    const FaceDistances distances(faces);
    const double m = distances.meanDistance();
    QList<int> remaining;
    for (int i = 0; i < faces.size(); ++i)
        remaining.append(i);
    Links next;
    // The limit grows in steps of half the mean, so it must be a positive finite step; faces
    // whose pairs mostly coincide give a mean of 0 or less and would never leave the loop.
    if (faces.size() >= 2 && m > 0.0 && std::isfinite(m * 10.0)) {
        for (double tol = 0.0; tol <= 0.1; tol += 0.01) {
            for (double maxDist = m * 0.5; maxDist <= m * 10.0; maxDist += m * 0.5)
                LinkPass(faces, distances, maxDist, tol, remaining, next);
        }
    }

    QSet<int> rightNeighbours;
    for (const auto& link : next)
        rightNeighbours.insert(link.second);
    QSet<int> placed;
    QList<QList<Face>> rows;
    const auto collect = [&](int start) {
        QList<Face> row;
        for (int face = start; face != -1 && !placed.contains(face);) {
            placed.insert(face);
            row.append(faces.at(face));
            const auto link = next.find(face);
            face = link == next.end() ? -1 : link->second;
        }
        rows.append(row);
    };
    for (int i = 0; i < faces.size(); ++i) {
        if (!rightNeighbours.contains(i))
            collect(i);
    }
    // Coinciding faces can link into a closed ring, which has no start: open each ring at its
    // first face so that no face is left out.
    for (int i = 0; i < faces.size(); ++i) {
        if (!placed.contains(i))
            collect(i);
    }

    std::sort(rows.begin(), rows.end(),
              [](const QList<Face>& a, const QList<Face>& b) { return MeanY(a) < MeanY(b); });
    return rows;
}
