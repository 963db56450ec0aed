#include "groups/grouppens.h"

#include <QBrush>

QPen MakePen(const QColor& color, qreal width)
{
    QPen pen(QBrush(color, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(false);
    return pen;
}
