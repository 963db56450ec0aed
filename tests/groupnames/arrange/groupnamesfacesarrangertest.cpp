#include "groupnames/arrange/groupnamesfacesarranger.h"

#include <gtest/gtest.h>

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<int>>;

// Each face carries its input index as its template kind, so that the rows can name it.
QList<Face> Faces(const std::vector<QPointF>& centres)
{
    QList<Face> faces;
    for (const QPointF& centre : centres) {
        Face face;
        face.templateType = faces.size();
        face.captureX = centre.x();
        face.captureY = centre.y();
        face.captureCX = 0.05;
        face.captureCY = 0.06;
        faces.append(face);
    }
    return faces;
}

Rows Arrange(const std::vector<QPointF>& centres)
{
    Rows rows;
    for (const QList<Face>& row : GroupNamesFacesArranger::create()->arrange(Faces(centres))) {
        rows.emplace_back();
        for (const Face& face : row)
            rows.back().push_back(face.templateType);
    }
    return rows;
}

// Every input face in exactly one row.
void ExpectEachFaceOnce(const Rows& rows, int count)
{
    std::vector<int> seen;
    for (const auto& row : rows)
        seen.insert(seen.end(), row.begin(), row.end());
    std::sort(seen.begin(), seen.end());
    std::vector<int> all(count);
    for (int i = 0; i < count; ++i)
        all[i] = i;
    EXPECT_EQ(seen, all);
}

struct ArrangeCase {
    std::string name;
    std::vector<QPointF> centres;
    Rows rows;
};

void PrintTo(const ArrangeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Three faces 0.1 apart on a line rising 20 degrees to the right, given right to left.
std::vector<QPointF> TwentyDegreeLine()
{
    const double angle = 20.0 / 180.0 * std::numbers::pi;
    std::vector<QPointF> centres;
    for (int i = 2; i >= 0; --i)
        centres.emplace_back(0.3 + 0.1 * i * std::cos(angle), 0.5 - 0.1 * i * std::sin(angle));
    return centres;
}

// A column of 30 faces that never link (each straight above the next), and one more face to
// the right of its top, a hair lower. The column's tiny pair distances bring the mean so far
// down that a face 0.8 away is more than ten means away, while one 0.02 away is not.
std::vector<QPointF> ColumnAndOneFaceAt(double x)
{
    std::vector<QPointF> centres;
    for (int i = 0; i < 30; ++i)
        centres.emplace_back(0.1, 0.3 + 0.0001 * i);
    centres.emplace_back(x, 0.30005);
    return centres;
}

Rows ColumnAndTheFaceAlone()
{
    Rows rows{{0}, {30}};
    for (int i = 1; i < 30; ++i)
        rows.push_back({i});
    return rows;
}

Rows ColumnWithTopLinked()
{
    Rows rows{{0, 30}};
    for (int i = 1; i < 30; ++i)
        rows.push_back({i});
    return rows;
}

class FacesArranger : public testing::TestWithParam<ArrangeCase> {};

TEST_P(FacesArranger, MakesRowsLeftToRightTopFirst)
{
    const Rows rows = Arrange(GetParam().centres);
    EXPECT_EQ(rows, GetParam().rows);
    ExpectEachFaceOnce(rows, static_cast<int>(GetParam().centres.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FacesArranger,
    testing::Values(
        ArrangeCase{"NoFaces", {}, {}},
        ArrangeCase{"OneFace", {{0.5, 0.5}}, {{0}}},
        ArrangeCase{"TwoSideBySide", {{0.6, 0.5}, {0.4, 0.5}}, {{1, 0}}},
        ArrangeCase{"OneStraightAboveTheOther", {{0.5, 0.7}, {0.5, 0.3}}, {{1}, {0}}},
        ArrangeCase{"ThreeOnATwentyDegreeLine", TwentyDegreeLine(), {{2, 1, 0}}},
        // The right face links to the left one first (level), then the slightly lower middle
        // face takes its place and the right face must link again, to the middle one.
        ArrangeCase{"DisplacedNeighbourLinksAgain", {{0.1, 0.5}, {0.3, 0.5}, {0.2, 0.503}}, {{0, 2, 1}}},
        ArrangeCase{"FarApartBeyondTenMeans", ColumnAndOneFaceAt(0.9), ColumnAndTheFaceAlone()},
        ArrangeCase{"WithinTenMeansLinks", ColumnAndOneFaceAt(0.12), ColumnWithTopLinked()}),
    [](const testing::TestParamInfo<ArrangeCase>& info) { return info.param.name; });

// Rows sorted by their faces, for layouts whose equal rows come in no defined order.
Rows Sorted(Rows rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST(FacesArrangerCoinciding, RingOfCoincidingFacesStillGivesEveryFaceOnce)
{
    // The two faces at the same centre are each other's best left neighbour.
    const Rows rows = Arrange({{0.5, 0.5}, {0.5, 0.5}, {0.9, 0.5}, {0.7, 0.5}});
    ExpectEachFaceOnce(rows, 4);
    EXPECT_EQ(Sorted(rows), Rows({{0, 1}, {3, 2}}));
}

TEST(FacesArrangerCoinciding, MeanDistanceOfZeroEnds)
{
    // The coinciding pair's -1 cancels the other two distances of 0.5.
    const Rows rows = Arrange({{0.25, 0.5}, {0.25, 0.5}, {0.75, 0.5}});
    EXPECT_EQ(Sorted(rows), Rows({{0}, {1}, {2}}));
}

TEST(FacesArrangerClassPhoto, ThreeTiltedRowsOfEight)
{
    std::vector<QPointF> centres;
    std::vector<int> ids;
    // Rows 0.25 apart, faces 0.1 apart, each row falling slightly to the right; the input is
    // shuffled so that no order of the list helps.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 8; ++column)
            ids.push_back(row * 8 + column);
    std::vector<int> order(ids.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>((i * 7 + 3) % order.size());
    for (int id : order)
        centres.emplace_back(0.1 + 0.1 * (id % 8), 0.25 + 0.25 * (id / 8) + 0.004 * (id % 8));
    Rows expected(3);
    for (int id : ids) {
        const auto at = std::find(order.begin(), order.end(), id) - order.begin();
        expected[id / 8].push_back(static_cast<int>(at));
    }
    EXPECT_EQ(Arrange(centres), expected);
}

} // namespace
