/*
 * Draws the group photo in a graphics scene, with a box for each face that has one and lines
 * joining neighbours in a row. Model signals keep faceItems, the map from face number to box, in
 * step with the faces, while a changed row or position starts a short timer that redraws the
 * lines. Boxes are stored as fractions of the image and multiplied by its pixel size, so the image
 * has to be set before they are drawn. Selected boxes are reported as face numbers through
 * facesSelected; mouse events arrive through a filter on the scene.
 */
#include "groupnames/editor/groupnamesfacesimagewidget.h"

#include "groupnames/editor/facepens.h"
#include "groupnames/editor/graphicsfaceitemgroup.h"
#include "groupnames/editor/graphicsrowlineitemgroup.h"
#include "groupnames/models/groupnamesfacesmodel.h"
#include "shell/controls/dialogunits.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPixmap>
#include <QResizeEvent>
#include <QTimer>

#include <cmath>

namespace {

// Four decimals, halves away from zero (std::round), so that a new face's box reads as the
// stored boxes do.
double RoundTo4(double value)
{
    // For example, 0.123456 becomes 1234.56, then 1235, then 0.1235.
    return std::round(value * 10000) / 10000;
}

} // namespace

GroupNamesFacesImageWidget::GroupNamesFacesImageWidget(GroupNamesFacesModel* facesModel,
                                                       GroupNamesRowsModel* rowsModel, QWidget* parent)
    : QWidget(parent)
    , facesModel(facesModel)
    , rowsModel(rowsModel)
    , scene(new QGraphicsScene(this))
    , view(new QGraphicsView(scene, this))
    , mouseTimer(new QTimer(this))
    , arrangeTimer(new QTimer(this))
{
    // Filtering the scene rather than the view gives mouse events that already carry scene
    // coordinates, which are image pixels here.
    scene->installEventFilter(this);
    view->show();
    mouseTimer->setSingleShot(true);
    // Single shot, so that starting it again while it waits merges several changes into one
    // redraw.
    arrangeTimer->setSingleShot(true);
    connect(mouseTimer, &QTimer::timeout, this, &GroupNamesFacesImageWidget::mouseTimeout);
    connect(arrangeTimer, &QTimer::timeout, this, &GroupNamesFacesImageWidget::arrangeTimeout);
    connect(facesModel, &GroupNamesFacesModel::imageReset, this, &GroupNamesFacesImageWidget::imageReset);
    connect(facesModel, &GroupNamesFacesModel::imageCleared, this, &GroupNamesFacesImageWidget::imageCleared);
    connect(facesModel, &GroupNamesFacesModel::modelReset, this, &GroupNamesFacesImageWidget::modelReset);
    connect(facesModel, &GroupNamesFacesModel::dataChanged, this, &GroupNamesFacesImageWidget::dataChanged);
    connect(facesModel, &GroupNamesFacesModel::rowsInserted, this, &GroupNamesFacesImageWidget::rowsInserted);
    connect(facesModel, &GroupNamesFacesModel::rowsAboutToBeRemoved, this,
            &GroupNamesFacesImageWidget::rowsAboutToBeRemoved);
    connect(facesModel, &GroupNamesFacesModel::facesArranged, this, &GroupNamesFacesImageWidget::facesArranged);
    connect(scene, &QGraphicsScene::selectionChanged, this, &GroupNamesFacesImageWidget::selectionChanged);
}

GroupNamesFacesImageWidget::~GroupNamesFacesImageWidget()
{
    // The scene would delete the items it still holds; the maps only point at them.
    scene->removeEventFilter(this);
    pixmapItem.reset();
    clearRowLines();
    qDeleteAll(dragLines);
    dragLines.clear();
    clearFaceItems();
}

QSize GroupNamesFacesImageWidget::sizeHint() const
{
    return DialogUnitsToPixels(QSize(200, 200), DialogBaseUnits());
}

void GroupNamesFacesImageWidget::resizeEvent(QResizeEvent* event)
{
    // No layout manages the view, so it is stretched over the widget by hand. The fit follows,
    // since it depends on the view's size.
    view->setGeometry(0, 0, event->size().width(), event->size().height());
    view->fitInView(scene->sceneRect(), Qt::KeepAspectRatio);
}

void GroupNamesFacesImageWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // An image set while the widget was hidden may have been fitted to a size that was not yet
    // final.
    fitView();
}

