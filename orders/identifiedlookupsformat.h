#pragma once

#include "orders/orderitemidentify.h"

class Archive;

// The table of identification keys with the objects they were found to stand for: u16 schema
// (version 1), u32 count, per entry the key, the object's id and its kind as an i16. The
// reader empties the table first and raises Archive::BadSchema (placed at
// "documentordersqzh") for another version, Archive::EndOfFile for a short read; entries read
// before a failure stay, and a later entry of a key replaces an earlier one.
void ReadIdentifiedLookups(Archive& archive, IdentifiedLookupMap& lookups);
void WriteIdentifiedLookups(Archive& archive, const IdentifiedLookupMap& lookups);
