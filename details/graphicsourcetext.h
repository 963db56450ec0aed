#pragma once

#include <QString>

// A graphic's source as a cell shows it: the file name alone after "...\" when the source
// has a folder part, the source itself when it has none, "..." when it is empty.
QString GraphicSourceText(const QString& source);