void GroupNamesFacesImageWidget::fitView()
{
    view->fitInView(scene->sceneRect(), Qt::KeepAspectRatio);
    view->setGeometry(rect());
    // The first fit used the viewport's old size; this one uses the geometry just set.
    view->fitInView(scene->sceneRect(), Qt::KeepAspectRatio);
}

// Judged by the id, not by the rectangle: a face with an empty id gets no box and no row line.
bool GroupNamesFacesImageWidget::hasBox(int face_ix) const
{
    return !facesModel->data(facesModel->index(face_ix, GroupNamesFacesModel::ColumnId), Qt::EditRole)
                .toString()
                .isEmpty();
}

// In fractions of the image; callers multiply by its width and height to get scene coordinates.
QRectF GroupNamesFacesImageWidget::faceRect(int face_ix) const
{
    return facesModel->data(facesModel->index(face_ix, GroupNamesFacesModel::ColumnRectangle), Qt::EditRole)
        .toRectF();
}

void GroupNamesFacesImageWidget::addFaceItem(int face_ix)
{
    // Makes the call repeatable: an earlier box of the same face is deleted instead of being left
    // in the scene with nothing pointing at it.
    removeFaceItem(face_ix);
    const QRectF box = faceRect(face_ix);
    const int status =
        facesModel->data(facesModel->index(face_ix, GroupNamesFacesModel::ColumnStatus), Qt::EditRole).toInt();
    const double width = image.width();
    const double height = image.height();
    auto* item = new GraphicsFaceItemGroup;
    // The rectangle starts at the group's origin and the group carries the position. On an image
    // 2000 wide, a box with left 0.25 and width 0.1 is 200 wide and sits at x 500.
    item->rectItem->setRect(0, 0, box.width() * width, box.height() * height);
    item->setPos(box.left() * width, box.top() * height);
    item->rectItem->setPen(statusPen(status));
    item->rectItem->setBrush(Qt::NoBrush);
    // Without this flag neither a click nor setSelected() in selectFaces() would select the box.
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    scene->addItem(item);
    faceItems.insert(face_ix, item);
    faceIndexes.clear();
}

void GroupNamesFacesImageWidget::removeFaceItem(int face_ix)
{
    const auto found = faceItems.find(face_ix);
    if (found == faceItems.end())
        return;
    // removeItem() hands ownership back, so the box must be deleted here. The map entry goes last,
    // because found still points into it. A face without a box has already returned above.
    scene->removeItem(*found);
    delete *found;
    faceIndexes.clear();
    faceItems.erase(found);
}

void GroupNamesFacesImageWidget::clearFaceItems()
{
    for (GraphicsFaceItemGroup* item : qAsConst(faceItems)) {
        scene->removeItem(item);
        delete item;
    }
    faceItems.clear();
    faceIndexes.clear();
}

// The reverse map is rebuilt only when its size differs from that of faceItems. A renumbering that
// keeps the count would go unnoticed, so code that changes faceItems has to clear faceIndexes
// itself. An unknown item gives -1.
int GroupNamesFacesImageWidget::faceIndex(GraphicsFaceItemGroup* item) const
{
    if (faceIndexes.size() != faceItems.size()) {
        faceIndexes.clear();
        for (auto entry = faceItems.cbegin(); entry != faceItems.cend(); ++entry)
            faceIndexes.insert(entry.value(), entry.key());
    }
    return faceIndexes.value(item, -1);
}

void GroupNamesFacesImageWidget::clearRowLines()
{
    for (GraphicsRowLineItemGroup* line : qAsConst(rowLines)) {
        scene->removeItem(line);
        delete line;
    }
    rowLines.clear();
}

// A row line runs from the right edge of a to the left edge of b, a drag line from centre to
// centre. Both ends are worked out in fractions and scaled to pixels at the end.
GraphicsRowLineItemGroup* GroupNamesFacesImageWidget::createRowLine(int a, int b, int kind)
{
    // Widened by a twentieth on each side with the height kept: the line runs 55 % down the box.
    const auto widened = [this](int face_ix) {
        // A box with left 0.2, top 0.3, width 0.1 and height 0.2 becomes left 0.195, top 0.31,
        // width 0.11: its right edge is at 0.305 and its middle at 0.41, which is 0.3 + 0.55 *
        // 0.2.
        const QRectF box = faceRect(face_ix);
        return QRectF(box.left() - 0.05 * box.width(), box.top() + 0.05 * box.height(), box.width() * 1.1,
                      box.height());
    };
    const QRectF first = widened(a);
    const QRectF second = widened(b);
    QPointF start(first.center().x(), first.center().y());
    QPointF end(second.center().x(), second.center().y());
    if (kind == GraphicsRowLineItemGroup::RowLine) {
        start.setX(first.right());
        end.setX(second.left());
    }
    const double width = image.width();
    const double height = image.height();
    auto* line = new GraphicsRowLineItemGroup(a, QPointF(start.x() * width, start.y() * height), b,
                                              QPointF(end.x() * width, end.y() * height), kind);
    line->lineItem->setPen(kind == GraphicsRowLineItemGroup::RowLine ? RowLinePen() : DragLinePen());
    // The caller has to keep the returned pointer: clearRowLines() deletes only what is in
    // rowLines.
    scene->addItem(line);
    return line;
}

