#pragma once

#include <QColor>
#include <QPen>

// A pen of the group composite scene: a solid line of the colour, square caps and bevel
// joins, its width in scene units (image pixels), so that it scales with the view.
QPen MakePen(const QColor& color, qreal width);
