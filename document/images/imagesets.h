#pragma once

#include <cstdint>
#include <set>

// Set codes for individual and group images. Image numbers count from 1 inside each set.
inline constexpr std::int32_t kIndividualImages = -2;
inline constexpr std::int32_t kGroupImages = -1;

// Both sets, individual first.
std::set<std::int32_t> AllImageSets();
