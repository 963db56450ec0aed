#pragma once

#include "render/colorspace.h"

#include <QStringList>

#include <cstdint>
#include <memory>

// The built-in RGB spaces 1 to 9 (sRGB to Wide Gamut RGB): their calibration values, computed
// from the chromaticities once on first use and kept to the end of the program, and the
// profile descriptions that count as the same space. Null and empty outside 1 to 9.
std::shared_ptr<const ColorSpace::Data> StandardColorSpaceData(std::int32_t index);
QStringList StandardColorSpaceMatches(std::int32_t index);
