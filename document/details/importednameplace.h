#pragma once

#include "foundation/archive/objectid.h"

#include <cstdint>

class CGroupNames;

// Import files number the rows of a group page 1 to 99 and the places in a row 1 to 9999;
// anything else places no name.
bool IsImportedNamePlace(std::int32_t row, std::int32_t position);

// Puts the subject's name at the place, replacing what was there. Rows are numbered from the
// bottom (row 1 is the last one): missing rows are added at the top, titled by their number,
// and a row too short grows to the position.
void PlaceImportedName(CGroupNames& names, std::int32_t row, std::int32_t position, const CObjectID& subject);
