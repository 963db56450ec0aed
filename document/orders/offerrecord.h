#pragma once

#include <QString>

#include <cstdint>
#include <map>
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

// Package code to the position of the first package with that code, codes compared without
// regard to case. It is made from the packages again on the first look-up after a change
// that set the flag; being derived, it takes no part in comparing offers.
struct PackageCodeLookup {
    struct CodeLess {
        bool operator()(const QString& left, const QString& right) const
        {
            return QString::compare(left, right, Qt::CaseInsensitive) < 0;
        }
    };
    std::map<QString, std::int32_t, CodeLess> Positions;
    bool Rebuild = true;

    friend bool operator==(const PackageCodeLookup&, const PackageCodeLookup&) { return true; }
};

// The job's offer; a job without one has the empty record (Present false, nothing else). The
// other fields mean nothing and are not stored while Present is false.
struct OfferRecord {
    // Appends a copy of the package, to be found by its code from then on.
    void AddPackage(const PackageRecord& package);
    // The position of the first package with the code, whatever its case; -1 for none and for
    // the empty code. Packages put into Packages directly are found only after AddPackage or
    // a read has marked the look-up for making again.
    std::int32_t FindPackageByCode(const QString& code) const;

    bool Present = false;
    QString OfferKey;
    QString Code;
    QString Description;
    QString Currency; // a currency code
    std::vector<PackageRecord> Packages;
    mutable PackageCodeLookup CodeLookup;

    friend bool operator==(const OfferRecord&, const OfferRecord&) = default;
};

// The products the job's orders use, duplicates allowed, in a fixed order.
using ProductList = std::vector<ProductRecord>;
