#pragma once

#include <QSize>

// Sizes that controls and views take in dialog units, in pixels for one set of dialog base
// units (the average character width and the height of the dialog font). Every size is the
// exact product truncated to whole pixels: n horizontal units are n x width / 4, n vertical
// units n x height / 8.
struct LayoutMetrics {
    // The button list control: the height of its bold (weight 700) cell font, and its rows.
    int buttonListBoldFontHeight = 0;     // 7.5 vertical
    int buttonListRowHeight = 0;          // 11 vertical
    // The families, folders and subjects data pages: the fixed first column and the headings.
    int dataPageFirstColumnWidth = 0;     // 11.5 horizontal
    int dataPageHeadingHeight = 0;        // 9.2 vertical
    // The first column of the template report dialog's grid.
    int templateReportFirstColumnWidth = 0; // 11.5 horizontal
    // The check box of grid cells: 4.8 units each way, grown by one pixel in both directions
    // when the width comes out even, so that the width always has a middle pixel.
    QSize gridCheckBox;
    // The group form images view: cell margin and caption height.
    int groupFormImagesCellMargin = 0;    // 5 vertical
    int groupFormImagesCaptionHeight = 0; // 10 vertical
    // The images view: cell margin, caption band and number box heights.
    int imagesViewCellMargin = 0;         // 10 vertical
    int imagesViewCaptionHeight = 0;      // 12 vertical
    int imagesViewNumberBoxHeight = 0;    // 7.8 vertical
    // The other-details view's grid: heading row and first column.
    int otherDetailsHeadingHeight = 0;    // 9 vertical
    int otherDetailsFirstColumnWidth = 0; // 7.5 horizontal
    // The display device's frame drawing: the largest fold and the largest margin.
    int displayLargestFold = 0;           // 7 horizontal
    int displayLargestMargin = 0;         // 2 horizontal

    friend bool operator==(const LayoutMetrics&, const LayoutMetrics&) = default;
};

// The metrics for the dialog base units (width = horizontal unit, height = vertical unit).
// Callers pass the units the program measured once at start, so every view gets the same.
LayoutMetrics MakeLayoutMetrics(QSize dialogBaseUnits);
