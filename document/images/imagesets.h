#pragma once

#include <cstdint>
#include <set>

// The two image sets of a job. An image's number is its 1-based place in its set.
inline constexpr std::int32_t kIndividualImages = -2;
inline constexpr std::int32_t kGroupImages = -1;

// Both sets, individual first.
std::set<std::int32_t> AllImageSets();
