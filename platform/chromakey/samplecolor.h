#pragma once

#include "oleauto/variant.h"

#include <cstdint>
#include <vector>

// Colour samples as the images view takes them from a bitmap: a VARIANT holding one colour
// (VT_I4 or VT_UI4, 0x00BBGGRR) or a two-dimensional SAFEARRAY of such 4-byte pixels, either
// of them possibly by reference.
namespace chromakey {

// The mean colour of a two-dimensional array of VT_I4 or VT_UI4 pixels, each channel summed
// apart and divided by the count; -1 for any other array, for bounds that cannot be read or
// whose upper bound lies below the lower.
std::int32_t AverageSampleColor(SAFEARRAY* array);
// The colour a sample stands for: the mean of an array, the value of a 4-byte integer, -1
// for anything else.
std::int32_t SampleColor(const VARIANT& sample);
// Every pixel of the sample (0x00BBGGRR); empty for a sample that holds none.
std::vector<std::uint32_t> SamplePixels(const VARIANT& sample);

} // namespace chromakey
