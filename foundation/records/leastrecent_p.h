#pragma once

#include <algorithm>
#include <cstddef>

namespace foundation {

// Makes room for one more entry in a cache map whose values count their last use
// (lastUse): while it holds limit entries or more, the one used longest ago goes.
template <class Map>
void EvictLeastRecent(Map& entries, std::size_t limit)
{
    while (!entries.empty() && entries.size() >= limit) {
        const auto oldest = std::min_element(entries.begin(), entries.end(), [](const auto& left, const auto& right) {
            return left.second.lastUse < right.second.lastUse;
        });
        entries.erase(oldest);
    }
}

} // namespace foundation
