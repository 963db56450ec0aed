/*
 * Assembles a line and two end discs into one group, keeps the end points it was given, and
 * narrows hit testing to the outlines of those three children.
 */
#include "groupnames/editor/graphicsrowlineitemgroup.h"

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QPainterPath>
#include <QPen>

// Both discs are 26 across and sit a little off their points: a start at x 100 gives a disc from
// 85 to 111, an end at x 200 one from 190 to 216.
GraphicsRowLineItemGroup::GraphicsRowLineItemGroup(int startFace, QPointF startPoint, int endFace, QPointF endPoint,
                                                   std::int32_t kind)
    : startFace(startFace)
    , startPoint(startPoint)
    , endFace(endFace)
    , endPoint(endPoint)
    , kind(kind)
    , lineItem(new QGraphicsLineItem(QLineF(startPoint, endPoint)))
    , startCircle(new QGraphicsEllipseItem(startPoint.x() - 15, startPoint.y() - 13, 26, 26))
    , endCircle(new QGraphicsEllipseItem(endPoint.x() - 10, endPoint.y() - 13, 26, 26))
{
    for (QGraphicsEllipseItem* circle : {startCircle, endCircle}) {
        circle->setBrush(QBrush(Qt::white, Qt::SolidPattern));
        circle->setPen(Qt::NoPen);
    }
    // The discs join after the line, so they are painted over its ends.
    addToGroup(lineItem);
    addToGroup(startCircle);
    addToGroup(endCircle);
}

GraphicsRowLineItemGroup::~GraphicsRowLineItemGroup()
{
    for (QGraphicsItem* child : {static_cast<QGraphicsItem*>(lineItem), static_cast<QGraphicsItem*>(startCircle),
                                 static_cast<QGraphicsItem*>(endCircle)}) {
        removeFromGroup(child);
        delete child;
    }
}

QPainterPath GraphicsRowLineItemGroup::shape() const
{
    QPainterPath path;
    // Each shape is in its child's own coordinates, hence mapToParent.
    for (const QGraphicsItem* child : childItems())
        path.addPath(child->mapToParent(child->shape()));
    return path;
}
