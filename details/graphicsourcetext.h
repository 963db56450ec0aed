#pragma once

#include <QString>

// A graphic's source shortened to fit a grid cell: the folders say little next to the file
// name, so they collapse to an ellipsis; an empty source still shows that a graphic is there.
QString GraphicSourceText(const QString& source);