// The new face takes its position from the point and its size from the average of the existing
// boxes. Nothing is drawn here; the box appears through the model's signals.
void GroupNamesFacesImageWidget::createFace(QPointF point)
{
    const int count = facesModel->faceCount();
    // Also keeps the divisions below from dividing by zero.
    if (image.isNull() || count == 0)
        return;
    double widths = 0;
    double heights = 0;
    for (int face_ix = 0; face_ix < count; ++face_ix) {
        const QRectF box = faceRect(face_ix);
        widths += box.width();
        heights += box.height();
    }
    Face face;
    // A point at x 500 on an image 2000 wide gives 0.25; widths of 0.1 and 0.12 average to 0.11.
    face.captureX = RoundTo4(point.x() / image.width());
    face.captureY = RoundTo4(point.y() / image.height());
    face.captureCX = RoundTo4(widths / count);
    face.captureCY = RoundTo4(heights / count);
    facesModel->add(face);
}

void GroupNamesFacesImageWidget::imageReset(QImage image)
{
    this->image = image;
    // Both the scene and pixmapItem would delete this item. Assigning the new one destroys the
    // old, which leaves the scene as it goes, so scene->clear() below does not delete it again.
    // The new item must be added only after that clear().
    pixmapItem = std::make_shared<QGraphicsPixmapItem>(QPixmap::fromImage(image, Qt::AutoColor));
    clearRowLines();
    // The maps are emptied before scene->clear(), which would otherwise delete the items and leave
    // the maps pointing at them.
    clearFaceItems();
    scene->clear();
    scene->addItem(pixmapItem.get());
    scene->setSceneRect(0, 0, image.width(), image.height());
    fitView();
}

void GroupNamesFacesImageWidget::imageCleared()
{
    image = QImage();
    // Same order as in imageReset(): the pixmap and the mapped items go before scene->clear().
    pixmapItem.reset();
    clearRowLines();
    clearFaceItems();
    scene->clear();
}

// Rebuilds the boxes from nothing. The row lines are only removed; facesArranged() draws them
// again.
void GroupNamesFacesImageWidget::modelReset()
{
    clearRowLines();
    clearFaceItems();
    for (int face_ix = 0; face_ix < facesModel->faceCount(); ++face_ix) {
        if (hasBox(face_ix))
            addFaceItem(face_ix);
    }
}

void GroupNamesFacesImageWidget::rowsInserted(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent);
    const int n = last - first + 1;
    QMap<int, GraphicsFaceItemGroup*> moved;
    // Built in a second map, since shifting keys in place could overwrite a box not yet moved.
    // Inserting two faces at 3 moves box 3 to 5 and leaves box 2 alone.
    for (auto entry = faceItems.cbegin(); entry != faceItems.cend(); ++entry)
        moved.insert(entry.key() < first ? entry.key() : entry.key() + n, entry.value());
    faceItems = moved;
    faceIndexes.clear();
    for (int face_ix = first; face_ix <= last; ++face_ix) {
        if (hasBox(face_ix))
            addFaceItem(face_ix);
    }
}

void GroupNamesFacesImageWidget::rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent);
    // The old numbering still holds at this point, so first to last name the boxes that are about
    // to go.
    for (int face_ix = first; face_ix <= last; ++face_ix)
        removeFaceItem(face_ix);
    // removeFaceItem() returns early for a face without a box and then leaves the cache alone, yet
    // the numbers after it shift all the same.
    faceIndexes.clear();
    const int n = last - first + 1;
    QMap<int, GraphicsFaceItemGroup*> moved;
    // Boxes first to last are already gone, so comparing with first is enough: removing 2 and 3
    // moves box 5 to 3.
    for (auto entry = faceItems.cbegin(); entry != faceItems.cend(); ++entry)
        moved.insert(entry.key() > first ? entry.key() - n : entry.key(), entry.value());
    faceItems = moved;
}

