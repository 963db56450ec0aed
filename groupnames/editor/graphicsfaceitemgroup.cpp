/*
 * Builds a group around one rectangle, filled with translucent blue while the group is selected in
 * a scene and left unfilled otherwise.
 */
#include "groupnames/editor/graphicsfaceitemgroup.h"

#include <QBrush>
#include <QGraphicsRectItem>

GraphicsFaceItemGroup::GraphicsFaceItemGroup()
    : rectItem(new QGraphicsRectItem)
{
    addToGroup(rectItem);
}

GraphicsFaceItemGroup::~GraphicsFaceItemGroup()
{
    removeFromGroup(rectItem);
    delete rectItem;
}

QVariant GraphicsFaceItemGroup::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // HasChanged is sent after the switch, so isSelected() already gives the new state.
    if (change == ItemSelectedHasChanged && scene())
        rectItem->setBrush(isSelected() ? QBrush(QColor(0, 0, 255, 64)) : QBrush(Qt::NoBrush));
    return QGraphicsItemGroup::itemChange(change, value);
}
