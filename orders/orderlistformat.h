#pragma once

class Archive;
class OrderList;

// A job's orders as one stored list: a schema word whose high byte is the version (1 to 11),
// an i32 count and the order records, every field in a fixed order, the fields a version
// lacks left out. The items (version 5 on) carry their components, texts, contact and
// identification; up to version 6 the images of an item follow its components and belong to
// every one of them, from version 7 on each component carries its own.

// Replaces the list's records by those read. Raises Archive::BadSchema (placed at "order")
// for a list word or a record word it does not take, Archive::EndOfFile for a short read;
// the records read completely before the failure stay in the list.
void ReadOrderList(Archive& archive, OrderList& orders);

// Writes the list as version 11, in the list's sorted order. A card number is never written
// in the clear: all but its last four characters become "*".
void WriteOrderList(Archive& archive, OrderList& orders);
