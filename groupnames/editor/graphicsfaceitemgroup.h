#pragma once

#include <QGraphicsItemGroup>

class QGraphicsRectItem;

// The box of one face on the group photo. The group takes its box's mouse events and is
// selected as a whole; a selected box is tinted.
class GraphicsFaceItemGroup : public QGraphicsItemGroup {
public:
    GraphicsFaceItemGroup();
    ~GraphicsFaceItemGroup() override;
    GraphicsFaceItemGroup(const GraphicsFaceItemGroup&) = delete;
    GraphicsFaceItemGroup& operator=(const GraphicsFaceItemGroup&) = delete;

    QGraphicsRectItem* rectItem;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
};
