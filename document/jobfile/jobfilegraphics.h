#pragma once

#include "foundation/graphics/graphic.h"
#include "storage/interfaces.h"

#include <QString>

// The graphic of the key in the job file's "@Graphics" storage (the stream "-" followed by
// the key): the draft bitmap, or with bitmaps the full one, or the vector drawing; its id is
// made from the key and the mode. An empty graphic when the storage or the stream is missing
// or its schema is unknown. Graphics stored with a mask bitmap are not read yet and give an
// empty graphic.
CGraphic ReadJobFileGraphic(IStorage* root, const QString& key, bool withBitmaps);
