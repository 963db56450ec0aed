#pragma once

#include "document/orders/offerrecord.h"

class Archive;

// The job file's two streams of the job's price offer and its product list.

// The stream "@Products": u16 schema 0x0100, u32 count, then per product u16 0x0100 and the
// product. A product is its texts as archive strings and Type, UserType and Target as 16-bit
// values (Type and Target keep their low 16 bits and read back sign-extended).
//
// The stream "@Offer": u16 schema 0x0100, u16 Present (0 or 1; any other value reads as
// present) and, when present, the four texts, u32 package count, and per package u16 0x0100,
// its three texts, u32 line count and per line u16 0x0100, the product, u16 Target, then
// Copies and DigitalDPI as u32 each (the low 16 bits are kept).
//
// Readers take any schema word whose high byte is 1 and raise Archive::BadSchema for any
// other, Archive::EndOfFile for a short read. A reader refused at its first schema word
// leaves its target as it was; once past it, the target is emptied and keeps what was read
// completely before a failure (a package cut short is not added).
Archive& ReadProducts(Archive& archive, ProductList& products);
Archive& WriteProducts(Archive& archive, const ProductList& products);
Archive& ReadOffer(Archive& archive, OfferRecord& offer);
Archive& WriteOffer(Archive& archive, const OfferRecord& offer);

// The product layout both streams share, without a schema word of its own.
void ReadProductRecord(Archive& archive, ProductRecord& product);
void WriteProductRecord(Archive& archive, const ProductRecord& product);
