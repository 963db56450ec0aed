#include "groupnames/editor/facelinks.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

double CentreX(const FaceLinks& links, int face)
{
    return face == -1 ? 0.0 : links.value(face).centre.x();
}

// One step of the linking walk: `from` is followed by `to` on the side `ahead`; the faces'
// old neighbours on that side let go of them first.
void Link(FaceLinks& links, int from, int to, int row, std::int32_t FaceLink::*ahead, std::int32_t FaceLink::*behind)
{
    if (from != -1) {
        FaceLink& link = links[from];
        if (link.*ahead != to) {
            if (link.*ahead != -1)
                links[link.*ahead].*behind = -1;
            link.*ahead = -1;
        }
        link.*ahead = to;
        link.row = row;
    }
    if (to != -1) {
        FaceLink& link = links[to];
        if (link.*behind != from) {
            if (link.*behind != -1)
                links[link.*behind].*ahead = -1;
            link.*behind = -1;
        }
        link.*behind = from;
        link.row = row;
    }
}

// The head of the chain through `face`. A ring has none: it is cut before `face`'s successor,
// which makes the face where the walk came round the head.
int HeadOf(FaceLinks& links, int face)
{
    QSet<int> visited{face};
    int head = face;
    while (links[head].previous != -1) {
        const int previous = links[head].previous;
        if (visited.contains(previous)) {
            links[previous].next = -1;
            links[head].previous = -1;
            break;
        }
        visited.insert(previous);
        head = previous;
    }
    return head;
}

} // namespace

void LinkDraggedFaces(FaceLinks& links, const QList<int>& dragged, int row)
{
    const int n = dragged.size();
    if (n < 2)
        return;
    const bool forward = CentreX(links, dragged.at(1)) > CentreX(links, dragged.at(0));
    for (int m = 1; m < n; ++m) {
        const int before = dragged.at(m - 1);
        const int face = dragged.at(m);
        if (forward)
            Link(links, before, face, row, &FaceLink::next, &FaceLink::previous);
        else
            Link(links, before, face, row, &FaceLink::previous, &FaceLink::next);
    }

    QSet<int> numbered;
    const int last = dragged.at(n - 1);
    if (last != -1) {
        int position = 0;
        for (int face = HeadOf(links, last); face != -1 && !numbered.contains(face); face = links[face].next) {
            numbered.insert(face);
            links[face].row = row;
            links[face].position = position++;
        }
    }
    for (auto link = links.begin(); link != links.end(); ++link) {
        if (link->row == row && !numbered.contains(link.key())) {
            link->row = -1;
            link->position = -1;
        }
    }
}

int NewRowPlace(const FaceLinks& links, int rowCount, int row)
{
    std::vector<RowMean> means(static_cast<std::size_t>(rowCount) + 1);
    for (int r = 0; r <= rowCount; ++r)
        means[static_cast<std::size_t>(r)].row = r;
    for (const FaceLink& link : links) {
        if (link.row >= 0 && link.row <= rowCount) {
            RowMean& mean = means[static_cast<std::size_t>(link.row)];
            mean.sum += link.centre.y();
            ++mean.count;
        }
    }
    std::vector<double> keys(means.size());
    double carried = -std::numeric_limits<double>::infinity();
    for (std::size_t r = 0; r < means.size(); ++r) {
        if (means[r].count > 0)
            carried = means[r].sum / means[r].count;
        keys[r] = carried;
    }
    std::vector<int> order(means.size());
    for (std::size_t r = 0; r < order.size(); ++r)
        order[r] = static_cast<int>(r);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    return static_cast<int>(std::find(order.begin(), order.end(), row) - order.begin());
}
