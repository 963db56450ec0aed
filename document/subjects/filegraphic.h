#pragma once

#include "foundation/graphics/graphic.h"

#include <QString>

// Graphics read from picture files, as both back ends read them.

// The picture of the file: a bitmap when the imaging engine reads it as one (in colour),
// else a vector drawing, else an empty graphic; the graphic gets the id. Failing to make
// the engine's objects is raised as a COM error (E_POINTER for an object that lacks the
// interface).
CGraphic LoadFileGraphic(const QString& path, const GraphicId& id);
