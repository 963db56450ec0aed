#pragma once

#include "foundation/archive/objectid.h"

#include <QString>

#include <cstdint>
#include <map>

// What a print run prints: for each chosen group page, the copies of each version by name
// (the empty name is the page's default version), in the order of the names' own characters.
using GroupSelection = std::map<QString, std::int32_t>;
using PrintSelection = std::map<CObjectID, GroupSelection>;
