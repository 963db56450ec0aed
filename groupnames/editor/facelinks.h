#pragma once

#include <QList>
#include <QMap>
#include <QPointF>

#include <cstdint>

// The rows of the faces as chains of neighbours, the form in which a drawn row is joined to
// them before every face is given its new place.
struct FaceLink {
    std::int32_t row = -1;
    std::int32_t position = -1;
    std::int32_t previous = -1;
    std::int32_t next = -1;
    QPointF centre;
};

// The faces' links by face index; a face without an entry reads as in no row.
using FaceLinks = QMap<int, FaceLink>;

// One row's faces' heights, summed, for placing a new row among the others by its height.
struct RowMean {
    std::int32_t row = 0;
    double sum = 0.0;
    std::int32_t count = 0;
};

// The faces in `dragged` (left to right; -1 stands for a press beside the faces) become row
// `row` of `links`: each is linked to the one before it, cut from its old neighbours on that
// side, then the chain through the last of them is numbered from its head and every other face
// of that row leaves it. A chain that closes into a ring is opened where the walk meets a face
// a second time, so that the last dragged face ends the row.
void LinkDraggedFaces(FaceLinks& links, const QList<int>& dragged, int row);

// Where a new row `row` (one past the last of `rowCount` rows) goes among the others, ordered
// by the mean height of their faces. A row without faces has no mean of its own: it takes the
// key of the row before it (the first row takes minus infinity), and the order is stable, so
// empty rows keep their place behind the row they follow.
int NewRowPlace(const FaceLinks& links, int rowCount, int row);
