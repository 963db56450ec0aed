#pragma once

#include <QGraphicsItemGroup>
#include <QPointF>

#include <cstdint>

class QGraphicsEllipseItem;
class QGraphicsLineItem;

// A line between two faces of the group photo: a row line joins neighbours of a row, a drag
// line the faces passed over while a row is drawn. White discs cap both ends so that a line
// stays visible where it meets a box.
class GraphicsRowLineItemGroup : public QGraphicsItemGroup {
public:
    enum Kind : std::int32_t { RowLine = 0, DragLine = 1 };

    GraphicsRowLineItemGroup(int startFace, QPointF startPoint, int endFace, QPointF endPoint, std::int32_t kind);
    ~GraphicsRowLineItemGroup() override;

    // Only the line and its discs: a group's own shape is the rectangle around its children,
    // which for a slanting line covers the boxes beside it, so that they could not be pressed.
    QPainterPath shape() const override;
    GraphicsRowLineItemGroup(const GraphicsRowLineItemGroup&) = delete;
    GraphicsRowLineItemGroup& operator=(const GraphicsRowLineItemGroup&) = delete;

    std::int32_t startFace;
    QPointF startPoint;
    std::int32_t endFace;
    QPointF endPoint;
    std::int32_t kind;
    QGraphicsLineItem* lineItem;
    QGraphicsEllipseItem* startCircle;
    QGraphicsEllipseItem* endCircle;
};
