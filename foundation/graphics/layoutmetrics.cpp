/*
 * Turns one pair of dialog base units into a full set of pixel sizes, the width feeding the
 * horizontal sizes and the height the vertical ones. No state is kept, so equal units give equal
 * metrics.
 */
#include "foundation/graphics/layoutmetrics.h"

namespace {

// Sizes are given in tenths of a unit; integer products truncate exactly.
int Horizontal(int tenths, int unit)
{
    // One division at the end keeps the fraction as long as possible: 115 tenths at width 6 is 690
    // / 40 = 17.
    return tenths * unit / 40;
}

int Vertical(int tenths, int unit)
{
    // 75 tenths at height 13 is 975 / 80 = 12.
    return tenths * unit / 80;
}

} // namespace

LayoutMetrics MakeLayoutMetrics(QSize dialogBaseUnits)
{
    const int h = dialogBaseUnits.width();
    const int v = dialogBaseUnits.height();
    LayoutMetrics metrics;
    metrics.buttonListBoldFontHeight = Vertical(75, v);
    metrics.buttonListRowHeight = Vertical(110, v);
    metrics.dataPageFirstColumnWidth = Horizontal(115, h);
    metrics.dataPageHeadingHeight = Vertical(92, v);
    metrics.templateReportFirstColumnWidth = Horizontal(115, h);

    // The width decides the correction of both sides.
    const int correction = Horizontal(48, h) % 2 == 0 ? 1 : 0;
    // Width 7 gives 336 / 40 = 8, which is even, so both sides grow by one; height 13 then goes
    // from 7 to 8, so the height may end up even.
    metrics.gridCheckBox = QSize(Horizontal(48, h) + correction, Vertical(48, v) + correction);

    metrics.groupFormImagesCellMargin = Vertical(50, v);
    metrics.groupFormImagesCaptionHeight = Vertical(100, v);
    metrics.imagesViewCellMargin = Vertical(100, v);
    metrics.imagesViewCaptionHeight = Vertical(120, v);
    metrics.imagesViewNumberBoxHeight = Vertical(78, v);
    metrics.otherDetailsHeadingHeight = Vertical(90, v);
    metrics.otherDetailsFirstColumnWidth = Horizontal(75, h);
    metrics.displayLargestFold = Horizontal(70, h);
    metrics.displayLargestMargin = Horizontal(20, h);
    return metrics;
}
