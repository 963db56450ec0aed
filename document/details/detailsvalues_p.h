#pragma once

#include "document/details/detailsvalues.h"

#include <cstddef>

class Archive;

namespace detailsvalues {

// Writes the record of the entries from first to last with the number of entries it really
// holds, and reports an internal error when that differs from the size the map claims.
void WriteEntries(Archive& archive, std::size_t claimedSize, DetailValues::const_iterator first,
                  DetailValues::const_iterator last);

} // namespace detailsvalues
