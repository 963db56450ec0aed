#pragma once

#include <cstdint>

namespace qyvImage {

// What the numbers of a frame, point or size are measured in.
constexpr std::int32_t kUnitPixels = 0;
// The units of a design's own grid: they mean nothing outside the design.
constexpr std::int32_t kUnitAbstract = 1;
// Fractions of the parent frame: 1 is the whole parent extent.
constexpr std::int32_t kUnitRelative = 2;
constexpr std::int32_t kUnitInches = 3;
constexpr std::int32_t kUnitMillimetres = 4;
constexpr std::int32_t kUnitTwips = 5;

// value measured in from, measured in to. Only inches, millimetres and twips have a fixed
// length; every other pair (the same unit, pixels, abstract or relative units) gives the
// value back unchanged, since there is nothing to convert it by.
double ConvertUnits(double value, std::int32_t from, std::int32_t to);

} // namespace qyvImage
