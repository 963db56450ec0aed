#pragma once

#include "document/orders/orderrecord.h"

#include <QList>

#include <cstdint>

class Archive;

// Stored order lists of every version, as the programs that wrote them laid them out, for
// the reader's tests: the product writes version 11 only.
namespace ordertest {

// Writes the records as a list of the version (1 to 11) under the schema word given, every
// field the version carries and nothing else; the fields only version 1 had are written as
// placeholders. Up to version 6 the images of an item's first component are written as the
// item's images.
void WriteOrderListOfVersion(Archive& archive, const QList<OrderRecord>& records, int version, std::uint16_t word);

// The order as a list of the version gives it back: what MakeOrder set of the fields the
// version lacks is empty again, and up to version 6 every component has the first one's
// images.
OrderRecord ReadAsVersion(OrderRecord stored, int version);

} // namespace ordertest
