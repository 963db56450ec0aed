#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The job's price offer (packages made of products) and its product list, as plain values
// that both back ends hand out.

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