void GroupNamesFacesImageWidget::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                             const QVector<int>& roles)
{
    Q_UNUSED(roles);
    for (int face_ix = topLeft.row(); face_ix <= bottomRight.row(); ++face_ix) {
        GraphicsFaceItemGroup* item = faceItems.value(face_ix);
        if (!item)
            continue;
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            const QModelIndex cell = facesModel->index(face_ix, column);
            switch (column) {
            case GroupNamesFacesModel::ColumnStatus:
                item->rectItem->setPen(statusPen(facesModel->data(cell, Qt::EditRole).toInt()));
                break;
            case GroupNamesFacesModel::ColumnRecognizedKey:
            case GroupNamesFacesModel::ColumnMatchedKey:
                item->rectItem->setToolTip(facesModel->data(cell, Qt::DisplayRole).toString());
                break;
            case GroupNamesFacesModel::ColumnRow:
            case GroupNamesFacesModel::ColumnPosition:
                // One signal can cover many cells; each start() begins the wait anew, so the lines
                // are redrawn once, after the last of them.
                arrangeTimer->start(1);
                break;
            default:
                break;
            }
        }
    }
}

// Reports the whole selection each time, not just the change.
void GroupNamesFacesImageWidget::selectionChanged()
{
    QList<int> selected;
    for (QGraphicsItem* item : scene->selectedItems()) {
        if (auto* face = dynamic_cast<GraphicsFaceItemGroup*>(item))
            selected.append(faceIndex(face));
    }
    emit facesSelected(selected);
}

void GroupNamesFacesImageWidget::selectFaces(QList<int> face_ixs)
{
    // Keeps selectionChanged() from sending facesSelected back for a selection that came from
    // outside. Boxes are still tinted, as itemChange() is a virtual call and not a signal. The
    // former blocking state is restored at the end.
    const bool blocked = scene->blockSignals(true);
    scene->clearSelection();
    for (int face_ix : face_ixs) {
        if (GraphicsFaceItemGroup* item = faceItems.value(face_ix))
            item->setSelected(true);
    }
    scene->blockSignals(blocked);
}

void GroupNamesFacesImageWidget::facesArranged()
{
    clearRowLines();
    // Row, then position, then face. QMap iterates in key order, so each inner map yields its
    // faces by position, however they are numbered.
    QMap<int, QMap<int, int>> rows;
    for (int face_ix = 0; face_ix < facesModel->faceCount(); ++face_ix) {
        if (!hasBox(face_ix))
            continue;
        const int row =
            facesModel->data(facesModel->index(face_ix, GroupNamesFacesModel::ColumnRow), Qt::EditRole).toInt();
        const int position =
            facesModel->data(facesModel->index(face_ix, GroupNamesFacesModel::ColumnPosition), Qt::EditRole).toInt();
        // A face with no row or no position has no neighbours to be joined to.
        if (row != -1 && position != -1)
            rows[row][position] = face_ix;
    }
    for (const QMap<int, int>& row : qAsConst(rows)) {
        int before = -1;
        for (int face_ix : row) {
            // Gaps are bridged: with face 4 at position 0, 7 at 1 and 2 at 3, the lines are 4 to 7
            // and 7 to 2. A row with a single face gets none.
            if (before != -1)
                rowLines.insert({before, face_ix}, createRowLine(before, face_ix, GraphicsRowLineItemGroup::RowLine));
            before = face_ix;
        }
    }
}

void GroupNamesFacesImageWidget::arrangeTimeout()
{
    facesArranged();
}

// Always returns false, so the scene still handles each event itself and clicks go on selecting
// boxes.
bool GroupNamesFacesImageWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != scene)
        return false;
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        mousePressed(static_cast<QGraphicsSceneMouseEvent*>(event));
        break;
    case QEvent::GraphicsSceneMouseMove:
        mouseMoved(static_cast<QGraphicsSceneMouseEvent*>(event));
        break;
    case QEvent::GraphicsSceneMouseRelease:
        mouseReleased();
        break;
    case QEvent::GraphicsSceneMouseDoubleClick:
        // Qt sends this event in place of the second press, so mousePressed() has already run for
        // the first one. Scene positions equal image pixels, as createFace() expects.
        createFace(static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos());
        break;
    default:
        break;
    }
    return false;
}
