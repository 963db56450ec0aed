#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class Archive;

// The job's price offer (packages made of products) and its product list, as plain values,
// with the two job-file streams that keep them.

// One product. An empty record has every text empty and every number 0.
struct ProductRecord {
    QString ProductKey;
    QString Code;
    QString Description;
    std::int32_t Type = 0; // 1 portrait, 2 composite, 3 group; others are carried
    std::uint16_t UserType = 0;
    QString SubType;
    QString VersionCode;
    std::int32_t Target = 0;
    QString TemplateKey;
    QString Specialize;

    friend bool operator==(const ProductRecord&, const ProductRecord&) = default;
};

// One product line of a package.
struct PackageProduct {
    ProductRecord Product;
    std::uint16_t Target = 0;
    std::uint16_t Copies = 0;     // copies of the product in one package
    std::uint16_t DigitalDPI = 0; // resolution of a digital product; 0 when none

    friend bool operator==(const PackageProduct&, const PackageProduct&) = default;
};

struct PackageRecord {
    QString PackageKey;
    QString Code;
    QString Name;
    std::vector<PackageProduct> Products; // in the package's order

    friend bool operator==(const PackageRecord&, const PackageRecord&) = default;
};

// The job's offer; a job without one has the empty record (Present false, nothing else). The
// other fields mean nothing and are not stored while Present is false.
struct OfferRecord {
    bool Present = false;
    QString OfferKey;
    QString Code;
    QString Description;
    QString Currency; // a currency code
    std::vector<PackageRecord> Packages;

    friend bool operator==(const OfferRecord&, const OfferRecord&) = default;
};

// The products the job's orders use, duplicates allowed, in a fixed order.
using ProductList = std::vector<ProductRecord>;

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
