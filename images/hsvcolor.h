#pragma once

#include <cstdint>

// The colour conversions of the spill colour page and its bars: hue in whole degrees,
// saturation and value (intensity) as fractions, colours as 0x00BBGGRR.
struct HsvColor {
    std::int32_t hue = 0;
    float saturation = 0.0f;
    float value = 0.0f;
};

// A hue outside 0..359 is taken round the circle; one so far below it that its sector is
// still negative gives black.
std::uint32_t HsvToRgb(std::int32_t hue, float saturation, float value);
HsvColor RgbToHsv(std::uint32_t colour);
