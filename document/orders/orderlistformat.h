#pragma once

class Archive;
class OrderList;

// Stored form of a job's orders: schema word (version 1..11 in its high byte), i32 record
// count, then the records with their fields always in the same sequence; fields newer than
// the version are simply absent. Items appear from version 5, each with components, texts,
// contact and identification. Through version 6 an item's images come after its components
// and apply to all of them; version 7 and later store images per component.

// Reading discards the current records first. An unsupported list or record schema throws
// Archive::BadSchema (location "order"), a truncated stream Archive::EndOfFile; every record
// fully read before the error is kept.
void ReadOrderList(Archive& archive, OrderList& orders);

// Writes the list as version 11, in the list's sorted order. A card number is never written
// in the clear: all but its last four characters become "*".
void WriteOrderList(Archive& archive, OrderList& orders);
