#pragma once

#include <QString>

#include <cstdint>

// The name the user sees for a built-in RGB colour space (1 "sRGB" to 9 "Wide Gamut RGB");
// empty for any other number.
QString StandardColorSpaceName(std::int32_t space);
