#pragma once

#include "document/images/imagecolorsettings.h"

#include <QString>

#include <cstdint>

class LutList;

// What an import gives each image it adds, from its settings: the turn, the flips, the
// look-up table of the list with that id (none for an empty id or one the list lacks) and
// the sharpening.
ImageColorSettings MakeImportColorSettings(std::int32_t rotate, bool flipVertical, bool flipHorizontal,
                                           const QString& lutId, const LutList& luts, const SharpenValues& sharpen);
