#pragma once

#include "foundation/graphics/graphic.h"

#include <QByteArray>
#include <QString>

// The id of a graphic that a back end hands out: the MD5 digest of the prefix (given with its
// closing zero byte) followed by the text as UTF-16LE code units and then the further bytes.
GraphicId MakeGraphicId(const QByteArray& prefix, const QString& text, const QByteArray& further = QByteArray());
