#pragma once

#include "document/orders/orderitemidentify.h"

class Archive;

// Remembers which object each identification key resolved to. Layout: u16 schema (1), u32
// entry count, then per entry: key, object id, object kind (i16). Reading clears the map
// first. An unknown schema throws Archive::BadSchema (location "documentordersqzh") and a
// truncated stream Archive::EndOfFile; whatever was read up to the error is kept. If a key
// occurs twice, the later entry wins.
void ReadIdentifiedLookups(Archive& archive, IdentifiedLookupMap& lookups);
void WriteIdentifiedLookups(Archive& archive, const IdentifiedLookupMap& lookups);
