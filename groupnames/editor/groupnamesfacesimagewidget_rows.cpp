// Drawing a row on the group photo: a drag across face boxes collects them left to right,
// thick lines join them while the drag lasts, and the release makes them one row of the
// faces model, joined to the row the first of them stood in, or a new row placed among the
// others by its height.

#include "groupnames/editor/groupnamesfacesimagewidget.h"

#include "groupnames/editor/facelinks.h"
#include "groupnames/editor/graphicsfaceitemgroup.h"
#include "groupnames/editor/graphicsrowlineitemgroup.h"
#include "groupnames/models/groupnamesfacesmodel.h"
#include "groupnames/models/groupnamesfacesmodelarranger.h"
#include "groupnames/models/groupnamesrowsmodel.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QTimer>
#include <QTransform>

#include <algorithm>

namespace {

// How long the drag lines wait for the pointer to rest before they are drawn again.
constexpr int kDragLinesDelay = 100;

} // namespace

GroupNamesFacesImageWidget::Hit GroupNamesFacesImageWidget::hitTest(QPointF scenePos, int& face_ix) const
{
    QGraphicsItem* item = scene->itemAt(scenePos, QTransform());
    if (!item || !item->parentItem())
        return Hit::Photo;
    auto* face = dynamic_cast<GraphicsFaceItemGroup*>(item->parentItem());
    if (!face)
        return Hit::Other;
    face_ix = faceIndex(face);
    return Hit::Face;
}

QPointF GroupNamesFacesImageWidget::faceCentre(int face_ix) const
{
    return face_ix == -1 ? QPointF() : faceRect(face_ix).center();
}

void GroupNamesFacesImageWidget::sortDraggedFaces()
{
    std::stable_sort(draggedFaces.begin(), draggedFaces.end(), [this](int a, int b) {
        const QPointF first = faceCentre(a);
        const QPointF second = faceCentre(b);
        return first.x() != second.x() ? first.x() < second.x() : first.y() < second.y();
    });
}

void GroupNamesFacesImageWidget::mousePressed(QGraphicsSceneMouseEvent* event)
{
    pressPosition = event->scenePos();
    int face_ix = -1;
    switch (hitTest(event->scenePos(), face_ix)) {
    case Hit::Face:
        emit faceClicked(face_ix);
        if (!draggedFaces.contains(face_ix))
            draggedFaces.append(face_ix);
        break;
    case Hit::Photo:
        // A marker, not a face: a press beside the first face lets the drag cut it from the
        // faces before it in its row.
        if (!draggedFaces.contains(-1))
            draggedFaces.append(-1);
        break;
    case Hit::Other:
        break;
    }
}

void GroupNamesFacesImageWidget::mouseMoved(QGraphicsSceneMouseEvent* event)
{
    int face_ix = -1;
    switch (hitTest(event->scenePos(), face_ix)) {
    case Hit::Face:
        if (!draggedFaces.contains(face_ix)) {
            draggedFaces.append(face_ix);
            sortDraggedFaces();
            mouseTimer->start(kDragLinesDelay);
        }
        break;
    case Hit::Other:
        break;
    case Hit::Photo: {
        // Moving back over the photo drops the faces the span from the press no longer meets.
        const double x0 = pressPosition.x() / image.width();
        const double x1 = event->scenePos().x() / image.width();
        const double lo = std::min(x0, x1);
        const double hi = std::max(x0, x1);
        QList<int> kept;
        for (int dragged : qAsConst(draggedFaces)) {
            if (dragged == -1)
                continue;
            const QRectF box = faceRect(dragged);
            if (lo <= box.left() + box.width() && box.left() < hi)
                kept.append(dragged);
        }
        if (kept.size() < draggedFaces.size()) {
            draggedFaces = kept;
            mouseTimer->start(kDragLinesDelay);
        }
        break;
    }
    }
}

void GroupNamesFacesImageWidget::mouseTimeout()
{
    QMap<QPair<int, int>, GraphicsRowLineItemGroup*> lines;
    for (int i = 1; i < draggedFaces.size(); ++i) {
        const QPair<int, int> pair(draggedFaces.at(i - 1), draggedFaces.at(i));
        if (pair.first == -1 || pair.second == -1)
            continue;
        GraphicsRowLineItemGroup* line = dragLines.take(pair);
        lines.insert(pair, line ? line : createRowLine(pair.first, pair.second, GraphicsRowLineItemGroup::DragLine));
    }
    for (GraphicsRowLineItemGroup* line : qAsConst(dragLines)) {
        scene->removeItem(line);
        delete line;
    }
    dragLines = lines;
}

void GroupNamesFacesImageWidget::mouseReleased()
{
    mouseTimer->stop();
    pressPosition = QPointF();
    for (GraphicsRowLineItemGroup* line : qAsConst(dragLines)) {
        scene->removeItem(line);
        delete line;
    }
    dragLines.clear();
    if (draggedFaces.size() < 2) {
        draggedFaces.clear();
        return;
    }
    commitDraggedFaces();
}

void GroupNamesFacesImageWidget::commitDraggedFaces()
{
    // The rows as they stand, a face without a position taking the next free one of its row.
    QMap<int, QMap<int, int>> rows;
    for (int face_ix = 0; face_ix < facesModel->faceCount(); ++face_ix) {
        auto [row, position] = facesModel->facePosition(face_ix);
        if (position == -1)
            position = rows.value(row).size();
        rows[row][position] = face_ix;
    }
    FaceLinks links;
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        const QList<int> faces = row->values();
        for (int i = 0; i < faces.size(); ++i) {
            FaceLink link;
            link.row = row.key();
            link.position = row->keys().at(i);
            if (row.key() != -1) {
                link.previous = i > 0 ? faces.at(i - 1) : -1;
                link.next = i + 1 < faces.size() ? faces.at(i + 1) : -1;
            }
            const Face face = facesModel->face(faces.at(i));
            link.centre = QPointF(face.captureX, face.captureY);
            links.insert(faces.at(i), link);
        }
    }
    // A face of the model that the walk above overwrote still takes part, from no row.
    for (int dragged : qAsConst(draggedFaces)) {
        if (dragged != -1 && !links.contains(dragged))
            links.insert(dragged, FaceLink());
    }

    const int count = rowsModel->count();
    int chosen = count;
    for (int dragged : qAsConst(draggedFaces)) {
        if (dragged != -1 && links.value(dragged).row != -1) {
            chosen = links.value(dragged).row;
            break;
        }
    }
    LinkDraggedFaces(links, draggedFaces, chosen);

    if (chosen == count) {
        const int place = NewRowPlace(links, count, chosen);
        rowsModel->insertRows(place, 1, QModelIndex());
        for (FaceLink& link : links) {
            if (link.row == chosen)
                link.row = place;
            else if (link.row >= place)
                ++link.row;
        }
    }

    const std::unique_ptr<GroupNamesFacesModel::Arranger> arranger = facesModel->createArranger();
    for (auto link = links.cbegin(); link != links.cend(); ++link) {
        if (link->row == -1)
            arranger->orphan(link.key());
        else
            arranger->place(link.key(), link->row, link->position);
    }
    draggedFaces.clear();
    arranger->arrange();
}
