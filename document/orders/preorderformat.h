#pragma once

#include "document/orders/preorders.h"

class Archive;

// The blocks a job file keeps pre-orders and order sets in. Each reader empties its target
// first; a schema word it does not take raises Archive::BadSchema (placed at "preorder") and a
// short read Archive::EndOfFile, and what was read before the failing block stays.

// An item list: u16 schema (version 1 or 2), i32 count, per item the package code and, from
// version 2, the item key, the options text and i16 copies (version 1: no key, no options,
// copies 1); then i32 component count and per component i32 type, the text and i32 copies.
void ReadPreOrderItems(Archive& archive, PreOrderItemList& items);
// Writes version 2.
void WritePreOrderItems(Archive& archive, const PreOrderItemList& items);

// u16 schema 0x0100, u32 count, per entry an object id and its item list.
void ReadFlatPreOrderTable(Archive& archive, FlatPreOrderBlock& block);

// u16 schema 0x0100, u32 count, per object its id, u32 count and per pre-order its id and
// item list.
void ReadPreOrderTable(Archive& archive, PreOrderBlock& block);
void WritePreOrderTable(Archive& archive, const PreOrderBlock& block);

// u16 schema 0x0100, u32 count, per order set its id and name.
void ReadOrderSetTable(Archive& archive, OrderSetTable& sets);
void WriteOrderSetTable(Archive& archive, const OrderSetTable& sets);
